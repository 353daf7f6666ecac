// The timed power-ups on the runner: the magnet it wears, the double coins, the multiplier; how
// each starts (picked up, or restarted by a second pick-up) and how each ends when its timer
// panel runs out. The worn models are children of the runner's figure, found by name.
#include <string>

#include "engine/audio/sound_effects.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/objects/magnet_controller.h"
#include "game/runner/bag_content.h"
#include "game/runner/hero_controller.h"
#include "game/runner/item_sounds.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"
#include "game/objects/item_add_hero.h"

using mz::SceneObject;
using mz::Vector3;

namespace {

// Icons of the timer panel, by kind.
constexpr int kIconSneaker = 1, kIconMagnet = 2, kIconXPoint = 4, kIconDoubleCoin = 7;

void Box(SceneObject* parent, const char* name, Vector3 at, Vector3 size, mz::Color color) {
  SceneObject* o = parent->scene()->CreateObject(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<mz::MeshRenderer>();
  mz::MeshRecipe recipe;
  recipe.shape = mz::Primitive::kChamferBox;
  recipe.size = size;
  recipe.bevel = 0.03f;
  r->SetMesh(recipe);
  r->SetColor(color);
}

}  // namespace

// ---- worn models --------------------------------------------------------------------------------

SceneObject* HeroController::GetModelUseItem(const std::string& nameItem) {
  return Modules::GetModelUseItem(transform(), nameItem);
}

void HeroController::RemoveModelUseItem(const std::string& nameItem) {
  Modules::RemoveModelUseItem(transform(), nameItem);
}

const ItemAddHero* HeroController::MagnetTemplate() {
  // A horseshoe magnet held out in the right hand, poles forward; the magnet's pull starts at it.
  // Built once per scene, inactive, and copied onto the runner for each pick-up.
  if (magnetTemplate_) return magnetTemplate_.Get();
  SceneObject* magnet = gameObject()->scene()->CreateObject("ItemMagnet");
  magnet->SetActive(false);
  const mz::Color red = mz::Color::Hex(0xE63946), steel = mz::Color::Hex(0xDDE3EA);
  Box(magnet, "Bend", {0, 0, -0.14f}, {0.5f, 0.14f, 0.14f}, red);
  Box(magnet, "PoleL", {-0.18f, 0, 0.05f}, {0.14f, 0.14f, 0.3f}, red);
  Box(magnet, "PoleR", {0.18f, 0, 0.05f}, {0.14f, 0.14f, 0.3f}, red);
  Box(magnet, "TipL", {-0.18f, 0, 0.25f}, {0.15f, 0.15f, 0.1f}, steel);
  Box(magnet, "TipR", {0.18f, 0, 0.25f}, {0.15f, 0.15f, 0.1f}, steel);
  auto* fit = magnet->AddComponent<ItemAddHero>();
  // Big enough to read from behind the runner; the broad body holds it a little further out.
  fit->setupItem = {{"001", "ForeArmR", {0, -0.55f, 0.18f}, {}, {1.6f, 1.6f, 1.6f}},
                    {"002", "ForeArmR", {0.06f, -0.55f, 0.2f}, {}, {1.7f, 1.7f, 1.7f}}};
  magnetTemplate_ = fit;
  return fit;
}

SceneObject* HeroController::AttachMagnetModel() {
  SceneObject* magnet = Modules::SetModelUseItem(transform(), codeBody, MagnetTemplate(), "Magnet");
  if (magnet) AddMagnet(magnet, TypeMagnet::magnet);
  return magnet;
}

// ---- the magnet ----------------------------------------------------------------------------------

void HeroController::TakeMagnet() {
  if (!GetModelUseItem("Magnet")) AttachMagnetModel();
  Modules::useMagnet = true;
  if (RunnerHooks::setPanelShowItem) RunnerHooks::setPanelShowItem(TypeItems::magnet, kIconMagnet);
  SetAniAddMagnet();
  PlayItemSting(TypeItems::magnet);
}

void HeroController::SetAniAddMagnet() {
  switch (typeAniRun) {
    case TypeAniRun::runNormal: typeAniRun = TypeAniRun::runMagnet; break;
    case TypeAniRun::runSkis: typeAniRun = TypeAniRun::runSkisMagnet; break;
    case TypeAniRun::runRocket: typeAniRun = TypeAniRun::runRocketMagnet; break;
    case TypeAniRun::runCable: typeAniRun = TypeAniRun::runCableMagnet; break;
    case TypeAniRun::runJetBall: typeAniRun = TypeAniRun::runJetBallMagnet; break;
    default: return;
  }
  PlayRunClipIfRunning();
}

void HeroController::SetAniRemoveMagnet() {
  switch (typeAniRun) {
    case TypeAniRun::runMagnet: typeAniRun = TypeAniRun::runNormal; break;
    case TypeAniRun::runSkisMagnet: typeAniRun = TypeAniRun::runSkis; break;
    case TypeAniRun::runRocketMagnet: typeAniRun = TypeAniRun::runRocket; break;
    case TypeAniRun::runCableMagnet: typeAniRun = TypeAniRun::runCable; break;
    case TypeAniRun::runJetBallMagnet: typeAniRun = TypeAniRun::runJetBall; break;
    default: return;
  }
  PlayRunClipIfRunning();
}

void HeroController::PlayRunClipIfRunning() {
  // In the air on a flight the flight's clip changes at once (there is no return to running there).
  if (FlightItem() && typeAniRun >= TypeAniRun::runRocket && typeAniRun <= TypeAniRun::runJumper) {
    SetReturnRunBasic(false);
    return;
  }
  // In a jump, a roll or a stumble the new mode's clip comes with the return to running.
  if (statusHero != StatusHero::run || !IsFinishJump() || isDown || stumbleSlow) return;
  if (mesAniRunNow < TypeAniRun::runNormal || mesAniRunNow > TypeAniRun::runJumper) return;
  SetReturnRunBasic(false);
}

void HeroController::RemoveMagnetItem(bool setAni) {
  Modules::useMagnet = false;
  RemoveModelUseItem("Magnet");
  if (setAni) SetAniRemoveMagnet();
}

// ---- the jump shoes ------------------------------------------------------------------------------

void HeroController::TakeSneaker() {
  if (!Modules::usePower) {
    WearModel("ShoeLeft");
    WearModel("ShoeRight");
    Modules::usePower = true;
    // The sneaker clips come in with the next running clip of a plain or magnet run.
    if (typeAniRun == TypeAniRun::runNormal || typeAniRun == TypeAniRun::runMagnet) PlayRunClipIfRunning();
  }
  Modules::usePower = true;
  if (RunnerHooks::setPanelShowItem) RunnerHooks::setPanelShowItem(TypeItems::sneaker, kIconSneaker);
  PlayItemSting(TypeItems::sneaker);
}

void HeroController::RemovePowerItem() {
  Modules::usePower = false;
  RemoveModelUseItem("ShoeLeft");
  RemoveModelUseItem("ShoeRight");
  if (Modules::useBonus || Modules::useTemple || !doneJumpHero) return;
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
    case TypeAniRun::runMagnet:
    case TypeAniRun::runSkis:
    case TypeAniRun::runSkisMagnet:
      PlayRunClipIfRunning();
      break;
    default:
      break;
  }
}

