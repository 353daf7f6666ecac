// The collection page's objects: the interface at 540 x 960, and the two stages far below the
// track where the preview and the thumbnails are drawn into their textures.
#include <memory>

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/collection/page_construct_hero.h"
#include "game/run/run_ui.h"

using namespace mz;
using namespace runui;
using collection::Kind;

namespace {

// Far below the track, out of the main camera's reach.
const Vector3 kStagePoint{0, -600, 0};
// 300 units below the preview stage. Both stage cameras draw the same layer, so distance alone
// keeps them apart: with a far plane of 45, neither can reach the other's objects.
const Vector3 kThumbPoint{0, -900, 0};

// The page's background: "TriUnlockIdle" keeps it calm, each "TriUnlock..." makes the preview swell.
ControllerHandle PageController() {
  // The controller is shared by name through the library: the first page builds and registers it,
  // and a later page gets that one back without building its clips again.
  if (ControllerHandle c = AnimLibrary::FindController("PageConstructHero")) return c;
  auto idle = std::make_shared<AnimationClip>("HeroPageIdle", WrapMode::kLoop);
  // "Preview" must match the name of the rect that Build creates under the object holding the
  // Animator. Rename one and the other has to follow, or the clip loses its target.
  idle->Scale("Preview").Key(0.0f, Vector3(1, 1, 1));
  auto flash = std::make_shared<AnimationClip>("HeroPageUnlock", WrapMode::kOnce);
  // The swell peaks at 1.05 after 0.2 s and is back at exactly 1 by 0.8 s, so the change to the
  // idle clip, which holds 1, makes no jump.
  flash->Scale("Preview").Key(0.0f, Vector3(1, 1, 1)).Key(0.2f, Vector3(1.05f, 1.05f, 1)).Key(0.8f, Vector3(1, 1, 1)).Smooth();
  auto controller = std::make_shared<AnimatorController>("PageConstructHero");
  controller->AddState("Idle", idle);
  // Four states share one clip. For "Skis" the trigger "TriUnlockSkis" enters the state
  // "UnlockSkis" from whatever state is current, and the exit transition then leads back to
  // "Idle".
  for (const char* kind : {"Hero", "Skis", "Jetpack", "Boat"}) {
    const std::string state = std::string("Unlock") + kind;
    controller->AddState(state, flash);
    controller->AddTransition(std::string(kAnyState), std::string("TriUnlock") + kind, state);
    controller->AddExitTransition(state, "Idle");
  }
  // Also starts from any state, so this trigger can cut a running unlock short instead of waiting
  // for its exit transition.
  controller->AddTransition(std::string(kAnyState), "TriUnlockIdle", "Idle");
  AnimLibrary::AddControllerIfAbsent(controller);
  return controller;
}

// Finds the collection's layer by name, and defines it as layer 20 if the name is unknown. Later
// calls then find it by name, so cameras and objects get the same number. Use this function rather
// than a literal 20, since the name may already belong to another number.
int Layer() {
  int l = LayerMask::NameToLayer("Zev-Collection");
  if (l < 0) {
    l = 20;
    LayerMask::Define(l, "Zev-Collection");
  }
  return l;
}

// Makes a camera as a child of a stage, with position and angles local to that stage. It sees the
// collection's layer and nothing else. A null target means it draws to the screen instead of into
// a texture.
Camera* StageCamera(Scene& scene, const char* name, Transform* parent, Vector3 at, Vector3 angles, float fov,
                    const std::shared_ptr<RenderTexture>& target, Color background) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(angles);
  auto* cam = o->AddComponent<Camera>();
  cam->fieldOfView = fov;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 45;
  cam->clearFlags = CameraClear::kSolidColor;
  cam->backgroundColor = background;
  // One bit per layer: if Layer() gives 20, the mask is 1 << 20 and objects on other layers are
  // left out.
  cam->cullingMask = 1u << Layer();
  cam->targetTexture = target;
  cam->depth = -10;  // before the main camera
  // Starts disabled, so building the page adds no drawing of its own; a camera has to be enabled
  // before it shows anything.
  cam->SetEnabled(false);
  return cam;
}

