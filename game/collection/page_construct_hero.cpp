/*
 * Runs the full-screen collection page: four tabs, each with a list of items, a live preview, and
 * price and trial buttons. OpenTab starts the list and shows the viewed item: FixedUpdate adds the
 * entries one by one until FinishList, while LoadChoose fills the labels and has ShowModel build
 * the preview. State held per kind sits in arrays indexed by I(kind), and choices are written
 * through the collection rules. The buttons set timers that Update runs down, and OnDisable
 * destroys the preview copies and gives the main camera back its settings.
 */
#include "game/collection/page_construct_hero.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rising_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/collection/collection_models.h"
#include "game/collection/collection_poses.h"
#include "game/collection/collection_rules.h"
#include "game/lang/all_languages.h"
#include "game/objects/item_add_hero.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"

using namespace mz;
using collection::Kind;

namespace {

// Must equal the step in collection::ScrollOffset, or the list would open scrolled to the wrong
// entry.
constexpr float kEntryStep = 140;   // entries are this far apart in the list
constexpr float kErrorSeconds = 1;  // "NOT ENOUGH" stays this long
constexpr float kMusicBackSeconds = 3;
constexpr float kRankCueSeconds = 1.8f;

// The word becomes part of the entry buttons' names, so changing it renames them.
const char* KindWord(Kind k) {
  switch (k) {
    case Kind::hero: return "Hero";
    case Kind::skis: return "Skis";
    case Kind::jetpack: return "Jetpack";
    case Kind::boat: return "Boat";
  }
  return "";
}

const AllLanguages::LangText& TabText(Kind k) {
  switch (k) {
    case Kind::hero: return AllLanguages::heroCharacters;
    case Kind::skis: return AllLanguages::heroHoverboard;
    case Kind::jetpack: return AllLanguages::heroJetpack;
    case Kind::boat: return AllLanguages::heroBoat;
  }
  return AllLanguages::heroCharacters;
}

const std::vector<AllLanguages::LangText>& Notes(Kind k) {
  switch (k) {
    case Kind::hero: return AllLanguages::heroInfoHero();
    case Kind::skis: return AllLanguages::heroInfoHoverboard();
    case Kind::jetpack: return AllLanguages::heroInfoJetpack();
    case Kind::boat: return AllLanguages::heroInfoBoat();
  }
  return AllLanguages::heroInfoHero();
}

// The list's order is the order on screen: an entry's place and its thumbnail cell both come from
// the index in it.
const Modules::ObjectList& Models(Kind k) {
  switch (k) {
    case Kind::hero: return Modules::listHeroUse;
    case Kind::skis: return Modules::listSkisUse;
    case Kind::jetpack: return Modules::listJetpackUse;
    case Kind::boat: return Modules::listBoatUse;
  }
  return Modules::listHeroUse;
}

// A linear search by the code the model carries. The result is null for a code without a model, so
// callers test it.
const SceneObject* ModelOf(Kind k, const std::string& code) {
  for (const Ref<SceneObject>& m : Models(k))
    if (collection::CodeOf(k, m.Get()) == code) return m.Get();
  return nullptr;
}

// Clamped, so an index outside the range picks the nearest language and the text lookup stays in
// bounds.
int LanguageIndex() { return std::clamp(Modules::indexLanguage, 0, AllLanguages::kLanguageCount - 1); }

void Show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.Get()) s->SetActive(on);
}

int CollectionLayer() {
  static const int layer = [] {
    // Looked up once and kept. A layer already defined under this name is used as it is; otherwise
    // slot 20 takes the name.
    int l = LayerMask::NameToLayer("Zev-Collection");
    if (l < 0) {
      l = 20;
      LayerMask::Define(l, "Zev-Collection");
    }
    return l;
  }();
  return layer;
}

// A model on show: no contacts with anything.
void Quiet(SceneObject* o) {
  std::vector<Collider*> colliders;
  o->GetComponentsInChildren(colliders, true);
  for (Collider* c : colliders) c->SetEnabled(false);
  o->SetLayerRecursively(CollectionLayer());
}

SceneObject* Copy(const SceneObject* model, Transform* parent) {
  SceneObject* copy = Instantiate(model, parent);
  if (!copy) return nullptr;
  copy->transform().SetLocalPosition({});
  copy->transform().SetLocalEulerAngles({});
  // The templates are inactive, so the colliders are off before the copy goes live in the next
  // line. The copy keeps the template's scale, and callers set their own where they need one.
  Quiet(copy);
  copy->SetActive(true);
  return copy;
}

// The item's unlock effect: the name of the effect under the page's effect point.
std::string EffectOf(Kind k, const std::string& code) {
  const SceneObject* model = ModelOf(k, code);
  auto* o = const_cast<SceneObject*>(model);
  // Without a model, or with none of the four describing components on it, the default burst is
  // used.
  if (!o) return "UnlockBurst";
  if (auto* c = o->GetComponent<HeroController>()) return c->effectUnlock;
  if (auto* c = o->GetComponent<SkisController>()) return c->effectUnlock;
  if (auto* c = o->GetComponent<JetpackController>()) return c->effectUnlock;
  if (auto* c = o->GetComponent<BoatController>()) return c->effectUnlock;
  return "UnlockBurst";
}

std::string SpeedLine(float speedPercent) {
  // The bonus is a fraction: 0.15 reads as +15%. Rounding keeps a product just under a whole
  // number from losing a percent.
  const int percent = static_cast<int>(std::lround(speedPercent * 100));
  return AllLanguages::Text(AllLanguages::heroSpeedSkis, LanguageIndex()) + " +" + std::to_string(percent) + "%";
}

}  // namespace

// ---- the entries' looks, the grey decorations ------------------------------------------------------

