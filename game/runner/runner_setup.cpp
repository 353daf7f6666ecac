/*
 * Builds the runner's side of a scene: camera, hero, chaser, swipe input, crash effects and the
 * cracked-glass panel. AddRunnerToScene creates the parts, gives the hero its camera and chaser,
 * and publishes the hero and the panel through Modules. Hero and chaser start as templates from
 * the content folder and then receive their block figures and clips in code. Stars and bags look
 * up bones by path, so the figure has to be built before them. When a template fails, CreateHero
 * and CreateEnemy return null, which AddRunnerToScene treats as fatal.
 */
#include "game/runner/runner_setup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/component_registry.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_texture.h"
#include "game/runner/bag_content.h"
#include "game/runner/bag_controller.h"
#include "game/runner/block_figure.h"
#include "game/runner/camera_controller.h"
#include "game/runner/enemy_controller.h"
#include "game/runner/hero_controller.h"
#include "game/runner/stunned_stars.h"
#include "game/runner/swipe_control.h"
#include "game/state/content_folder.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

using mz::Color;
using mz::SceneObject;
using mz::Vector3;

void RegisterRunnerComponents() {
  mz::ComponentRegistry::Add<HeroController>();
  mz::ComponentRegistry::Add<EnemyController>();
  mz::ComponentRegistry::Add<CameraController>();
  mz::ComponentRegistry::Add<SwipeControl>();
  mz::ComponentRegistry::Add<StunnedStars>();
  mz::ComponentRegistry::Add<BagController>();
  mz::ComponentRegistry::Add<HeroGiveBag>();
  mz::ComponentRegistry::Add<BagAddHero>();
}

std::string RunnerContentDir() { return ContentFolder::Path() + "/runner"; }

