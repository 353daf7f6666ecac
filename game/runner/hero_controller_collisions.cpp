// What a contact of the runner's body means: ground, a graze, a side wall, a slowing obstacle or a
// head-on hit; the landing, the stumble and the chaser clock.
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "game/objects/barrier_information.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"
#include "game/track/terrain_controller.h"

using mz::Vector3;

namespace {

// The handle index stands in for the object, so checkEnterExitCol and oldCol can remember a
// contact without holding a reference. A null object gives 0.
int Identity(const mz::SceneObject* o) { return o ? static_cast<int>(o->handleIndex()) : 0; }

bool SideWall(const BarrierInformation* info) { return info && (info->isWallLeft || info->isWallRight); }

/// The tag of the whole obstacle a part belongs to ("" without one).
std::string ObstacleTag(const BarrierInformation* info) {
  const mz::SceneObject* parent = info ? info->parentBarrier.Get() : nullptr;
  return parent ? parent->tag() : std::string();
}

}  // namespace

// ---- contact start ---------------------------------------------------------------------------------

void HeroController::OnCollisionEnter(const mz::Collision& c) {
  // From here the contact passes through three stages: geometry picks a side, the obstacle's own
  // flags may overrule it, and the switch at the end acts on the result. Each early return leaves
  // oldCol as it was.
  mz::SceneObject* obj = c.gameObject;
  if (!obj || onlyShowMenu > 0) return;
  BarrierInformation* info = obj->GetComponent<BarrierInformation>();
  const StatusGame status = Modules::statusGame;

  // A crash that ends in the water: a splash, and the runner goes under.
  if (status == StatusGame::over && statusHero == StatusHero::fallA && obj->CompareTag("WaterSurface")) {
    const Vector3 me = transform()->position();
    // The splash height is half the scale above the centre plus a small lift, which takes the
    // surface for a shape one unit high before scaling. With position y 0 and scale y 2 the splash
    // appears at 1.1.
    const float top = obj->transform().position().y + obj->transform().lossyScale().y * 0.5f + 0.1f;
    if (mz::SceneObject* splash = Modules::parWaterDown.Get())
      mz::Instantiate(splash, Vector3{me.x, top, me.z}, mz::Quaternion::identity());
    if (shadowHero) shadowHero->SetActive(false);
    if (mz::Animation* figure = myAnimation.Get()) figure->gameObject()->SetActive(false);
    return;
  }

  // Just after a revive in the centre lane only the side walls are felt.
  if (std::lround(transform()->position().x) == 0 &&
      mz::Time::time - Modules::timeSaveMeLatest < Modules::timeSaveMeAllow && !SideWall(info))
    return;

  // Outside play and the fly scene a contact has no effect but is still remembered, so
  // OnCollisionExit can recognise the ground if play has started by the time the runner leaves it.
  if (status != StatusGame::play && status != StatusGame::flyScene) {
    checkEnterExitCol = Identity(obj);
    return;
  }

  doneJumpHero = true;
  // The pending clip mark survives in the fly scene because LandingReaction reads it there, and
  // during a wall ride, where handleJumpSkisWall is 1 or 2.
  if (status != StatusGame::flyScene && handleJumpSkisWall == 0) mesAniRunNow = TypeAniRun::none;
  typeCollider = TypeCollider::bottom;

  // ---- which side was touched
  const Vector3 objPos = obj->transform().position();
  // oldPointBefore is where the runner goes back to after a bounce, so this asks whether the
  // obstacle stands in the lane being left, with 1.5 units of tolerance either way.
  const bool nearOldLane = std::fabs(objPos.x - oldPointBefore.x) < 1.5f;
  const mz::SceneObject* parent = info ? info->parentBarrier.Get() : nullptr;
  // A runner more than 2 units below the whole obstacle's origin has hit its front, whatever the
  // contact points say. With the obstacle at y 5, a runner at 2.5 is below the limit of 3 and
  // counts as a head-on hit.
  if (info && parent && Height() < parent->transform().position().y - 2) {
    typeCollider = TypeCollider::front;
  } else if (c.contactCount() > 0) {
    Vector3 p;
    for (const mz::ContactPoint& cp : c.contacts) p = p + cp.point;
    p = p * (1.0f / static_cast<float>(c.contactCount()));
    // The averaged contact point is moved into the body's own space, where y separates a hit from
    // standing on something and the sign of x gives the side. Without a separate collider object
    // the runner's own transform is used.
    mz::SceneObject* body = myCollider.Get() ? myCollider.Get() : gameObject();
    const Vector3 local = body->transform().InverseTransformPoint(p);
    // The line between "underneath" and "against the body" is higher while isDown is set, so a
    // contact at local y -0.1 is ground then but a hit otherwise.
    const float sideLimit = isDown ? -0.05f : -0.3f;
    if (local.y >= sideLimit) {
      // A contact in the narrow middle strip is head-on, with two exceptions that count as ground:
      // an obstacle whose origin is already behind the runner, and a neverFall one in the lane
      // being left.
      if (std::fabs(local.x) <= 0.05f) {
        typeCollider = TypeCollider::front;
        if (objPos.z < transform()->position().z) {
          typeCollider = TypeCollider::bottom;
          maxHeightJump = Height() - 0.5f;
        } else if (info && info->typeBarrier == TypeBarrier::neverFall && nearOldLane) {
          typeCollider = TypeCollider::bottom;
        }
      } else {
        // Off the middle the sign of x names the side, but an obstacle in the lane being left is a
        // front hit. CheckStumbleSide may soften that to a graze further down.
        typeCollider = local.x > 0 ? TypeCollider::right : TypeCollider::left;
        if (nearOldLane) typeCollider = TypeCollider::front;
      }
    } else {
      // A low contact is ground unless it lies more than 2.5 below the obstacle's top. For an
      // obstacle at y 2 with scale y 6 the top is 5 and the limit 2.5, so a contact at y 2 is a
      // front hit and one at y 4 is a landing. Obstacles marked neverFall skip this test.
      typeCollider = TypeCollider::bottom;
      if (info && info->typeBarrier != TypeBarrier::neverFall &&
          p.y < objPos.y + obj->transform().lossyScale().y * 0.5f - 2.5f)
        typeCollider = TypeCollider::front;
    }
    // A tilted obstacle (a ramp) beside the lane the runner came from touches its side.
    if (std::fabs(obj->transform().eulerAngles().x) > 1e-3f && !nearOldLane && std::fabs(local.x) > 0.05f)
      typeCollider = local.x > 0 ? TypeCollider::right : TypeCollider::left;
    // This call can change typeCollider from front to bottom, so it has to come before the
    // obstacle's flags are applied. Side walls are left out because they get their side from those
    // flags.
    if (typeCollider == TypeCollider::front && !SideWall(info)) CheckStumbleSide(p.x, objPos.x);
  }

  // ---- what the obstacle itself says
  bool changed = false;
  bool resetLane = false;
  if (info) {
    const TypeCollider before = typeCollider;
    // A slowing obstacle wins over the geometry and over the wall flags below, since those apply
    // only to front, bottom or alwaysFall.
    if (info->typeBarrier == TypeBarrier::slowSpeed) typeCollider = TypeCollider::slower;
    if (info->typeBarrier == TypeBarrier::alwaysFall) {
      typeCollider = TypeCollider::front;
      resetLane = true;
    }
    // A wall never counts as ground or as a head-on hit: its flag turns both into a side contact.
    // That includes an alwaysFall wall, which therefore ends up in SideReaction.
    if (typeCollider == TypeCollider::front || typeCollider == TypeCollider::bottom ||
        info->typeBarrier == TypeBarrier::alwaysFall) {
      if (info->isWallLeft) typeCollider = TypeCollider::left;
      else if (info->isWallRight) typeCollider = TypeCollider::right;
    }
    changed = typeCollider != before;
  }
  // Only something the runner stands on is remembered here, so that leaving a wall or a slowing
  // obstacle is not taken for walking off an edge.
  if ((!info || !changed) && typeCollider == TypeCollider::bottom) checkEnterExitCol = Identity(obj);

  // With a flight item active the contact has no further effect, though the jump and ground state
  // above has already been updated.
  if (FlightItem()) return;

  const bool side = typeCollider == TypeCollider::left || typeCollider == TypeCollider::right;
  // The boat follows the surface: touching water without one calls it, and touching dry terrain
  // with one takes it away. Side contacts are excluded, so brushing a bank changes nothing.
  if (obj->layer() == mz::physics_layers::kTerrain && !side) {
    const bool water = obj->CompareTag("WaterSurface");
    if (status != StatusGame::flyScene && water && !Modules::useBoat) {
      if (RunnerHooks::callBoats) RunnerHooks::callBoats(*this);
    } else if (Modules::useBoat && !water) {
      if (RunnerHooks::removeSkisItem) RunnerHooks::removeSkisItem(*this, true, true);
    }
  }

  switch (typeCollider) {
    case TypeCollider::bottom:
      // Ground contact counts as a landing only after a fall. Passing from one piece of ground to
      // the next while running does nothing here.
      if (checkFalling) LandingReaction(c, info);
      break;
    case TypeCollider::left:
    case TypeCollider::right:
      SideReaction(c, info, typeCollider == TypeCollider::left);
      break;
    case TypeCollider::front:
      // The board takes the hit in place of the runner. On foot, a front contact with an object
      // that has no BarrierInformation causes no crash.
      if (OnHoverboard()) {
        RebornSkis(resetLane);
      } else if (info) {
        Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
        ColliderWithBarrier(info->typeFalling, &c);
      }
      break;
    case TypeCollider::slower:
      if (!Modules::useBoat && !OnHoverboard()) {
        CallAniNew(Pick(aniStumble), TypeAniRun::stumble, false, 1, 0, -1);
        stumbleSlow = true;
      }
      ColliderObjectSlowSpeed(0.5f);
      break;
    default:
      return;
  }
  // Stored last, because LandingReaction has to compare the new object with the previous one.
  oldCol = Identity(obj);
}