void ChangeImageClick::OpenImageFront() {
  if (Image* i = imageFront.Get()) i->color = colorFront;
}
void ChangeImageClick::CloseImageFront() {
  if (Image* i = imageFront.Get()) i->color = colorNormal;
}
void ChangeImageClick::Visit(FieldVisitor& v) {
  v("codeObject", codeObject);
  v("colorFront", colorFront);
  v("colorNormal", colorNormal);
  v("imageFront", imageFront);
}

void CheckMatUnlock::Check() {
  // A type other than hero reads the boards' list, which suits BuildThumbs: it adds this component
  // to heroes and boards only.
  const Modules::StringList& owned = typeShop == TypeShop::hero ? Modules::listHeroUnlock : Modules::listSkisUnlock;
  if (std::find(owned.begin(), owned.end(), codeValue) == owned.end()) return;
  if (listMatGay.empty() || listMatColor.empty()) return;
  auto* first = listMatGay[0] ? listMatGay[0]->GetComponent<MeshRenderer>() : nullptr;
  // The first renderer stands for the whole model: if it has its colour back, the rest has too,
  // and a repeated call ends here.
  if (first && first->sharedMaterial(0) == listMatColor[0]) return;
  // The lists run in parallel: the object at i gets the material at i. listMatGay holds the
  // objects that wear the grey, not the grey materials.
  for (size_t i = 0; i < listMatGay.size() && i < listMatColor.size(); ++i)
    if (SceneObject* o = listMatGay[i].Get())
      if (auto* r = o->GetComponent<MeshRenderer>()) r->SetSharedMaterial(0, listMatColor[i]);
}

void CheckMatUnlock::Visit(FieldVisitor& v) {
  v("codeValue", codeValue);
  // The enum travels through an int and is written back, so a visitor that changes the value
  // changes the field.
  int type = static_cast<int>(typeShop);
  v("typeShop", type);
  typeShop = static_cast<TypeShop>(type);
  v("listMatGay", listMatGay);
}

// ---- opening ---------------------------------------------------------------------------------------

std::string PageConstructHero::EntryName(Kind kind, const std::string& code) {
  // For example, hero 002 gives ButtonHeroClick002.
  return std::string("Button") + KindWord(kind) + "Click" + code;
}

void PageConstructHero::CallStart() {
  gameObject()->SetActive(true);
  // Fills the model lists before the code below reads them, in case the page opens with none
  // built.
  collection::FillModelLists(*gameObject()->scene());
  ChangeAllLanguage();
  for (Kind k : collection::kKinds) {
    // Each tab opens on the selected item, not on the one last viewed or on trial.
    codeChoose[I(k)] = *collection::State(k).selected;
    // A leftover error time would make ButtonCoinClick ignore presses.
    showError[I(k)] = 0;
  }
  UpdateStock();
  ButtonBuyHeroClick(false);
  if (Animator* a = GetComponent<Animator>()) a->SetTrigger("TriUnlockIdle");
  // The music loop belongs to the main camera's object: Unlocked stops it there, and Update starts
  // it there again.
  if (Camera* cam = Camera::main()) Modules::PlayAudioClipLoop(Modules::audioBGMenu, cam->gameObject(), true, false);
  Show(stage, true);
  Show(thumbStage, true);
  // The thumbnails' camera is not switched on here; Update does that while a redraw is pending.
  if (Camera* c = cameraPreview.Get()) c->SetEnabled(true);
  HideWorld(true);
}

void PageConstructHero::HideWorld(bool hide) {
  // The page covers the whole screen: the main camera only clears while it is open, so the track
  // behind it costs nothing.
  if (hide) {
    Camera* main = Camera::main();
    // If one of the page's own cameras counts as the main one, blanking it would empty the preview
    // or the thumbnails.
    if (!main || main == cameraPreview.Get() || main == cameraThumbs.Get()) return;
    // The settings are saved on the first hide only. A second hide would otherwise store the
    // blanked values as the ones to restore.
    if (!worldHidden_) {
      mainCamera_ = main;
      mainMask_ = main->cullingMask;
      mainClear_ = main->clearFlags;
      mainBackground_ = main->backgroundColor;
      worldHidden_ = true;
    }
    main->cullingMask = 0;
    main->clearFlags = CameraClear::kSolidColor;
    main->backgroundColor = colorBackground;
  } else if (worldHidden_) {
    // Restores the camera that was blanked, which need not be the main one any more. The flag
    // below is cleared even if that camera is gone.
    if (Camera* main = mainCamera_.Get()) {
      main->cullingMask = mainMask_;
      main->clearFlags = mainClear_;
      main->backgroundColor = mainBackground_;
    }
    worldHidden_ = false;
  }
}

void PageConstructHero::ChangeAllLanguage() {
  using runui::SetLangText;
  for (Kind k : collection::kKinds) {
    SetLangText(textTab[I(k)].Get(), TabText(k));
    SetLangText(textTrial[I(k)].Get(), AllLanguages::heroTrial);
  }
  SetLangText(textPlay.Get(), AllLanguages::menuPlay);
  // The viewed item's description and price button too, in the language now in use.
  if (codeChoose[I(openKind)].empty()) codeChoose[I(openKind)] = *collection::State(openKind).selected;
  // LoadChoose rebuilds the preview along with the texts, so a change of language also restarts
  // the pose on show.
  if (!Models(openKind).empty()) LoadChoose(openKind);
}

void PageConstructHero::UpdateStock() {
  if (Text* t = textTotalCoin.Get()) t->Set(std::to_string(Modules::totalCoin), runui::FontOf(FontRole::kA));
  if (Text* t = textTotalKey.Get()) t->Set(std::to_string(Modules::totalKey), runui::FontOf(FontRole::kA));
  if (Text* t = textHighScore.Get())
    t->Set(std::to_string(Modules::RoundToInt(Modules::totalScore)), runui::FontOf(FontRole::kA));
}