namespace {

// ---- the stunned stars ---------------------------------------------------------------------------

void AddStunnedStars(SceneObject* head) {
  // CreateHero finds this ring again by the name "EffectStunned", so the two strings must stay the
  // same.
  SceneObject* ring = head->scene()->CreateObject("EffectStunned", &head->transform());
  ring->transform().SetLocalPosition({0, 0.85f, 0});
  for (int i = 0; i < 5; ++i) {
    // Five stars sit 72 degrees apart on a circle of radius 0.45. Star 1, for example, has an
    // angle of about 1.257 and lands near x 0.14, z 0.43, raised by 0.05 because its index is odd.
    const float a = static_cast<float>(i) * 6.2831853f / 5.0f;
    SceneObject* star = head->scene()->CreateObject("Star", &ring->transform());
    star->transform().SetLocalPosition({0.45f * std::cos(a), 0.05f * static_cast<float>(i % 2), 0.45f * std::sin(a)});
    star->transform().SetLocalEulerAngles({90, 0, static_cast<float>(i) * 37.0f});
    auto* r = star->AddComponent<mz::MeshRenderer>();
    mz::MeshRecipe gem;
    gem.shape = mz::Primitive::kGem;
    gem.size = {0.2f, 0.2f, 0.08f};
    r->SetMesh(gem);
    r->SetColor(Color::Hex(0xffe14d));
    r->material()->SetColor("_Emission", Color::Hex(0x806a10));
  }
  ring->AddComponent<StunnedStars>();
  // The ring starts switched off and has to be activated when the runner is stunned.
  ring->SetActive(false);
}

// ---- the burst of a head-on crash ----------------------------------------------------------------

/// Hot sparks thrown back off the face that was hit, and a puff of grey dust: one burst each.
SceneObject* AddCrashBurst(mz::Scene& scene) {
  // The burst is created at the root of the scene, not under the hero, so it does not move along
  // with the runner. Neither of its systems plays on awake: whoever shows the crash has to place
  // and start it.
  SceneObject* burst = scene.CreateObject("EffectCrash");
  burst->transform().SetEulerAngles({-90, 0, 0});  // the cone opens back towards the camera
  auto* sparks = burst->AddComponent<mz::ParticleSystem>();
  sparks->playOnAwake = false;
  sparks->looping = false;
  sparks->duration = 0.1f;
  // With no steady rate, the particles come from the burst alone. Its 26 sparks fit under the cap
  // of 40 below, just as the 10 dust puffs fit under 16, so raise the cap along with the count.
  sparks->rateOverTime = 0;
  sparks->burstCount = 26;
  sparks->maxParticles = 40;
  sparks->lifetime = {0.25f, 0.5f};
  sparks->startSpeed = {5, 11};
  sparks->startSize = {0.16f, 0.3f};
  sparks->endSize = 0.2f;
  sparks->startColor = Color::Hex(0xffe27a);
  sparks->endColor = Color{1.0f, 0.35f, 0.1f, 0};
  sparks->gravity = 1.2f;
  sparks->shape = mz::ParticleShape::kCone;
  sparks->shapeAngle = 70;
  sparks->shapeRadius = 0.2f;
  sparks->additive = true;
  SceneObject* dust = scene.CreateObject("Dust", &burst->transform());
  auto* puff = dust->AddComponent<mz::ParticleSystem>();
  puff->playOnAwake = false;
  puff->looping = false;
  puff->duration = 0.1f;
  puff->rateOverTime = 0;
  puff->burstCount = 10;
  puff->maxParticles = 16;
  puff->lifetime = {0.5f, 0.8f};
  puff->startSpeed = {1, 2.5f};
  puff->startSize = {0.6f, 1.0f};
  puff->endSize = 2.0f;
  puff->startColor = Color{0.85f, 0.82f, 0.78f, 0.7f};
  puff->endColor = Color{0.85f, 0.82f, 0.78f, 0};
  puff->shape = mz::ParticleShape::kSphere;
  puff->shapeRadius = 0.3f;
  return burst;
}

// ---- the follow camera's menu-to-run move ------------------------------------------------------------

const Vector3 kRunPoint{0, 6.2f, -8.6f};  // behind and above the runner
const Vector3 kRunAngle{20, 0, 0};
const Vector3 kMenuPoint{1.9f, 2.3f, -5.8f};  // close in front of the runner, who faces the camera
const Vector3 kMenuAngle{6, -14, 0};

mz::ControllerHandle CameraMoves() {
  // Built on the first call and then shared by every camera that asks for it, so a change to the
  // controller or its clips reaches all of them.
  static const mz::ControllerHandle controller = [] {
    auto menu = std::make_shared<mz::AnimationClip>("Camera/Menu", mz::WrapMode::kLoop);
    // The sway ends on the key it began with, so the six-second loop has no jump. Halfway, at 3
    // seconds, the camera stands at (2.05, 2.4, -5.8).
    menu->Position("").Key(0, kMenuPoint).Key(3, kMenuPoint + Vector3{0.15f, 0.1f, 0}).Key(6, kMenuPoint).Smooth();
    menu->Rotation("").Key(0, kMenuAngle).Key(3, kMenuAngle + Vector3{0, 2, 0}).Key(6, kMenuAngle).Smooth();
    auto move = std::make_shared<mz::AnimationClip>("Camera/MoveRun", mz::WrapMode::kOnce);
    // The move starts at the menu pose and reaches the run pose at 1.1 seconds. The hold clip
    // below has exactly that run pose, so the change of state at the end of the move is not
    // visible; edit the shared constants, not one clip.
    move->Position("").Key(0, kMenuPoint).Key(0.5f, Vector3{1.2f, 4.6f, -7.6f}).Key(1.1f, kRunPoint).Smooth();
    move->Rotation("").Key(0, kMenuAngle).Key(0.5f, Vector3{14, -6, 0}).Key(1.1f, kRunAngle).Smooth();
    auto hold = std::make_shared<mz::AnimationClip>("Camera/MenuRun", mz::WrapMode::kLoop);
    hold->Position("").Key(0, kRunPoint);
    hold->Rotation("").Key(0, kRunAngle);
    auto c = std::make_shared<mz::AnimatorController>("CameraMain");
    c->AddState("CameraMenu", menu);
    c->AddState("CameraMoveRun", move);
    c->AddState("CameraMenuRun", hold);
    // "TriPlay" only leads out of the menu state. The move then passes to the hold state by itself
    // when its clip ends, and "TriReset" returns to the menu from whichever state is current.
    c->AddTransition("CameraMenu", "TriPlay", "CameraMoveRun", 0.1f);
    c->AddExitTransition("CameraMoveRun", "CameraMenuRun");
    c->AddTransition(std::string(mz::kAnyState), "TriReset", "CameraMenu");
    return c;
  }();
  return controller;
}

SceneObject* AddCamera(mz::Scene& scene) {
  SceneObject* o = scene.CreateObject("Main Camera");
  o->SetTag("MainCamera");
  // The same pose as the first key of the menu clip, so the camera already stands right before the
  // animator has moved it.
  o->transform().SetPosition(kMenuPoint);
  o->transform().SetEulerAngles(kMenuAngle);
  auto* cam = o->AddComponent<mz::Camera>();
  cam->fieldOfView = 62;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 400;
  o->AddComponent<mz::AudioListener>();
  auto* animator = o->AddComponent<mz::Animator>();
  animator->SetController(CameraMoves());
  auto* follow = o->AddComponent<CameraController>();
  follow->timeFollow = 0.12f;
  // The follow origin is the pose in which the menu-to-run move ends. If the two differed, the
  // camera's animated end and its follow position would no longer agree.
  follow->originPoint = kRunPoint;
  follow->originAngle = kRunAngle;
  return o;
}

// ---- the cracked glass -------------------------------------------------------------------------------

/// Cracks radiating from a point of impact, with broken rings around it, on a clear picture.
std::shared_ptr<mz::Sprite> CrackedGlassSprite() {
  const int w = 480, h = 800;
  // All zeros means fully transparent, so pixels that no crack touches stay clear.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
  auto plot = [&](float x, float y, float alpha) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    // Rays may run past the edge of the picture; dropping those points here lets the drawing code
    // below do without any clipping of its own.
    if (ix < 0 || iy < 0 || ix >= w || iy >= h) return;
    uint8_t* p = &px[(static_cast<size_t>(iy) * w + ix) * 4];
    p[0] = p[1] = p[2] = 255;
    // Alpha adds up where strokes overlap and stops at 255. Two soft dots of 0.35 on one pixel
    // give 89 and then 178.
    p[3] = static_cast<uint8_t>(std::min(255.0f, p[3] + alpha * 255.0f));
  };
  auto line = [&](float x0, float y0, float x1, float y1, float width, float alpha) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    // The extra step keeps the divisor above zero for a line of no length, and keeps samples less
    // than a pixel apart, so the line has no gaps: a length of 100 gives 101 steps.
    const int steps = static_cast<int>(len) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      // Width 0 stamps a single dot; width 1 stamps a 3 by 3 block with a full centre and eight
      // softer neighbours.
      for (float dx = -width; dx <= width; dx += 1)
        for (float dy = -width; dy <= width; dy += 1) plot(x + dx, y + dy, alpha * (dx == 0 && dy == 0 ? 1.0f : 0.35f));
    }
  };
  // The seed is fixed, so the glass cracks the same way on each call. Every roll advances it, so
  // adding or removing one changes all that is drawn afterwards.
  uint32_t seed = 20240611;
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves a 24-bit number, which a float holds exactly; the result is
    // at least 0 and always below 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  // The point of impact lies off centre, at about (268.8, 336) in the 480 by 800 picture.
  const float cx = w * 0.56f, cy = h * 0.42f;
  const int rays = 15;
  std::vector<std::vector<std::pair<float, float>>> paths;
  for (int r = 0; r < rays; ++r) {
    // Each ray owns a sector of 24 degrees and starts at most 14.4 degrees into it, so the
    // starting angles of neighbours are at least 9.6 degrees apart.
    float a = (static_cast<float>(r) + rnd() * 0.6f) * 6.2831853f / rays;
    float x = cx, y = cy;
    // The impact point is entry 0, so after the nine steps a path holds ten points and entry n is
    // the end of step n. The rings below rely on this.
    std::vector<std::pair<float, float>> path{{x, y}};
    for (int s = 0; s < 9; ++s) {
      const float step = 30 + rnd() * 70;
      // The heading drifts by up to 0.25 radians either way per step and keeps the drift, so a ray
      // bends instead of zigzagging around its first direction.
      a += (rnd() - 0.5f) * 0.5f;
      const float nx = x + std::cos(a) * step, ny = y + std::sin(a) * step;
      // The three segments nearest the impact are thick, the other six thin.
      line(x, y, nx, ny, s < 3 ? 1.0f : 0.0f, 0.95f);
      // Short side cracks.
      if (rnd() < 0.45f) {
        // The side crack leaves the ray by 0.6 to 1.2 radians, to the left or the right with equal
        // chance.
        const float b = a + (rnd() < 0.5f ? 1 : -1) * (0.6f + rnd() * 0.6f);
        line(nx, ny, nx + std::cos(b) * (15 + rnd() * 40), ny + std::sin(b) * (15 + rnd() * 40), 0, 0.75f);
      }
      x = nx;
      y = ny;
      path.push_back({x, y});
    }
    paths.push_back(path);
  }
  // Broken rings joining neighbouring rays.
  for (int ring = 1; ring <= 4; ++ring)
    for (int r = 0; r < rays; ++r) {
      // About three in ten joints are left out, which is what breaks the rings.
      if (rnd() < 0.3f) continue;
      const auto& a = paths[static_cast<size_t>(r)];
      // The modulo closes the circle: ray 14 is joined to ray 0.
      const auto& b = paths[static_cast<size_t>((r + 1) % rays)];
      // Ring 2 joins the ends of each ray's second step. Since steps vary from 30 to 100 pixels,
      // the rings come out uneven. The clamp matters only if there are more rings than steps.
      const size_t i = std::min<size_t>(static_cast<size_t>(ring), a.size() - 1);
      line(a[i].first, a[i].second, b[i].first, b[i].second, ring == 1 ? 1.0f : 0.0f, 0.7f);
    }
  // The shattered heart of the impact.
  for (int i = 0; i < 900; ++i) {
    // Multiplying two rolls crowds the dots towards the centre: two rolls of 0.5 give a distance
    // of 9.5 pixels, where a single one would give 19.
    const float a = rnd() * 6.2831853f, d = rnd() * rnd() * 38;
    plot(cx + std::cos(a) * d, cy + std::sin(a) * d, 0.5f);
  }
  auto tex = mz::UiTexture::FromRgba(w, h, px.data());
  return mz::Sprite::Whole(tex);
}