void HeroController::LandingReaction(const mz::Collision& c, BarrierInformation* info) {
  mz::SceneObject* obj = c.gameObject;
  if (Modules::statusGame == StatusGame::flyScene) {
    if (mesAniRunNow == TypeAniRun::balloonDriver || mesAniRunNow == TypeAniRun::flyCamSway) {
      HandleOnTerrain();
      if (RunnerHooks::flySceneLanding) RunnerHooks::flySceneLanding(*this, obj);
    }
  } else {
    HandleOnTerrain();
    typeRunOn = "Null";
    // Tasks and the stumble are skipped when the last handled contact was with this same object,
    // so bouncing on one barrier is not counted twice in a row.
    if (info && info->parentBarrier && Identity(obj) != oldCol) {
      const std::string tag = ObstacleTag(info);
      if (tag == "Barrier") {
        TaskData::HandleTask(23, 1, 2);
        TaskData::HandleTask(60, 1, 15);
        TaskData::HandleTask(77, 1, 25);
        typeRunOn = "Barrier";
        Modules::PlayAudioClipFree(Modules::audioCollider, false);
        // Landing on the top of a barrier trips the runner up; the world runs on.
        if (!Modules::useBoat && !OnHoverboard()) {
          CallAniNew(Pick(aniStumble), TypeAniRun::stumble, false, 1, 0, -1);
          stumbleSlow = true;
        }
      } else if (tag == "MonoTrain") {
        TaskData::HandleTask(33, 1, 10);
        TaskData::HandleTask(129, 1, 50);
        typeRunOn = "MonoTrain";
      } else if (tag == "GroundTrain") {
        TaskData::HandleTask(35, 1, 10);
        TaskData::HandleTask(129, 1, 50);
        typeRunOn = "GroundTrain";
      }
    }
    // A stumble clip that has just started, or a runner who is down, must not be overwritten by
    // the basic run clip.
    if (!isDown && !stumbleSlow) SetReturnRunBasic(false);
    AutoControlLast();
  }
  if (Modules::useBoat && RunnerHooks::boatSpray) RunnerHooks::boatSpray(*this, true);
}