void PageConstructHero::OpenTab(Kind kind, bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
  // Set before the list starts, because FixedUpdate loads the tab named here.
  openKind = kind;
  for (Kind k : collection::kKinds) {
    Show(panel[I(k)], k == kind);
    if (SceneObject* tab = listTab[I(k)].Get())
      if (auto* img = tab->GetComponent<Image>()) img->color = k == kind ? runui::kOrange : runui::kBlue;
  }
  // The hero on show poses with the jetpack on its tab, in the boat on its tab.
  Modules::useRocket = kind == Kind::jetpack;
  Modules::useBoat = kind == Kind::boat;
  // This only clears the old list and starts the new one; the entries follow in FixedUpdate, while
  // the preview below is there at once.
  LoadList(kind);
  LoadChoose(kind);
}

// ---- the list -------------------------------------------------------------------------------------

void PageConstructHero::LoadList(Kind kind) {
  for (const ObjectRef& e : listEntries)
    if (SceneObject* o = e.Get()) {
      // Renamed and hidden before Destroy, so an old entry still in the tree can neither be found
      // by its button name nor seen.
      o->SetName("EntryGone");
      o->SetActive(false);
      Destroy(o);
    }
  listEntries.clear();
  // The tabs share listEntries, so loading another tab has to stop, or two lists would mix.
  for (Kind k : collection::kKinds) mesLoadList[I(k)] = false;
  mesLoadList[I(kind)] = true;
  runLoadList[I(kind)] = 0;
  if (SceneObject* content = listContent[I(kind)].Get())
    if (auto* row = content->GetComponent<RectTransform>()) row->SetAnchored({0, 0.5f}, {0, 0}, {140, 130});
  BuildThumbs(kind);
}

void PageConstructHero::FixedUpdate() {
  const int k = I(openKind);
  if (!mesLoadList[k]) return;
  const Modules::ObjectList& models = Models(openKind);
  // One entry a step spreads the cost of building them: twenty boards take twenty steps.
  if (runLoadList[k] < static_cast<int>(models.size())) {
    MakeEntry(openKind, runLoadList[k]);
    ++runLoadList[k];
  }
  // Tested after the count goes up, so the list finishes in the same step as its last entry, and
  // an empty list finishes in its first step.
  if (runLoadList[k] >= static_cast<int>(models.size())) FinishList(openKind);
}

void PageConstructHero::MakeEntry(Kind kind, int index) {
  SceneObject* content = listContent[I(kind)].Get();
  const SceneObject* model = Models(kind)[static_cast<size_t>(index)].Get();
  if (!content || !model) return;
  const std::string code = collection::CodeOf(kind, model);
  const collection::Item* item = collection::FindItem(kind, code);
  Button* button = UiFactory::CreateButton(EntryName(kind, code), &content->transform(), {128, 128}, Color(1, 1, 1, 0.9f),
                                           "", runui::FontOf(FontRole::kA), 10);
  // ButtonItemClick plays the sound itself.
  button->playClickSound = false;
  RectTransform* rect = button->rectTransform();
  // Entry 0 starts at x = 8 and entry 3 at 428.
  rect->SetAnchored({0, 0.5f}, {8 + kEntryStep * static_cast<float>(index), 0}, {124, 124});
  if (auto* img = button->GetComponent<Image>()) img->sprite = SpriteFactory::RoundedRect(24);
  // The thumbnail: a cell of the thumbnails' picture.
  auto* thumb = UiFactory::CreateRect("Thumb", button->transform())->gameObject()->AddComponent<RawImage>();
  thumb->rectTransform()->Stretch({6, 6, 6, 6});
  // The images laid over the button take no raycasts, so a press on them reaches the button.
  thumb->raycastTarget = false;
  if (RenderTexture* tex = textureThumbs.get()) {
    thumb->SetRenderTarget(tex->nativeTexture());
    // Cells are counted as in BuildThumbs, left to right and then down; the two must agree, or an
    // entry shows another item's picture. Texture rows count from the bottom, hence the 1 - (row +
    // 1) * h below: with four rows, the top row starts at 0.75.
    const int col = index % kThumbColumns, row = index / kThumbColumns;
    const float w = 1.0f / kThumbColumns, h = 1.0f / kThumbRows;
    thumb->uvRect = {static_cast<float>(col) * w, 1 - static_cast<float>(row + 1) * h, w, h};
  }
  // The lock mark, shown unless the item is owned or on trial.
  Image* lock = UiFactory::CreateImage("Lock", button->transform(), SpriteFactory::Circle(64), Color(0.1f, 0.1f, 0.2f, 0.8f));
  lock->rectTransform()->SetAnchored({1, 0}, {-4, 4}, {40, 40});
  lock->raycastTarget = false;
  // A padlock: the shackle over the body.
  Image* shackle = UiFactory::CreateImage("Shackle", lock->transform(), SpriteFactory::Ring(64, 10), runui::kYellow);
  shackle->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 5}, {18, 20});
  shackle->raycastTarget = false;
  Image* body = UiFactory::CreateImage("Body", lock->transform(), SpriteFactory::RoundedRect(6), runui::kYellow);
  body->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -5}, {22, 16});
  body->raycastTarget = false;
  // An item on trial counts as open, although it is not owned.
  const bool open = collection::IsUnlocked(kind, code) || *collection::State(kind).trying == code;
  lock->gameObject()->SetActive(!open);
  // The sale badge.
  Image* sale = UiFactory::CreateImage("Sale", button->transform(), SpriteFactory::RoundedRect(16), runui::kPink);
  sale->rectTransform()->SetAnchored({0, 1}, {2, -2}, {56, 26});
  sale->raycastTarget = false;
  // The item is null for a code missing from the catalogue, so the text and the badge's visibility
  // both test it first.
  Text* saleText = runui::Label(sale->transform(), "Text", item && item->sale > 0 ? "-" + std::to_string(item->sale) + "%" : "", 16,
                                Color::white());
  saleText->rectTransform()->Stretch();
  sale->gameObject()->SetActive(item && item->sale > 0);
  // The frame: its colour is the entry's look.
  Image* frame = UiFactory::CreateImage("Frame", button->transform(), SpriteFactory::Ring(128, 8), Color::white());
  frame->rectTransform()->Stretch();
  frame->raycastTarget = false;
  auto* look = button->gameObject()->AddComponent<ChangeImageClick>();
  // Entry, ResetButtonList and ButtonItemClick find an entry by this code, not by its object name.
  look->codeObject = code;
  look->imageFront = frame;
  if (code == codeChoose[I(kind)]) {
    look->OpenImageFront();
    // Kept for FinishList, which scrolls the list to this index.
    indexChoose[I(kind)] = index;
  } else {
    look->CloseImageFront();
  }
  // The listener holds a Ref and tests it on each press instead of keeping a bare pointer to the
  // page.
  Ref<PageConstructHero> self(this);
  button->AddListener([self, kind, code] {
    if (PageConstructHero* p = self.Get()) p->ButtonItemClick(kind, code);
  });
  listEntries.emplace_back(button->gameObject());
  // The row grows with its entries, so the list's scrolling knows its length before the last one.
  if (auto* row = content->GetComponent<RectTransform>())
    row->sizeDelta.x = kEntryStep * static_cast<float>(listEntries.size()) + 12;
}