SceneObject* AddCrackGlassPanel(mz::Scene& scene) {
  mz::Canvas* canvas = mz::UiFactory::CreateCanvas(scene, "CanvasCrackGlass", 40);
  mz::Image* image = mz::UiFactory::CreateImage("PanelCrackGlass", &canvas->gameObject()->transform(),
                                                CrackedGlassSprite(), Color{1, 1, 1, 0.92f});
  if (auto* rect = image->gameObject()->GetComponent<mz::RectTransform>()) rect->Stretch();
  // The panel covers the whole canvas, so it must not catch touches meant for what lies beneath
  // it.
  image->raycastTarget = false;
  image->gameObject()->SetActive(false);
  // The image's object is returned, not the canvas. It is the one switched off here, so activating
  // it is what shows the glass.
  return image->gameObject();
}

// ---- the characters ----------------------------------------------------------------------------------

void AssignHeroClips(HeroController& h) {
  // Plain field-by-field copy: a clip added to the hero needs a line here too, or its field stays
  // as the template left it. The clip for taking the bag is set in AddBagModels instead.
  const block_figure::HeroClips& c = block_figure::GetHeroClips();
  h.aniIdleMenu = c.aniIdleMenu;
  h.aniOhNoMenu = c.aniOhNoMenu;
  h.aniRunNormal = c.aniRunNormal;
  h.aniRunSneaker = c.aniRunSneaker;
  h.aniRunMagnet = c.aniRunMagnet;
  h.aniRunSneakerMagnet = c.aniRunSneakerMagnet;
  h.aniLeftNormal = c.aniLeftNormal;
  h.aniRightNormal = c.aniRightNormal;
  h.aniLeftMagnet = c.aniLeftMagnet;
  h.aniRightMagnet = c.aniRightMagnet;
  h.aniJumpNormal = c.aniJumpNormal;
  h.aniJumpPower = c.aniJumpPower;
  h.aniJumpMagnet = c.aniJumpMagnet;
  h.aniJumpMagnetPower = c.aniJumpMagnetPower;
  h.aniFallNormal = c.aniFallNormal;
  h.aniFallMagnet = c.aniFallMagnet;
  h.aniDownNormal = c.aniDownNormal;
  h.aniDownMagnet = c.aniDownMagnet;
  h.aniStumble = c.aniStumble;
  h.aniSideLeft = c.aniSideLeft;
  h.aniSideRight = c.aniSideRight;
  h.aniDieFront = c.aniDieFront;
  h.aniDieBack = c.aniDieBack;
  h.aniDieBackScene = c.aniDieBackScene;
  h.aniDieCatch = c.aniDieCatch;
  h.aniRunRocket = c.aniRunRocket;
  h.aniRunRocketMagnet = c.aniRunRocketMagnet;
  h.aniRunCable = c.aniRunCable;
  h.aniRunCableMagnet = c.aniRunCableMagnet;
  h.aniRunJetBall = c.aniRunJetBall;
  h.aniRunJetBallMagnet = c.aniRunJetBallMagnet;
  h.aniRunJumper = c.aniRunJumper;
  h.aniFallRocket = c.aniFallRocket;
  h.aniFallCable = c.aniFallCable;
  h.aniFallJetBall = c.aniFallJetBall;
  h.aniFallJumper = c.aniFallJumper;
}