// Builds the preview's stage and fills the page's pedestal, pointShowHero, pointEffect and
// cameraPreview. The stage is a root object of the scene, not a child of the page, so hiding the
// page's root does not hide it.
SceneObject* BuildStage(Scene& scene, PageConstructHero& page) {
  SceneObject* stage = scene.CreateObject("CollectionStage");
  stage->transform().SetPosition(kStagePoint);
  // The pedestal: a stone drum with a glowing rim, and a soft disc of light on top.
  auto part = [&](const char* name, Primitive shape, Vector3 at, Vector3 size, Color c, float glow) {
    SceneObject* o = scene.CreateObject(name, &stage->transform());
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    MeshRecipe recipe;
    recipe.shape = shape;
    recipe.size = size;
    recipe.segments = 32;
    r->SetMesh(recipe);
    r->SetColor(c);
    // The glow scales the colour but leaves alpha at 1: a blue of 1.0 with a glow of 0.8 emits
    // 0.8. With a glow of 0 the material's emission is left as it was.
    if (glow > 0) r->material()->SetColor("_Emission", Color{c.r * glow, c.g * glow, c.b * glow, 1});
    return o;
  };
  // A height of 0.6 centred at -0.3 puts the drum's top at y = 0, level with PointShowHero, which
  // stays at the stage's origin.
  page.pedestal = part("Pedestal", Primitive::kCylinder, {0, -0.3f, 0}, {3.2f, 0.6f, 3.2f}, Color::Hex(0x3a3f6b), 0);
  part("PedestalRim", Primitive::kCylinder, {0, 0.02f, 0}, {3.3f, 0.06f, 3.3f}, Color::Hex(0x4fe3ff), 0.8f);
  part("PedestalTop", Primitive::kCylinder, {0, 0.03f, 0}, {2.9f, 0.04f, 2.9f}, Color::Hex(0xfff1c1), 0.35f);
  SceneObject* point = scene.CreateObject("PointShowHero", &stage->transform());
  page.pointShowHero = point;
  SceneObject* effect = scene.CreateObject("PointEffect", &stage->transform());
  effect->transform().SetLocalPosition({0, 1.2f, 0});
  page.pointEffect = effect;
  SceneObject* burstObj = scene.CreateObject("UnlockBurst", &effect->transform());
  auto* burst = burstObj->AddComponent<ParticleSystem>();
  // Without this, switching the stage on would set the burst off. With no looping and a rate of 0,
  // the particles come from the single burst of 60, which fits under the limit of 80.
  burst->playOnAwake = false;
  burst->looping = false;
  burst->duration = 0.2f;
  burst->rateOverTime = 0;
  burst->burstCount = 60;
  burst->maxParticles = 80;
  burst->lifetime = {0.6f, 1.2f};
  burst->startSpeed = {3, 7};
  burst->startSize = {0.15f, 0.35f};
  burst->endSize = 0.05f;
  burst->startColor = Color::Hex(0xffe27a);
  burst->endColor = Color{1.0f, 0.4f, 0.9f, 0};
  burst->gravity = 0.6f;
  burst->shape = ParticleShape::kSphere;
  burst->shapeRadius = 0.4f;
  burst->additive = true;
  // The preview's camera draws straight onto the screen, into the preview's rect (the page keeps
  // its viewport on the rect), after the main camera: no picture to wait for.
  page.cameraPreview = StageCamera(scene, "CameraPreview", &stage->transform(), {0, 2.3f, -6.6f}, {10, 0, 0}, 34,
                                   nullptr, Color::Hex(0x231a4f));
  // Replaces the -10 set by StageCamera. At -10 the main camera would draw later, and its clear
  // would wipe the preview off the screen.
  page.cameraPreview->depth = 10;
  // Has to come after the children are made, as it marks the objects that exist now. A model put
  // on the stage later must be on this layer too, or the preview's camera skips it.
  stage->SetLayerRecursively(Layer());
  stage->SetActive(false);
  return stage;
}