void PageConstructHero::FinishList(Kind kind) {
  mesLoadList[I(kind)] = false;
  const int count = static_cast<int>(listEntries.size());
  if (SceneObject* content = listContent[I(kind)].Get())
    if (auto* rect = content->GetComponent<RectTransform>()) {
      // The offset depends on the final count, so it waits for the last entry. With 20 entries and
      // index 10, the row is 2812 wide and shifted by -1400.
      rect->SetAnchored({0, 0.5f}, {collection::ScrollOffset(indexChoose[I(kind)], count), 0},
                        {kEntryStep * static_cast<float>(count) + 12, 130});
      // A scroll still gliding would carry the row away from the offset just set.
      if (auto* scroll = content->transform().parent()->gameObject()->GetComponent<ScrollRect>()) scroll->StopMovement();
    }
}

float PageConstructHero::ListOffset(Kind kind) const {
  SceneObject* content = listContent[I(kind)].Get();
  auto* rect = content ? content->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->anchoredPosition.x : 0;
}

// Searches the open tab's entries only. The result is null while the entry is not built yet, so
// callers test it.
SceneObject* PageConstructHero::Entry(const std::string& code) const {
  for (const ObjectRef& e : listEntries)
    if (SceneObject* o = e.Get())
      if (auto* look = o->GetComponent<ChangeImageClick>(); look && look->codeObject == code) return o;
  return nullptr;
}

// The kind is not needed, because listEntries holds only the open tab's entries.
void PageConstructHero::ResetButtonList(Kind, const std::string& code) {
  for (const ObjectRef& e : listEntries)
    if (SceneObject* o = e.Get())
      if (auto* look = o->GetComponent<ChangeImageClick>()) {
        if (look->codeObject == code) look->OpenImageFront();
        else look->CloseImageFront();
      }
}

void PageConstructHero::ButtonItemClick(Kind kind, const std::string& code) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  codeChoose[I(kind)] = code;
  // The button knows only its code, so the index is looked up again from the entries.
  for (size_t i = 0; i < listEntries.size(); ++i)
    if (SceneObject* o = listEntries[i].Get())
      if (auto* look = o->GetComponent<ChangeImageClick>(); look && look->codeObject == code)
        indexChoose[I(kind)] = static_cast<int>(i);
  LoadChoose(kind);
  ResetButtonList(kind, code);
}

// ---- thumbnails -----------------------------------------------------------------------------------