// The bag handed over is held in the right hand; once taken it hangs at the left hip.
void AddBagModels(HeroController& hero, SceneObject* figure) {
  // Only what the template left empty is filled in here, so a clip or bag model already set on the
  // hero is kept.
  if (!hero.aniTakeBagFree) hero.aniTakeBagFree = bagcontent::TakeBagClip();
  if (!hero.myBagTake) {
    // The path has to match the bone names of the built figure. If the bone is not found, the bag
    // hangs on the figure itself, with the same offset.
    SceneObject* hand = figure->GetChild("Hips/Spine/ArmR/ForeArmR");
    SceneObject* bag = bagcontent::BuildBagModel(hand ? &hand->transform() : &figure->transform(), "BagTake");
    bag->transform().SetLocalPosition({0.1f, -0.6f, 0.05f});
    bag->SetActive(false);
    hero.myBagTake = bag;
  }
  if (!hero.myBagUse) {
    SceneObject* hips = figure->GetChild("Hips");
    SceneObject* bag = bagcontent::BuildBagModel(hips ? &hips->transform() : &figure->transform(), "BagUse");
    bag->transform().SetLocalPosition({-0.42f, -0.05f, 0});
    bag->transform().SetLocalEulerAngles({0, 90, 0});
    bag->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    bag->SetActive(false);
    hero.myBagUse = bag;
  }
}