void HeroController::SideReaction(const mz::Collision&, BarrierInformation* info, bool left) {
  // doneBackHero is false while a bounce is running, so this branch sees only a second side hit.
  if (!doneBackHero) {
    // A second side hit while bouncing back is a crash (a board takes it instead).
    if (OnHoverboard()) RebornSkis(info && info->typeBarrier == TypeBarrier::alwaysFall);
    else ColliderWithBarrier(TypeFalling::backScene);
    return;
  }
  if (handleJumpSkisWall != 0) return;
  if (info && info->supportSkis && OnHoverboard()) {
    JumpHero(false);
    // 1 means the left wall and 2 the right. A non-zero value makes later side contacts return
    // early, and SetDoneBackHero sets it back to 0.
    handleJumpSkisWall = left ? 1 : 2;
    // The clip depends on the ride, the side and the magnet, while the animation kind depends only
    // on the last two. A left wall with the magnet on a plain board plays aniLeftSkisWallMagnet as
    // wallLeftSkisMagnet.
    const bool boatLike = OnHoverbikeBoard() || Modules::useBoat;
    const bool magnet = Modules::useMagnet;
    Clip clip;
    if (boatLike) clip = left ? (magnet ? aniLeftCableWallMagnet : aniLeftCableWall) : (magnet ? aniRightCableWallMagnet : aniRightCableWall);
    else clip = left ? (magnet ? aniLeftSkisWallMagnet : aniLeftSkisWall) : (magnet ? aniRightSkisWallMagnet : aniRightSkisWall);
    const TypeAniRun kind = left ? (magnet ? TypeAniRun::wallLeftSkisMagnet : TypeAniRun::wallLeftSkis)
                                 : (magnet ? TypeAniRun::wallRightSkisMagnet : TypeAniRun::wallRightSkis);
    CallAniNew(clip, kind, false, 1, 0, -1);
    // This hook takes 1 for left and 0 for right, unlike the 1 and 2 kept in handleJumpSkisWall.
    if (RunnerHooks::playSparksSkis) RunnerHooks::playSparksSkis(left ? 1 : 0);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
    return;
  }
  // This can end in a catch, and ColliderWithBarrier then starts the bounce itself. doneBackHero
  // is therefore tested after the call, so that BackHero does not run twice and count its tasks
  // twice.
  ColliderObjectSlowSpeed(0);
  GetCollWhenBack();
  if (doneBackHero) {
    BackHero(1);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
  }
}