void PageConstructHero::BuildThumbs(Kind kind) {
  // The cells are the objects kept here; each model copy hangs under its cell and goes with it.
  for (const ObjectRef& m : thumbModels)
    if (SceneObject* o = m.Get()) Destroy(o);
  thumbModels.clear();
  SceneObject* holder = thumbStage.Get();
  if (!holder) return;
  const Modules::ObjectList& models = Models(kind);
  const std::string owned = "";
  // The picture has a fixed number of cells, and models past the last one get none.
  for (size_t i = 0; i < models.size() && i < static_cast<size_t>(kThumbColumns * kThumbRows); ++i) {
    const SceneObject* model = models[i].Get();
    if (!model) continue;
    // The offsets 2 and 1.5 below centre a grid of five columns and four rows on the holder:
    // column 0 lies two cells to the left, row 0 one and a half cells up.
    const int col = static_cast<int>(i) % kThumbColumns, row = static_cast<int>(i) / kThumbColumns;
    SceneObject* cell = gameObject()->scene()->CreateObject("Cell", &holder->transform());
    // Columns left to right as the camera sees them (it looks along +z with +x to its right).
    cell->transform().SetLocalPosition({(static_cast<float>(col) - 2.0f) * kThumbCell, (1.5f - static_cast<float>(row)) * kThumbCell, 0});
    SceneObject* copy = Copy(model, &cell->transform());
    if (!copy) continue;
    // The turn, scale and shift that fit a kind into its cell go on the copy, so the cell keeps
    // its place in the grid.
    switch (kind) {
      case Kind::hero:
        copy->transform().SetLocalPosition({0, -1.25f, 0});
        copy->transform().SetLocalEulerAngles({5, 180, 0});
        copy->transform().SetLocalScale({1.05f, 1.05f, 1.05f});
        if (auto* hero = copy->GetComponent<HeroController>()) {
          hero->CallAniMenu(hero->aniIdleMenu, 1, true);
          // The second figure would crowd the cell, so only the hero itself is drawn.
          Show(hero->modelIdelShow, false);
        }
        break;
      case Kind::skis:
        copy->transform().SetLocalEulerAngles({55, -215, -10});
        copy->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
        break;
      case Kind::jetpack:
        copy->transform().SetLocalEulerAngles({40, 0, -60});
        copy->transform().SetLocalScale({1.6f, 1.6f, 1.6f});
        break;
      case Kind::boat:
        copy->transform().SetLocalPosition({0, -0.4f, 0});
        copy->transform().SetLocalEulerAngles({25, 150, 0});
        copy->transform().SetLocalScale({0.75f, 0.75f, 0.75f});
        break;
    }
    // Heroes and boards not owned show grey until bought.
    if (kind == Kind::hero || kind == Kind::skis) {
      auto* check = copy->AddComponent<CheckMatUnlock>();
      check->codeValue = collection::CodeOf(kind, model);
      check->typeShop = kind == Kind::hero ? CheckMatUnlock::TypeShop::hero : CheckMatUnlock::TypeShop::skis;
      std::vector<MeshRenderer*> renderers;
      copy->GetComponentsInChildren(renderers, true);
      for (MeshRenderer* r : renderers) {
        MaterialPtr colour = r->sharedMaterial(0);
        // A renderer without a material goes into neither list, which keeps the two in step.
        if (!colour) continue;
        const Color c = colour->color();
        // The weights add up to 1, so white stays 1.
        const float g = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
        // Squeezes the brightness into 0.1 to 0.9, with a touch more blue: pure red has g = 0.3
        // and becomes 0.34, 0.34, 0.38. The grey is a new material, because changing the shared
        // one would also recolour the template.
        auto grey = std::make_shared<Material>(Shader::kLit, Color{g * 0.8f + 0.1f, g * 0.8f + 0.1f, g * 0.8f + 0.14f, 1});
        check->listMatGay.emplace_back(r->gameObject());
        check->listMatColor.push_back(colour);
        r->SetSharedMaterial(0, grey);
      }
      // All renderers are greyed first, then Check puts the colours back if the item is already
      // owned.
      check->Check();
    }
    thumbModels.emplace_back(cell);
  }
  thumbsDirty_ = 3;  // the copies' poses settle over their first frames
}

// ---- the viewed item --------------------------------------------------------------------------------

void PageConstructHero::ClearShow() {
  // The idle figure is listed separately because ShowModel moves it out from under the hero, so it
  // would not go with the hero.
  for (ObjectRef* o : {&heroChooseShow, &heroChooseIdle, &itemChooseShow})
    if (SceneObject* s = o->Get()) {
      s->SetActive(false);
      Destroy(s);
      *o = {};
    }
  // The float and the pose timer belong to the hero just removed; left running, they would act on
  // the next one.
  mesFakeJump = false;
  timeBackToRide = 0;
}

void PageConstructHero::PlayPose(bool board, bool bike) {
  auto* hero = heroChooseShow ? heroChooseShow->GetComponent<HeroController>() : nullptr;
  if (!hero) return;
  const collection::PreviewClips& clips = collection::GetPreviewClips();
  // A bike pose needs both flags: bike picks the list, and without board nothing is played.
  const std::vector<ClipHandle>& list = bike ? clips.bikePoses : clips.boardPoses;
  if (board && !list.empty()) {
    const float length = hero->CallAniMenu(list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))], 1, false);
    // At least 0.1, because Update acts only on a timer above zero: a length of 0 would leave the
    // hero in the trick's last pose.
    timeBackToRide = std::max(0.1f, length);
  }
}