SceneObject* BuildThumbStage(Scene& scene, PageConstructHero& page) {
  SceneObject* stage = scene.CreateObject("CollectionThumbs");
  stage->transform().SetPosition(kThumbPoint);
  // 112 pixels per cell: 5 x 4 cells give 560 x 448. That is the same 1.25 shape as the grid's 15
  // x 12 units, so the cells come out square and fill the width as well.
  page.textureThumbs = std::make_shared<RenderTexture>(PageConstructHero::kThumbColumns * 112, PageConstructHero::kThumbRows * 112);
  // Looking along +z at the grid of cells: 5 x 4 cells of 3 units fill its view.
  const float halfHeight = PageConstructHero::kThumbRows * PageConstructHero::kThumbCell * 0.5f;
  // Half of the grid's height is 4 * 3 / 2 = 6, and 6 / tan(15°) is about 22.4, well inside the
  // far plane of 45. The 15 is half of the field of view of 30 passed below; change both together.
  const float distance = halfHeight / std::tan(15.0f * 3.14159265f / 180.0f);
  page.cameraThumbs = StageCamera(scene, "CameraThumbs", &stage->transform(), {0, 0, -distance}, {0, 0, 0}, 30,
                                  page.textureThumbs, Color::Hex(0xe8ecff));
  stage->SetLayerRecursively(Layer());
  stage->SetActive(false);
  return stage;
}

// A CandyButton placed by anchor, with the button's own click sound off. A handler that wants a
// sound has to play it.
Button* Action(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size, Color c, Color deep,
               const std::string& label, int font) {
  Button* b = CandyButton(parent, name, size, c, deep, label, font);
  b->rectTransform()->SetAnchored(anchor, pos, size);
  b->playClickSound = false;
  return b;
}

}  // namespace