// ---- contact end -----------------------------------------------------------------------------------

void HeroController::OnCollisionExit(const mz::Collision& c) {
  if (onlyShowMenu > 0 || Modules::statusGame != StatusGame::play) return;
  mz::SceneObject* obj = c.gameObject;
  if (!obj || Identity(obj) != checkEnterExitCol) return;
  if (mesStartJump) {
    const std::string tag = ObstacleTag(obj->GetComponent<BarrierInformation>());
    if (tag == "GroundTrain" || tag == "MonoTrain") TaskData::HandleTask(15, 1, 20);
  }
  // What remains is a plain run off an edge: no lane change under way, no jump and no bounce, each
  // of which moves the runner in its own way.
  if (!doneMoveLeftRight || mesStartJump || !doneBackHero) return;
  // Walked off an edge.
  SetRigibodyNormal();
  AddForceHero(5);
  // checkFalling is what lets the next ground contact count as a landing. A small step, with
  // ground found by the 5.5 probe, keeps the run clip and skips the landing.
  if (!isDown && !CheckNearGround(5.5f)) {
    checkFalling = true;
    SetAniFalling();
    ResetCameraFollow();
  }
}

// ---- grazes and stumbles ---------------------------------------------------------------------------

void HeroController::CheckStumbleSide(float pointA, float pointB) {
  // Only an obstacle of the lane the runner is leaving, touched well off its middle, is a graze.
  if (std::fabs(pointB - oldPointBefore.x) >= 1.5f || std::fabs(pointA - pointB) <= 1.0f) return;
  if (Modules::useBoat || OnHoverboard()) {
    stumbleSide = false;  // the board or boat takes it head-on
    return;
  }
  // Turning the hit into ground contact keeps the switch in OnCollisionEnter from crashing the
  // runner. For an obstacle at x 3 in the old lane, a contact at x 1.8 is 1.2 off its middle, so
  // it is a graze and plays the left clip.
  typeCollider = TypeCollider::bottom;
  if (pointA < pointB) CallAniNew(aniSideLeft, TypeAniRun::seeSideLeft, false, 1, 0, -1);
  else CallAniNew(aniSideRight, TypeAniRun::seeSideRight, false, 1, 0, -1);
  if (effectStunned) effectStunned->SetActive(true);
  stumbleSide = true;
  ColliderObjectSlowSpeed(0);
}