void PageConstructHero::ShowModel(Kind kind, const SceneObject* model) {
  // The preview is built anew for every item, so nothing worn or posed carries over from the last
  // one.
  ClearShow();
  SceneObject* point = pointShowHero.Get();
  if (!point) return;
  const collection::PreviewClips& clips = collection::GetPreviewClips();
  // The hero on show: the viewed hero on the hero tab, the one in use on the others.
  const SceneObject* heroModel =
      kind == Kind::hero ? model : ModelOf(Kind::hero, collection::InUse(Kind::hero));
  // If the hero in use has no model, the first hero in the list stands in, so a board or boat
  // still has someone on it.
  if (!heroModel && !Modules::listHeroUse.empty()) heroModel = Modules::listHeroUse[0].Get();
  if (!heroModel) return;
  SceneObject* hero = Copy(heroModel, &point->transform());
  if (!hero) return;
  hero->transform().SetLocalEulerAngles({0, 180, 0});
  hero->transform().SetLocalScale({scaleShowHero, scaleShowHero, scaleShowHero});
  heroChooseShow = hero;
  auto* controller = hero->GetComponent<HeroController>();
  if (controller) {
    controller->onlyShowMenu = 1;
    if (SceneObject* idle = controller->modelIdelShow.Get()) {
      // The idle figure stands beside it, on the floor of the pedestal.
      idle->SetActive(kind == Kind::hero);
      if (kind == Kind::hero) {
        // Moved from the hero to the show point, so the hero's turn and scale no longer affect it.
        // From here on it needs its own reference, or ClearShow would miss it.
        idle->transform().SetParent(&point->transform(), false);
        idle->transform().SetLocalPosition({-1.45f, 0, 0.5f});
        idle->transform().SetLocalEulerAngles({0, 160, 0});
        if (auto* a = idle->GetComponent<Animation>()) a->Play(clips.idleShow, {.wrapMode = WrapMode::kLoop});
        heroChooseIdle = idle;
      }
    }
  }
  switch (kind) {
    case Kind::hero:
      if (controller) controller->CallAniMenu(controller->aniIdleMenu, 1, true);
      break;
    case Kind::skis: {
      const auto* skis = model->GetComponent<SkisController>();
      const bool bike = skis && skis->isHoverbike;
      // Both worn items come off first: a board is shown without a jetpack, and a board already on
      // the copy would overlap the new one.
      controller->RemoveModelUseItem("Rocket");
      controller->RemoveModelUseItem("Skis");
      // The fitting depends on the body type of the hero on show, so the same board can sit
      // differently on another hero.
      SceneObject* board = Modules::SetModelUseItem(&hero->transform(), controller->codeBody, model->GetComponent<ItemAddHero>(), "Skis");
      if (board) {
        // Quieted here because this model comes from SetModelUseItem, not from Copy.
        Quiet(board);
        board->SetActive(true);
        itemChooseShow = board;
      }
      if (bike) {
        // A hoverbike is shown at its own point and scale, turned to show its side.
        hero->transform().SetLocalEulerAngles({0, angleShowBike, 0});
        hero->transform().SetLocalScale({scaleShowBike, scaleShowBike, scaleShowBike});
      } else {
        Modules::PlayAudioClipFree(Modules::audioSkisJumpStart, false);
      }
      PlayPose(true, bike);
      mesFakeJump = true;
      timeRunJump = 0;
      // Update adds the curve's height to this position, so it must be read before the float first
      // moves the hero.
      originPointJump = hero->transform().localPosition();
      break;
    }
    case Kind::jetpack: {
      controller->RemoveModelUseItem("Skis");
      SceneObject* jet = Modules::SetModelUseItem(&hero->transform(), controller->codeBody, model->GetComponent<ItemAddHero>(), "Rocket");
      if (jet) {
        Quiet(jet);
        jet->SetActive(true);
        itemChooseShow = jet;
      }
      hero->transform().SetLocalEulerAngles({0, 35, 0});  // the back to the camera: the pack shows
      controller->CallAniMenu(clips.jetpackPose, 1, true);
      break;
    }
    case Kind::boat: {
      // The boat is a copy of its own beside the hero, not worn by it. The two share the angle
      // 145, so turning one means turning the other.
      SceneObject* boat = Copy(model, &point->transform());
      if (boat) {
        boat->transform().SetLocalEulerAngles({0, 145, 0});
        boat->transform().SetLocalScale({0.85f, 0.85f, 0.85f});
        itemChooseShow = boat;
      }
      // Lifts the hero from the boat's origin to stand in it.
      hero->transform().SetLocalPosition({0, 0.45f, 0});
      hero->transform().SetLocalEulerAngles({0, 145, 0});
      controller->CallAniMenu(clips.boatPose, 1, true);
      break;
    }
  }
}

void PageConstructHero::LoadChoose(Kind kind) {
  const int k = I(kind);
  const std::string& code = codeChoose[k];
  const SceneObject* model = ModelOf(kind, code);
  const collection::Item* item = collection::FindItem(kind, code);
  if (!model || !item) return;  // nothing to show: the labels stay as they were
  ShowModel(kind, model);
  // The sale badge.
  if (Text* t = textSale[k].Get()) t->text = item->sale > 0 ? "-" + std::to_string(item->sale) + "%" : "";
  if (SceneObject* badge = iconSale[k].Get())
    if (auto* img = badge->GetComponent<Image>()) img->color.a = item->sale > 0 ? 1.0f : 0.0f;
  // The description, and the speed bonus under it.
  std::string note;
  const auto& notes = Notes(kind);
  // The note is an index into the kind's texts. One out of range leaves the description empty
  // apart from the speed line.
  if (item->note >= 0 && static_cast<size_t>(item->note) < notes.size())
    note = AllLanguages::Text(notes[static_cast<size_t>(item->note)], LanguageIndex());
  if (item->speedPercent > 0) note += "\n" + SpeedLine(item->speedPercent);
  if (Text* t = textNote[k].Get()) t->Set(note, runui::FontOf(FontRole::kB));
  // The price button: the price, or what the player already has.
  std::string label = std::to_string(item->price);
  switch (collection::LabelFor(kind, code)) {
    case collection::PriceLabel::selected: label = AllLanguages::Text(AllLanguages::heroSelected, LanguageIndex()); break;
    case collection::PriceLabel::unlocked: label = AllLanguages::Text(AllLanguages::heroUnlocked, LanguageIndex()); break;
    case collection::PriceLabel::price: break;
  }
  // Viewing another item ends a showing error at once, so Update does not later put back a label
  // that is out of date.
  showError[k] = 0;
  SetPriceLabel(kind, label, colorOriginButBuy[k]);
  // Kept apart from the shown text, so Update can bring it back after an error.
  valueOriginButBuy[k] = label;
  Show(butTrial[k], collection::TrialOffered(kind, code));
}

// Changes only what is shown. A caller whose text should last also stores it in valueOriginButBuy;
// the error text is left out of it on purpose, since it has to give way again.
void PageConstructHero::SetPriceLabel(Kind kind, const std::string& text, Color color) {
  if (Text* t = textValue[I(kind)].Get()) {
    t->Set(text, runui::FontOf(FontRole::kA));
    t->color = color;
  }
}

// ---- the price and trial buttons ----------------------------------------------------------------

void PageConstructHero::ButtonCoinClick(Kind kind) {
  const int k = I(kind);
  if (showError[k] > 0) return;  // "NOT ENOUGH" is showing: the press is ignored
  const std::string code = codeChoose[k];
  // On an owned item the button selects and charges nothing. Select cannot refuse here, because
  // ownership was just tested.
  if (collection::IsUnlocked(kind, code)) {
    collection::Select(kind, code);
    SetPriceLabel(kind, AllLanguages::Text(AllLanguages::heroSelected, LanguageIndex()), colorOriginButBuy[k]);
    valueOriginButBuy[k] = AllLanguages::Text(AllLanguages::heroSelected, LanguageIndex());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    return;
  }
  const bool wasTrying = *collection::State(kind).trying == code;
  switch (collection::Buy(kind, code)) {
    case collection::BuyResult::notEnough:
      SetPriceLabel(kind, AllLanguages::Text(AllLanguages::heroNotEnough, LanguageIndex()), colorError);
      // While this runs, the button ignores presses and Update counts it down to restore the
      // label.
      showError[k] = kErrorSeconds;
      Modules::PlayAudioClipFree(Modules::audioButton, false);
      return;
    case collection::BuyResult::bought: break;
    // An unknown item leaves the page as it is. An owned one was already handled above.
    default: return;
  }
  (void)wasTrying;
  Unlocked(kind, code);
}