// Ends the process, so the code after a call to it can count on the part being there.
[[noreturn]] void BrokenTemplate(const std::string& error) {
  std::fprintf(stderr, "mizzletrek: the built-in runner content is broken: %s\n", error.c_str());
  std::abort();
}

/// The `T` (named `typeName`) on the root of content/runner/`file`, loaded into `scene`. Null, with
/// `error`, when the file does not load or its root has no `T`.
template <class T>
T* LoadTemplate(mz::Scene& scene, const std::string& file, const char* typeName, std::string* error) {
  mz::PrefabLoad load = mz::LoadPrefabFile(RunnerContentDir() + "/" + file, scene);
  T* t = load.root ? load.root->GetComponent<T>() : nullptr;
  // Two failures are told apart: a file that did not load passes on the loader's message, while a
  // root without the component is reported by file and type name. On success `error` is left as it
  // was.
  if (!t && error) *error = load.root ? file + ": no " + typeName : load.error;
  return t;
}

}  // namespace

HeroController* CreateHero(mz::Scene& scene, std::string* error) {
  HeroController* hero = LoadTemplate<HeroController>(scene, "hero_001.json", "HeroController", error);
  if (!hero) return nullptr;
  // The figure hangs under its own object, the one that plays the clips, so it can be drawn apart
  // from the body (stopped against the face of what the runner crashed into).
  SceneObject* figure = hero->myAnimation ? hero->myAnimation->gameObject() : hero->gameObject();
  // Comes before the stars and the bags, which are attached to the bones built here.
  block_figure::BuildFigure(figure, block_figure::HeroStyle());
  if (SceneObject* head = figure->GetChild("Hips/Spine/Head")) {
    AddStunnedStars(head);
    hero->effectStunned = head->GetChild("EffectStunned");
  }
  hero->effectCrash = AddCrashBurst(scene);
  AssignHeroClips(*hero);
  AddBagModels(*hero, figure);
  if (auto* animation = hero->myAnimation.Get()) {
    // Has to follow AssignHeroClips, which sets the idle clip played here. A hero without an
    // animation is still returned, only not posed.
    animation->Play(hero->aniIdleMenu, {.wrapMode = mz::WrapMode::kLoop});
    animation->Sample();
  }
  return hero;
}