// Builds the page under the parent and stores in it the objects that its other methods work on.
// The page comes back hidden, with both stages inactive and their cameras disabled.
PageConstructHero* PageConstructHero::Build(Transform* parent, Scene& scene) {
  RectTransform* root = UiFactory::CreateRect("ContainHeroConstruct", parent);
  root->Stretch();
  auto* page = root->gameObject()->AddComponent<PageConstructHero>();
  // The listeners capture this handle rather than the raw pointer, so a click that arrives after
  // the page is gone gets null and does nothing.
  Ref<PageConstructHero> self(page);
  root->gameObject()->AddComponent<Animator>()->SetController(PageController());
  // A hop that climbs to 0.7 at 0.3, falls to 0.15 at 0.6 and is back at 0 at 0.8. Starting and
  // ending at 0 leaves no offset behind.
  page->curveJump.AddKey(0, 0);
  page->curveJump.AddKey(0.3f, 0.7f);
  page->curveJump.AddKey(0.6f, 0.15f);
  page->curveJump.AddKey(0.8f, 0);
  Transform* r = root->transform();

  // No backdrop image: the main camera clears the screen to the page's colour while it is open
  // (a full-screen picture costs a software renderer a good part of a frame).

  // The top bar: home, the stock, the rank button.
  Button* home = RoundButton(r, "ButtonGoHomeClick", 48, kPurple);
  home->rectTransform()->SetAnchored({0, 1}, {10, -8}, {48, 48});
  home->playClickSound = false;
  Text* homeGlyph = Label(home->transform(), "Glyph", "\xE2\x8C\x82", 30, Color::white());
  homeGlyph->rectTransform()->Stretch();
  home->AddListener([self] {
    if (PageConstructHero* p = self.Get()) p->ButtonGoHomeClick();
  });
  // The bar is packed from the left with gaps of 8: home ends at 10 + 48 = 58, this pill runs from
  // 66 to 198, and the keys start at 206.
  page->textTotalCoin = StockPill(r, "PillDiamonds", Icon::kDiamond, {0, 1}, {66, -12}, 132);
  page->textTotalKey = StockPill(r, "PillKeys", Icon::kKey, {0, 1}, {206, -12}, 92);
  Button* rank = RoundButton(r, "ButtonRankClick", 48, kBlue);
  rank->rectTransform()->SetAnchored({1, 1}, {-10, -8}, {48, 48});
  rank->playClickSound = false;
  Text* cup = Label(rank->transform(), "Glyph", "\xE2\x98\x85", 28, kYellow);
  cup->rectTransform()->Stretch();
  rank->AddListener([self] {
    if (PageConstructHero* p = self.Get()) p->ButtonRankClick();
  });
  Text* best = Label(r, "TextHighScore", "0", 18, kYellow);
  best->rectTransform()->SetAnchored({1, 1}, {-64, -20}, {96, 26});
  page->textHighScore = best;

  // The tabs.
  static const char* tabNames[] = {"ButtonBuyHeroClick", "ButtonBuySkisClick", "ButtonBuyJetpackClick", "ButtonBuyBoatClick"};
  static const char* tabLabels[] = {"HERO", "BOARDS", "JETPACK", "BOATS"};
  // The kind's number indexes the name tables here and the page's arrays, so Kind has to count
  // from 0 in the order hero, skis, jetpack, boat.
  for (Kind k : collection::kKinds) {
    const int i = static_cast<int>(k);
    // The centres fall at -174, -58, 58 and 174. At 110 wide the tabs stand 6 apart and reach 229
    // to each side, inside the page's half width of 270.
    Button* tab = Action(r, tabNames[i], {0.5f, 1}, {-174.0f + 116.0f * static_cast<float>(i), -68}, {110, 44}, kBlue,
                         kBlueDeep, tabLabels[i], 18);
    page->listTab[static_cast<size_t>(i)] = tab->gameObject();
    page->textTab[static_cast<size_t>(i)] = UiFactory::ButtonLabel(tab);
    tab->AddListener([self, k] {
      if (PageConstructHero* p = self.Get()) p->OpenTab(k, true);
    });
  }

  // The preview: what the stage's camera sees.
  RectTransform* preview = UiFactory::CreateRect("Preview", r);
  // Holds no image, because the stage's camera fills this area. It starts 8 below the tabs, which
  // end at 68 + 44 = 112.
  preview->SetAnchored({0.5f, 1}, {0, -120}, {456, 338});
  page->rectPreview = preview;

  // A panel per kind: the description, the sale badge, the price and trial buttons and the list.
  static const char* panelNames[] = {"PanelHero", "PanelSkis", "PanelJetpack", "PanelBoat"};
  static const char* words[] = {"Hero", "Skis", "Jetpack", "Boat"};
  for (Kind k : collection::kKinds) {
    const auto i = static_cast<size_t>(k);
    RectTransform* p = UiFactory::CreateRect(panelNames[i], r);
    // Each panel covers the whole page, so its children are placed from the page's edges. The four
    // lie on top of each other, which is why each is hidden at the end of the loop.
    p->Stretch();
    page->panel[i] = p->gameObject();
    Transform* pt = p->transform();

    Image* sale = UiFactory::CreateImage("IconSale", pt, SpriteFactory::RoundedRect(20), kPink);
    sale->rectTransform()->SetAnchored({1, 1}, {-20, -132}, {80, 36});
    sale->raycastTarget = false;
    Text* saleText = Label(sale->transform(), "Text", "", 22, Color::white());
    saleText->rectTransform()->Stretch();
    page->iconSale[i] = sale->gameObject();
    page->textSale[i] = saleText;

    Text* note = Label(pt, "TextNote", "", 20, Color::white(), TextAnchor::kMiddleCenter, FontRole::kB);
    note->rectTransform()->SetAnchored({0.5f, 0}, {0, 298}, {440, 86});
    note->horizontalOverflow = HorizontalWrapMode::kWrap;
    // A long translation shrinks to fit the 440 x 86 box; a short one stays at 20.
    note->resizeTextForBestFit = true;
    note->resizeTextMaxSize = 20;
    page->textNote[i] = note;

    // Heights here count up from the bottom edge: play fills 12 to 78, the list 90 to 224, this
    // button 230 to 290, and the note starts at 298. Making one taller means moving those above
    // it.
    Button* coin = Action(pt, std::string("ButtonCoin") + words[i] + "Click", {0.5f, 0}, {-62, 230}, {204, 60}, kGreen,
                          kGreenDeep, "0", 26);
    page->butCoin[i] = coin->gameObject();
    page->textValue[i] = UiFactory::ButtonLabel(coin);
    page->colorOriginButBuy[i] = page->textValue[i]->color;  // the colour the label returns to after an error
    coin->AddListener([self, k] {
      if (PageConstructHero* pg = self.Get()) pg->ButtonCoinClick(k);
    });
    // 233 rather than 230 lines up the middles of the two buttons: 233 + 27 and 230 + 30 are both
    // 260.
    Button* trial = Action(pt, std::string("ButtonTrial") + words[i] + "Click", {0.5f, 0}, {116, 233}, {116, 54}, kPink,
                           kPinkDeep, "TRY", 22);
    page->butTrial[i] = trial->gameObject();
    page->textTrial[i] = UiFactory::ButtonLabel(trial);
    trial->AddListener([self, k] {
      if (PageConstructHero* pg = self.Get()) pg->ButtonTrialClick(k);
    });

    // The list: a masked window over a row of entries 140 apart; drags scroll it.
    Image* window = UiFactory::CreateImage(std::string("List") + words[i], pt, SpriteFactory::RoundedRect(20), Color(0, 0, 0, 0.25f));
    window->rectTransform()->SetAnchored({0.5f, 0}, {0, 90}, {466, 134});
    window->gameObject()->AddComponent<Mask>();
    RectTransform* content = UiFactory::CreateRect("Content", window->transform());
    // Pinned to the window's left edge and one entry wide. Filling the list has to widen it, 140
    // per entry, because only content wider than the 466 window leaves room to scroll.
    content->SetAnchored({0, 0.5f}, {0, 0}, {140, 130});
    auto* scroll = window->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = true;
    scroll->vertical = false;
    page->listContent[i] = content->gameObject();
    p->gameObject()->SetActive(false);
  }

  // A child of the page and not of a panel, so it stays in place while the tabs change.
  Button* play = Action(r, "ButtonPlayClick", {0.5f, 0}, {0, 12}, {204, 66}, kOrange, kOrangeDeep, "PLAY", 34);
  page->textPlay = UiFactory::ButtonLabel(play);
  play->AddListener([self] {
    if (PageConstructHero* p = self.Get()) p->ButtonPlayClick();
  });

  // The rank button's cue while there are no leaderboards.
  Image* cue = UiFactory::CreateImage("MesRankComing", r, SpriteFactory::RoundedRect(40), kPillBack);
  cue->rectTransform()->SetAnchored({0.5f, 1}, {0, -270}, {380, 50});
  // The cue lies over the preview, so it lets taps pass through to what is beneath.
  cue->raycastTarget = false;
  Text* cueText = Label(cue->transform(), "TextComing", "", 24, kYellow);
  cueText->rectTransform()->Stretch({12, 12, 4, 4});
  cueText->resizeTextForBestFit = true;
  cueText->resizeTextMaxSize = 24;
  cue->gameObject()->SetActive(false);
  page->rankCue = cue->gameObject();
  page->textRankCue = cueText;

  page->stage = BuildStage(scene, *page);
  page->thumbStage = BuildThumbStage(scene, *page);

  root->gameObject()->SetActive(false);
  return page;
}