void PageConstructHero::Unlocked(Kind kind, const std::string& code) {
  const int k = I(kind);
  const std::string selected = AllLanguages::Text(AllLanguages::heroSelected, LanguageIndex());
  SetPriceLabel(kind, selected, colorOriginButBuy[k]);
  valueOriginButBuy[k] = selected;
  // Buy has already taken the price, so the new total shows at once.
  UpdateStock();
  // The fanfare: the page's music stops, the unlock trigger and sting play, the burst on the pedestal.
  if (Camera* cam = Camera::main()) Modules::StopAudioClipLoop(cam->gameObject());
  // The order must follow I(kind), as the array is indexed by it.
  static const char* triggers[] = {"TriUnlockHero", "TriUnlockSkis", "TriUnlockJetpack", "TriUnlockBoat"};
  if (Animator* a = GetComponent<Animator>()) a->SetTrigger(triggers[k]);
  Modules::PlayAudioClipFree(Modules::audioUnlockFanfare, false);
  if (SceneObject* effect = pointEffect.Get()) {
    effect->transform().SetLocalEulerAngles({90, 0, 0});
    // The effect is found by name under the effect point; without such a child the purchase simply
    // shows no burst.
    if (SceneObject* burst = effect->GetChild(EffectOf(kind, code)))
      if (auto* p = burst->GetComponent<ParticleSystem>()) {
        // Stopped first, so a second purchase soon after the first starts the burst from its
        // beginning.
        p->Stop(true);
        p->Play();
      }
  }
  if (SceneObject* entry = Entry(code)) {
    if (SceneObject* lock = entry->GetChild("Lock")) lock->SetActive(false);
    // parUnlockB: a ring bursts out of the entry.
    Image* ring = UiFactory::CreateImage("ParUnlockB", &entry->transform(), SpriteFactory::Ring(128, 10), runui::kYellow);
    ring->rectTransform()->Stretch();
    ring->raycastTarget = false;
    auto* rise = ring->gameObject()->AddComponent<RisingText>();
    // Nothing keeps a reference to the ring, so it has to remove itself. With a rise of 0 it grows
    // in place.
    rise->destroyWhenDone = true;
    rise->duration = 0.7f;
    rise->riseDistance = 0;
    rise->popScale = 1.6f;
  }
  // Asks every thumbnail, not just the bought one: Check returns early for items still locked or
  // already in colour.
  for (const ObjectRef& m : thumbModels)
    if (SceneObject* cell = m.Get())
      if (SceneObject* copy = cell->childCount() > 0 ? cell->GetChild(0) : nullptr)
        if (auto* check = copy->GetComponent<CheckMatUnlock>()) check->Check();
  // The colours have changed, so the thumbnails' camera has to draw again for two frames.
  thumbsDirty_ = 2;
  // Update brings the menu music back when this runs out, which leaves the fanfare three seconds
  // alone.
  timeMusic = kMusicBackSeconds;
  Show(butTrial[k], false);
  Modules::PlayAudioClipFree(Modules::audioBuyCoin, false);
}

void PageConstructHero::ButtonTrialClick(Kind kind) {
  const int k = I(kind);
  const std::string code = codeChoose[k];
  // Asked again on the press, because the button may still show an offer that no longer holds.
  if (!collection::TrialOffered(kind, code)) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // Read before Try overwrites it, because its entry needs its lock back.
  const std::string earlier = *collection::State(kind).trying;
  collection::Try(kind, code);
  // Only one item of a kind is on trial at a time, so the earlier one is locked again unless it is
  // owned.
  if (SceneObject* before = earlier.empty() ? nullptr : Entry(earlier))
    if (SceneObject* lock = before->GetChild("Lock")) lock->SetActive(!collection::IsUnlocked(kind, earlier));
  if (SceneObject* entry = Entry(code))
    if (SceneObject* lock = entry->GetChild("Lock")) lock->SetActive(false);
  Show(butTrial[k], false);
  // Rebuilds the preview and the labels; an item on trial keeps its price on the button.
  LoadChoose(kind);
}

// ---- leaving -------------------------------------------------------------------------------------

void PageConstructHero::ButtonPlayClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The status is over when a choice on this page asked for a rebuild, so the run must not start
  // with the old runner.
  const bool rebuild = Modules::statusGame == StatusGame::over;
  // OpenTab sets these two flags for the preview only; left on, they would carry over into the
  // run.
  Modules::useRocket = false;
  Modules::useBoat = false;
  // Hiding the page leads to OnDisable, which gives the main camera its settings back before the
  // game goes on.
  gameObject()->SetActive(false);
  PageMainGame* page = PageMainGame::Get();
  if (!page) return;
  Show(page->containMainGame, true);
  if (rebuild) {
    // The page reset rebuilds the runner with the new choice, then starts at once.
    Modules::autoTapPlay = true;
    page->ResetGame();
  } else {
    page->ClickPlayGame(false);
  }
}

void PageConstructHero::ButtonGoHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  const bool rebuild = Modules::statusGame == StatusGame::over;
  Modules::useRocket = false;
  Modules::useBoat = false;
  gameObject()->SetActive(false);
  PageMainGame* page = PageMainGame::Get();
  if (!page) return;
  Show(page->containMainGame, true);
  // Leaves the same way as ButtonPlayClick but does not ask for an automatic start, so a reset
  // ends in the menu.
  if (rebuild) page->ResetGame();
}