// ---- the multiplier ------------------------------------------------------------------------------

void HeroController::TakeXPoint() {
  const int m = Modules::GetXScoreNow();
  Modules::xPointPlayer += m;
  Modules::ShowPanelEffectAddPoint(m, {0, 0, 0}, Modules::containEffectAddPoint.Get(), 0.3f);
  CancelInvoke(&HeroController::UpdateXPoint);
  Invoke(&HeroController::UpdateXPoint, 0.3f);
  Modules::useXPoint = true;
  if (RunnerHooks::setPanelShowItem) RunnerHooks::setPanelShowItem(TypeItems::xpoint, kIconXPoint);
  PlayItemSting(TypeItems::xpoint);
}

void HeroController::UpdateXPoint() { Modules::UpdateXPointText(); }

void HeroController::RemoveXPointItem() {
  if (Modules::useXPoint) {
    Modules::xPointPlayer = Modules::countScoreUse + Modules::xPointSecretBox;
    Modules::UpdateXPointText();
  }
  Modules::useXPoint = false;
}

void HeroController::RemoveXPointSecretBox() {
  // The box's bonus comes off again, unless that would leave no multiplier at all.
  const int n = Modules::xPointPlayer - Modules::xPointSecretBox;
  if (n <= 0) return;
  Modules::xPointPlayer = n;
  Modules::xPointSecretBox = 0;
  Modules::UpdateXPointText();
}

// ---- double coins --------------------------------------------------------------------------------

void HeroController::UseDoubleCoin() {
  Modules::useDouble = true;
  if (RunnerHooks::setPanelShowItem) RunnerHooks::setPanelShowItem(TypeItems::doubleCoin, kIconDoubleCoin);
  PlayItemSting(TypeItems::doubleCoin);
  if (mz::Camera* cam = mz::Camera::main())
    if (Modules::audioDiamondFrenzy) Modules::PlayAudioClipLoop(Modules::audioDiamondFrenzy, cam->gameObject(), true, false);
}

void HeroController::RemoveDoubleCoinItem(bool setAudio) {
  Modules::useDouble = false;
  if (!setAudio) return;
  mz::Camera* cam = mz::Camera::main();
  if (!cam) return;
  // Back to the run's music: a delivery's own tune while a bag is carried.
  Modules::AudioClipRef music = Modules::audioBackgrond;
  if (useBag)
    if (const Modules::AudioClipList& tunes = bagcontent::DeliveryTunes(); !tunes.empty())
      music = tunes[static_cast<size_t>(mz::Random::Range(0, static_cast<int>(tunes.size())))];
  Modules::PlayAudioClipLoop(music, cam->gameObject(), true, false);
}