void HeroController::ColliderObjectSlowSpeed(float moreSpeed) {
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES") return;
  // Each stumble brings the chaser one step closer, except in the temple or on the boat. From 2,
  // the first stumble gives 1 and slows the run; a second one before UpdateFarEnemy fires gives 0,
  // which is a catch.
  if (!Modules::useTemple && !Modules::useBoat) Modules::distanceEnemy = Modules::distanceEnemy - 1;
  if (Modules::distanceEnemy == 0) {
    if (!OnHoverboard()) {
      ColliderWithBarrier(TypeFalling::policeCatch);
    } else {
      // The board is the price of the catch.
      if (RunnerHooks::closeItemPanel) RunnerHooks::closeItemPanel(TypeItems::hoverboard);
      Modules::distanceEnemy = 2;
      statusHero = StatusHero::run;
    }
  } else if (!FlightItem()) {
    TerrainController::SlowDown(Modules::speedSlowCollider + moreSpeed);
    // Cancelling first makes a new stumble restart the wait. Otherwise several pending calls would
    // each move the chaser back a step.
    CancelInvoke(&HeroController::UpdateFarEnemy);
    Invoke(&HeroController::UpdateFarEnemy, static_cast<float>(Modules::timeFarEnemy));
  }
  Modules::PlayAudioClipFree(Modules::audioCollider, false);
  Vibrate();
}

void HeroController::RemoveSpeedSlow() { TerrainController::RemoveSlowDown(); }

void HeroController::UpdateFarEnemy() {
  // The distance goes up one step and is held at 2, so 1 becomes 2 and 2 stays 2.
  Modules::distanceEnemy = Modules::distanceEnemy + 1;
  if (Modules::distanceEnemy >= 3) Modules::distanceEnemy = 2;
}

// ---- the ceiling probe -----------------------------------------------------------------------------

void HeroController::CheckCeintBlock() {
  if (Modules::statusGame == StatusGame::play && Modules::gameGuide != "YES" && !Modules::useBonus &&
      !Modules::useTemple) {
    // An open sky allows the hoverbike and a hit on any layer but the default one forbids it. A
    // hit on the default layer leaves the earlier answer standing.
    auto hit = mz::Physics::Raycast(RayOrigin(), {0, 1, 0}, mz::Physics::kInfinity, RayMask());
    if (!hit) Modules::SetAllowHoverbike(true);
    else if (hit->gameObject->layer() != mz::physics_layers::kDefault) Modules::SetAllowHoverbike(false);
  }
  // Both counters grow by a fixed half per call rather than by measured time, so they keep pace
  // with the clock only if this runs every half second. The crash code reads countTimeRun for its
  // own tasks.
  TaskData::countTimeRun += 0.5f;
  TaskData::countTimeStay += 0.5f;
  for (auto [index, target] : {std::pair{11, 6}, {22, 8}, {46, 10}, {79, 25}, {83, 25}, {154, 20}, {159, 30}})
    TaskData::HandleTaskStay(index, TaskData::countTimeStay, static_cast<float>(target));
}