EnemyController* CreateEnemy(mz::Scene& scene, std::string* error) {
  EnemyController* enemy = LoadTemplate<EnemyController>(scene, "enemy_left.json", "EnemyController", error);
  if (!enemy) return nullptr;
  SceneObject* root = enemy->gameObject();
  // Unlike the hero's, the chaser's figure is built directly on the template's root.
  block_figure::BuildFigure(root, block_figure::ChaserStyle());
  const block_figure::ChaserClips& c = block_figure::GetChaserClips();
  enemy->aniRun = c.aniRun;
  enemy->aniJump = c.aniJump;
  enemy->aniFall = c.aniFall;
  enemy->aniStan = c.aniStan;
  enemy->aniAttack = c.aniAttack;
  enemy->aniIdleStart = c.aniIdleStart;
  enemy->aniRunStart = c.aniRunStart;
  // An animation set by the template wins; otherwise the one on the root is used. Both this and
  // the clips are set before CallAniMenu starts the idle.
  if (!enemy->aniEnemy) enemy->aniEnemy = root->GetComponent<mz::Animation>();
  enemy->CallAniMenu(enemy->aniIdleStart, 1);
  return enemy;
}

RunnerParts AddRunnerToScene(mz::Scene& scene) {
  RunnerParts parts;
  // A scene that already has a main light keeps it; the sun is added only where there is none.
  if (!mz::Light::Main()) {
    SceneObject* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles({48, -32, 0});
    sun->AddComponent<mz::Light>()->intensity = 1.05f;
  }
  parts.camera = AddCamera(scene);

  std::string error;
  parts.hero = CreateHero(scene, &error);
  if (!parts.hero) BrokenTemplate(error);
  parts.enemy = CreateEnemy(scene, &error);
  if (!parts.enemy) BrokenTemplate(error);
  // These links can only be made once all three parts exist. Hero and chaser point at each other.
  parts.hero->cameraController = parts.camera->GetComponent<CameraController>();
  parts.hero->enemyController = parts.enemy;
  parts.enemy->myHero = parts.hero;
  // The far distance is read from the chaser itself, so this has to wait until its template is
  // loaded.
  parts.enemy->transform()->SetPosition({0, 0, parts.enemy->pointZFar});
  parts.enemy->HideMesh();

  scene.CreateObject("SwipeControl")->AddComponent<SwipeControl>();
  parts.panelCrackGlass = AddCrackGlassPanel(scene);

  // In the menu the runner faces the camera; the start of a run turns it to the track.
  parts.hero->transform()->SetEulerAngles({0, 180, 0});
  // These are shared by the whole game: adding a runner again replaces the earlier hero and panel.
  Modules::mainCharacter = parts.hero->gameObject();
  Modules::panelCrackGlass = parts.panelCrackGlass;
  // The hero is looked up at each call, not captured, so the callback holds no pointer to this
  // particular hero. With no main hero it answers 0.
  TerrainController::getGroundNear = [] {
    HeroController* h = HeroController::MainHero();
    return h ? h->GetGroundNear() : 0.0f;
  };
  return parts;
}
