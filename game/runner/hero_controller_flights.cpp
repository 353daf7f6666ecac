// The runner in the air on an item: the jetpack, the hoverbike and the jet ball (timed flights high
// above the lanes) and the trampoline (one high bounce). A flight holds its height while its timer
// panel shows; when the panel is gone the runner falls and the flight's ending runs. Only one flight
// is ever on: starting one ends the others without their fall.
//
// World speed while in the air: a flight doubles it (speedAddMoreUse = speedAddUseRocket); the
// trampoline sets the base speed to a fixed 1.2 and keeps the speed it replaced in oldSpeedRun, which
// comes back when the bounce ends, or before the doubling when a flight starts from the bounce.
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/objects/item_add_hero.h"
#include "game/runner/hero_controller.h"
#include "game/runner/item_sounds.h"
#include "game/runner/runner_hooks.h"
#include "game/runner/worn_item_models.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

using mz::SceneObject;
using mz::Vector3;

namespace {

// Icons of the timer panel, by kind.
constexpr int kIconJetpack = 3, kIconHoverbike = 5, kIconJetBall = 6;
constexpr float kTrampolineSpeed = 1.2f;

struct Flight {
  TypeItems kind;
  bool* flag;
  const char* model;
};

const Flight kFlights[] = {{TypeItems::jetpack, &Modules::useRocket, "Rocket"},
                           {TypeItems::hoverbike, &Modules::useCable, "Cable"},
                           {TypeItems::jetball, &Modules::useJetBall, "JetBall"}};

}  // namespace

// ---- models and particles -----------------------------------------------------------------------

SceneObject* HeroController::WearModel(const std::string& name) {
  if (SceneObject* on = GetModelUseItem(name)) return on;
  const ItemAddHero* fit = name == "Rocket" && myJetpack ? myJetpack.Get() : nullptr;
  if (!fit) fit = WornItemTemplate(gameObject()->scene(), name);
  return Modules::SetModelUseItem(transform(), codeBody, fit, name);
}

SceneObject* HeroController::SpeedParticles() {
  if (SceneObject* made = Modules::parSpeedFly.Get()) return made;
  HeroController* hero = MainHero();
  if (!hero) return nullptr;
  // White streaks rushing past from far ahead, around the runner: made once, on the runner.
  SceneObject* o = hero->gameObject()->scene()->CreateObject("ParSpeedFly", hero->transform());
  o->transform().SetLocalPosition({0, 2, 28});
  o->transform().SetLocalEulerAngles({-90, 0, 0});
  auto* p = o->AddComponent<mz::ParticleSystem>();
  p->playOnAwake = false;
  p->looping = true;
  p->rateOverTime = 60;
  p->lifetime = {0.4f, 0.6f};
  p->startSpeed = {55, 70};
  p->startSize = {0.08f, 0.16f};
  p->endSize = 0.6f;
  p->startColor = mz::Color(1, 1, 1, 0.8f);
  p->endColor = mz::Color(0.7f, 0.9f, 1, 0);
  p->shape = mz::ParticleShape::kCone;
  p->shapeAngle = 4;
  p->shapeRadius = 5;
  p->additive = true;
  Modules::parSpeedFly = o;
  return o;
}

// ---- start ------------------------------------------------------------------------------------------

void HeroController::StartFlight(TypeItems kind, float pointXItems) {
  SetLaneFollowItem(pointXItems);
  Modules::distanceEnemy = 2;
  switch (kind) {
    case TypeItems::jetpack:
      WearModel("Rocket");
      Modules::speedPercentJetpack = speedPercentJetpackHero;
      Modules::useRocket = true;
      if (RunnerHooks::setPanelShowItem) RunnerHooks::setPanelShowItem(kind, kIconJetpack);
      SetAniAddRocket();
      break;
    case TypeItems::hoverbike:
      WearModel("Cable");
      Modules::useCable = true;
      if (RunnerHooks::setPanelShowItem) RunnerHooks::setPanelShowItem(kind, kIconHoverbike);
      SetAniAddCable();
      break;
    default:
      WearModel("JetBall");
      Modules::useJetBall = true;
      if (RunnerHooks::setPanelShowItem) RunnerHooks::setPanelShowItem(TypeItems::jetball, kIconJetBall);
      SetAniAddJetBall();
      break;
  }
  // The other flights are gone (SetAniAdd...), so the climb is this flight's.
  CreateEffectItemFly(1);
  JumpHero(false);
  PlayFlightLoop(gameObject(), kind);
  if (RunnerHooks::hideFlyCam) RunnerHooks::hideFlyCam();
}

void HeroController::TakeTrampoline(float pointXItems) {
  SetLaneFollowItem(pointXItems);
  Modules::distanceEnemy = 2;
  SetAniAddJumper();
  Modules::useJumper = true;
  CreateEffectItemFly(-kTrampolineSpeed);
  JumpHero(false);
  if (RunnerHooks::hideFlyCam) RunnerHooks::hideFlyCam();
}

void HeroController::CreateEffectItemFly(float speedMore) {
  if (speedMore >= 0) {
    TerrainController::SetFlightMultiplier(Modules::speedAddUseRocket * speedMore);
    if (oldSpeedRun != -1) {
      TerrainController::SetItemBaseSpeed(oldSpeedRun);
      oldSpeedRun = -1;
    }
  } else {
    TerrainController::SetFlightMultiplier(1);
    oldSpeedRun = Modules::speedGame;
    TerrainController::SetItemBaseSpeed(std::fabs(speedMore));
  }
  if (SceneObject* speed = SpeedParticles())
    if (auto* p = speed->GetComponent<mz::ParticleSystem>(); p && !p->isEmitting()) p->Play();
  // A wider body collects a wider strip of coins.
  if (SceneObject* col = myCollider.Get()) {
    const Vector3 s = col->transform().localScale();
    col->transform().SetLocalScale({2 * originScaleX, s.y, s.z});
  }
}