void PageConstructHero::ButtonRankClick() {
  // The leaderboards are not in the game yet: the button says so instead of doing nothing.
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Modules::useRocket = false;
  if (SceneObject* cue = rankCue.Get()) {
    runui::SetLangText(textRankCue.Get(), AllLanguages::heroRankComing);
    cue->SetActive(true);
    // Pressing again starts the time over.
    timeRankCue = kRankCueSeconds;
  }
}

// ---- every frame ---------------------------------------------------------------------------------

void PageConstructHero::Update() {
  // Unscaled, so the page's timers also run while the game's time is slowed or stopped.
  const float dt = Time::unscaledDeltaTime;
  for (Kind k : collection::kKinds) {
    float& left = showError[I(k)];
    if (left <= 0) continue;
    left -= dt;
    if (left <= 0) {
      left = 0;
      // Runs once, in the frame the time crosses zero: 0.01 left minus a frame of 0.016 ends the
      // error.
      SetPriceLabel(k, valueOriginButBuy[I(k)], colorOriginButBuy[I(k)]);
    }
  }
  // Time is taken off only while some is left, so the body runs once, when it crosses zero. The
  // timers below use the same form.
  if (timeMusic > 0 && (timeMusic -= dt) <= 0) {
    timeMusic = 0;
    if (Camera* cam = Camera::main()) Modules::PlayAudioClipLoop(Modules::audioBGMenu, cam->gameObject(), true, false);
  }
  if (timeRankCue > 0 && (timeRankCue -= dt) <= 0) {
    timeRankCue = 0;
    Show(rankCue, false);
  }
  // The board's float, then back to the riding pose when the board pose ends.
  if (SceneObject* hero = heroChooseShow.Get(); hero && mesFakeJump) {
    timeRunJump += dt;
    const float length = curveJump.endTime();
    // Held at the curve's end, so a long frame still lands the hero exactly on the last value.
    const float t = std::min(timeRunJump, length);
    hero->transform().SetLocalPosition(originPointJump + Vector3{0, curveJump.Evaluate(t), 0});
    if (timeRunJump >= length) mesFakeJump = false;
  }
  if (timeBackToRide > 0 && (timeBackToRide -= dt) <= 0) {
    timeBackToRide = 0;
    if (auto* hero = heroChooseShow ? heroChooseShow->GetComponent<HeroController>() : nullptr)
      hero->CallAniMenu(collection::GetPreviewClips().ridePose, 1, true);
  }
  // The thumbnails are drawn when they change (a tab opens, a purchase), not every frame: each
  // drawing of their picture holds a software renderer up for a good part of a frame.
  if (Camera* thumbs = cameraThumbs.Get()) {
    // Enabled before the count goes down, so a count of 3 gives three frames of drawing and the
    // fourth switches the camera off.
    thumbs->SetEnabled(thumbsDirty_ > 0);
    if (thumbsDirty_ > 0) --thumbsDirty_;
  }
  // Kept last, because going home hides the page and destroys the models used above.
  if (TakeEscapeKey()) ButtonGoHomeClick();
}

void PageConstructHero::LateUpdate() {
  // The preview's camera keeps to the preview's rect on the screen.
  Camera* cam = cameraPreview.Get();
  RectTransform* rect = rectPreview.Get();
  const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
  // A screen size of zero would divide by zero below.
  if (!cam || !rect || w <= 0 || h <= 0) return;
  const Rect at = rect->screenBounds();
  // The camera wants fractions of the screen: a rect 320 pixels wide on a 1280 pixel screen gives
  // 0.25.
  cam->viewportPosition = {at.x / w, at.y / h};
  cam->viewportSize = {at.width / w, at.height / h};
}

void PageConstructHero::OnDisable() {
  // Nothing of the preview outlives the page. The list's entries stay, and LoadList clears them
  // when a tab next opens.
  ClearShow();
  for (const ObjectRef& m : thumbModels)
    if (SceneObject* o = m.Get()) Destroy(o);
  thumbModels.clear();
  Show(stage, false);
  Show(thumbStage, false);
  if (Camera* c = cameraPreview.Get()) c->SetEnabled(false);
  // Update does not run on a hidden page, so a redraw still pending would leave this camera on.
  if (Camera* c = cameraThumbs.Get()) c->SetEnabled(false);
  HideWorld(false);
}

void PageConstructHero::Visit(FieldVisitor& v) {
  // The order must follow the kinds' indices, since the loop pairs word k with array slot k.
  static const char* words[] = {"Hero", "Skis", "Jetpack", "Boat"};
  for (int k = 0; k < kKindCount; ++k) {
    const std::string w = words[k];
    // Gives names such as codeSkisChoose. The joined string lives only until the call returns, so
    // a visitor that keeps the name has to copy it.
    v(("code" + w + "Choose").c_str(), codeChoose[static_cast<size_t>(k)]);
    v(("indexChoose" + w).c_str(), indexChoose[static_cast<size_t>(k)]);
    v(("mesLoadList" + w).c_str(), mesLoadList[static_cast<size_t>(k)]);
    v(("runLoadList" + w).c_str(), runLoadList[static_cast<size_t>(k)]);
    v(("valueOriginButBuy" + w).c_str(), valueOriginButBuy[static_cast<size_t>(k)]);
  }
  v("heroChooseShow", heroChooseShow);
  v("heroChooseIdle", heroChooseIdle);
  v("mesFakeJump", mesFakeJump);
  v("originPointJump", originPointJump);
  v("timeRunJump", timeRunJump);
  v("scaleShowHero", scaleShowHero);
  v("scaleShowBike", scaleShowBike);
  v("angleShowBike", angleShowBike);
  v("colorError", colorError);
}