void HeroController::RemoveEffectItemFly() {
  TerrainController::SetFlightMultiplier(1);
  if (oldSpeedRun != -1) {
    TerrainController::SetItemBaseSpeed(oldSpeedRun);
    oldSpeedRun = -1;
    Modules::UpdateSpeedScoreBooster();
  }
  SetStopEffectQuick();
  if (SceneObject* col = myCollider.Get()) {
    const Vector3 s = col->transform().localScale();
    col->transform().SetLocalScale({originScaleX, s.y, s.z});
  }
  // A carried bag shows again (not while it is still in the hand of the hand-over clip).
  if (useBag && !takeBag)
    if (SceneObject* bag = myBagUse.Get()) bag->SetActive(true);
}

void HeroController::SetStopEffectQuick() {
  if (Modules::speedBoatUp != 0 || Modules::speedBuleArrow != 0 || FlightItem()) return;
  if (SceneObject* speed = Modules::parSpeedFly.Get())
    if (auto* p = speed->GetComponent<mz::ParticleSystem>()) p->Stop();
}

// ---- running modes ------------------------------------------------------------------------------

void HeroController::ExcludeOtherFlights(TypeItems keep) {
  for (const Flight& f : kFlights) {
    if (f.kind == keep) continue;
    if (RunnerHooks::dropItemPanel) RunnerHooks::dropItemPanel(f.kind);
    *f.flag = false;
    RemoveModelUseItem(f.model);
  }
  if (keep != TypeItems::jetpack) Modules::speedPercentJetpack = 0;
  if (keep != TypeItems::trampoline) Modules::useJumper = false;
  // A boat ride ends; a board is put away until the flight is over.
  if (Modules::useBoat) {
    if (RunnerHooks::removeSkisItem) RunnerHooks::removeSkisItem(*this, false, true);
  } else if (SceneObject* board = GetModelUseItem("Skis"); board && board->activeSelf()) {
    board->SetActive(false);
    skisHide = board;
  }
}

void HeroController::SetAniAddRocket() {
  ExcludeOtherFlights(TypeItems::jetpack);
  typeAniRun = Modules::useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket;
  SetReturnRunBasic(false);
}

void HeroController::SetAniAddCable() {
  ExcludeOtherFlights(TypeItems::hoverbike);
  typeAniRun = Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable;
  SetReturnRunBasic(false);
}

void HeroController::SetAniAddJetBall() {
  ExcludeOtherFlights(TypeItems::jetball);
  typeAniRun = Modules::useMagnet ? TypeAniRun::runJetBallMagnet : TypeAniRun::runJetBall;
  SetReturnRunBasic(false);
}

void HeroController::SetAniAddJumper() {
  ExcludeOtherFlights(TypeItems::trampoline);
  typeAniRun = TypeAniRun::runJumper;
  SetReturnRunBasic(false);
}

void HeroController::SetAniRemoveJumperRocketCable() {
  switch (typeAniRun) {
    case TypeAniRun::runRocket:
    case TypeAniRun::runRocketMagnet: CallAniNew(aniFallRocket, TypeAniRun::fallRocket, false, 1, 0, -1); break;
    case TypeAniRun::runJumper: CallAniNew(aniFallJumper, TypeAniRun::fallJumper, false, 1, 0, -1); break;
    case TypeAniRun::runCable:
    case TypeAniRun::runCableMagnet: CallAniNew(aniFallCable, TypeAniRun::fallCable, false, 1, 0, -1); break;
    case TypeAniRun::runJetBall:
    case TypeAniRun::runJetBallMagnet: CallAniNew(aniFallJetBall, TypeAniRun::fallJetBall, false, 1, 0, -1); break;
    default: break;
  }
  SetAniAfterFall();
}

// ---- end ----------------------------------------------------------------------------------------

namespace {

void ShowHiddenBoard(HeroController& hero) {
  SceneObject* board = hero.skisHide.Get();
  hero.skisHide = nullptr;
  if (board && Modules::useSkis) board->SetActive(true);
}

}  // namespace

void HeroController::RemoveRocketItem(bool setAni) {
  Modules::useRocket = false;
  Modules::speedPercentJetpack = 0;
  RemoveModelUseItem("Rocket");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
  ShowHiddenBoard(*this);
  PlayFlightLoop(gameObject(), TypeItems::coin);  // silence
}

void HeroController::RemoveCableItem(bool setAni) {
  Modules::useCable = false;
  RemoveModelUseItem("Cable");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
  ShowHiddenBoard(*this);
  PlayFlightLoop(gameObject(), TypeItems::coin);  // silence
}

void HeroController::RemoveJetBallItem(bool setAni) {
  Modules::useJetBall = false;
  RemoveModelUseItem("JetBall");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
  ShowHiddenBoard(*this);
  PlayFlightLoop(gameObject(), TypeItems::coin);  // silence
}

void HeroController::RemoveJumperItem(bool setAni) {
  Modules::useJumper = false;
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
  ShowHiddenBoard(*this);
  PlayFlightLoop(gameObject(), TypeItems::coin);  // silence
}

void HeroController::RemoveFlightItems() {
  if (Modules::useRocket) RemoveRocketItem(true);
  else if (Modules::useCable) RemoveCableItem(true);
  else if (Modules::useJetBall) RemoveJetBallItem(true);
  else if (Modules::useJumper) RemoveJumperItem(true);
}
