// Bounce-backs, crashes, the board as a one-hit shield, the cracked-glass overlay and the save-me box.
#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/objects/barrier_controller.h"
#include "game/objects/barrier_information.h"
#include "game/objects/item_information.h"
#include "game/runner/camera_controller.h"
#include "game/runner/enemy_controller.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/state/run_lifecycle.h"
#include "game/state/task_data.h"

using mz::Vector3;

namespace {
// The camera's shake at a head-on crash: short, and a few tenths of a unit at its start.
constexpr float kCrashShakeTime = 0.35f;
constexpr float kCrashShakeSize = 0.3f;

/// The farthest forward (world z) that anything drawn under `o` reaches.
float DrawnFront(mz::SceneObject* o) {
  // Minus infinity means nothing is drawn, so it drops out of the max in the caller. An inactive
  // object hides its whole subtree, which is why the children are not visited then.
  float front = -mz::Physics::kInfinity;
  if (!o->activeInHierarchy()) return front;
  if (auto* r = o->GetComponent<mz::MeshRenderer>()) front = r->worldBounds().max().z;
  for (int i = 0; i < o->transform().childCount(); ++i)
    front = std::max(front, DrawnFront(o->transform().GetChild(i)->gameObject()));
  return front;
}
}  // namespace

// ---- bounce-back -----------------------------------------------------------------------------------

void HeroController::GetCollWhenBack() {
  // The barriers within 15 units are collected once, when the bounce starts, and RunBackHero tests
  // only this list instead of asking the physics on each step.
  listCollCheck.clear();
  for (mz::Collider* c : mz::Physics::OverlapSphere(transform()->position(), 15, 1u << mz::physics_layers::kBarrier))
    listCollCheck.emplace_back(c);
}

void HeroController::BackHero(float timeMore) {
  TaskData::HandleTask(55, 1, 6);
  TaskData::HandleTask(125, 1, 8);
  TaskData::HandleTask(155, 1, 12);
  RemoveForceHero(true);
  // The lane change is given up: the target lane becomes the old one again, matching the point the
  // body is moved back to.
  numberLaneNew = numberLaneOld;
  speedBack = numSpeedAct * speedMoveBack * timeMore;
  // The sign gives the direction of travel along x. With the old lane at 0 and the runner at 1.2
  // it is -1, so RunBackHero moves left.
  sightCheckBack = oldPointBefore.x < transform()->position().x ? -1 : 1;
  doneBackHero = false;
  // RunBackHero places the body by hand at its current height, so gravity is switched off to keep
  // it from pulling against that.
  if (mz::Rigidbody* body = myRigidbody.Get()) {
    body->SetKinematic(false);
    body->SetUseGravity(false);
    body->SetInterpolate(true);
  }
  // These two flags hand sideways movement from the lane change to RunBackHero.
  mesStartMove = false;
  mesStartBack = true;
}

void HeroController::HandleBackHero(float timeMore) {
  // A bounce already under way is not restarted, which would set its speed again and count the
  // tasks a second time. The lane change is ended in either case.
  if (doneBackHero) BackHero(timeMore);
  doneMoveLeftRight = true;
  stopMoveLeftRight = true;
}

void HeroController::RunBackHero() {
  if (Modules::statusGame == StatusGame::flyScene) mesStartBack = false;
  if (!mesStartBack) return;
  const Vector3 me = transform()->position();
  for (const mz::Ref<mz::Collider>& ref : listCollCheck) {
    mz::Collider* c = ref.Get();
    // The references may have gone empty or been disabled since the list was made. The test uses
    // the runner's position as a single point, so a mere brush with the body does not count.
    if (!c || !c->isActiveAndEnabled() || !c->ContainsPoint(me)) continue;
    // Bounced straight into an obstacle.
    if (OnHoverboard()) {
      // mesStartBack stays set here, so the bounce carries on at the next call after the board has
      // cleared the way. A crash ends the bounce instead.
      RebornSkis(false);
    } else {
      ColliderWithBarrier(TypeFalling::backScene);
      mesStartBack = false;
    }
    return;
  }
  const float targetX = oldPointBefore.x;
  const float x = me.x + speedBack * mz::Time::deltaTime * static_cast<float>(sightCheckBack);
  PlaceAt({x, me.y, 0});
  // Multiplying by the direction makes one test serve both ways. Going left to 0, x 0.2 gives 0.2
  // and the bounce goes on; x -0.1 gives -0.1 and it ends. SetDoneBackHero then normally puts the
  // body exactly on the lane, which removes the overshoot.
  if ((targetX - x) * static_cast<float>(sightCheckBack) <= 0) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
  TaskData::HandleTask(27, 1, 3);
  RemoveSpeedSlow();
  // The bounce flags are cleared before the early return below, so a flight or scene change cannot
  // leave the runner stuck in a bounce. Only the placing and the clips are skipped in those
  // states.
  doneBackHero = true;
  mesStartBack = false;
  handleJumpSkisWall = 0;
  const StatusGame status = Modules::statusGame;
  if (status == StatusGame::flyScene || status == StatusGame::bonusEffect || FlightItem()) return;
  PlaceAt({oldPointBefore.x, Height(), 0});
  SetRigibodyNormal();
  // The sideways glance plays only over the normal run clip, so a jump or stumble in progress is
  // not cut off. The two sides are equally likely.
  if (status == StatusGame::play && typeAniRun == TypeAniRun::runNormal) {
    if (mz::Random::Range(0, 2) == 0) CallAniNew(aniSideLeft, TypeAniRun::seeSideLeft, false, 1, 0, -1);
    else CallAniNew(aniSideRight, TypeAniRun::seeSideRight, false, 1, 0, -1);
    if (effectStunned) effectStunned->SetActive(true);
  }
  RemoveForceHero(false);
  AddForceHero(5);
}

// ---- crash -----------------------------------------------------------------------------------------

void HeroController::ColliderWithBarrier(TypeFalling typeDie, const mz::Collision* hit) {
  if (Modules::statusGame == StatusGame::stop) return;
  // On the boat every crash uses backScene. Since this comes first, a catch on the boat never
  // reaches the water test below.
  if (Modules::useBoat) typeDie = TypeFalling::backScene;
  if (typeDie == TypeFalling::policeCatch) {
    // A catch over water has no ground for the chaser to stand on, so it becomes a backScene crash
    // and the chaser's distance goes back to 2.
    auto hit = mz::Physics::Raycast(RayOrigin(), {0, -1, 0}, mz::Physics::kInfinity, RayMask());
    if (hit && hit->gameObject->CompareTag("WaterSurface")) {
      typeDie = TypeFalling::backScene;
      Modules::distanceEnemy = 2;
    }
  }
  if (effectStunned) effectStunned->SetActive(false);
  // The board is taken away before the bonus and temple checks, so it is lost even when only the
  // side scene ends.
  if (RunnerHooks::removeSkisItem) RunnerHooks::removeSkisItem(*this, false, false);

  // A crash on the sky road or in the temple ends that scene, not the run.
  if (Modules::useBonus) {
    if (RunnerHooks::setDownBonusRoad) RunnerHooks::setDownBonusRoad(1, 0, true);
    return;
  }
  if (Modules::useTemple) {
    if (RunnerHooks::setDownTempleRun) RunnerHooks::setDownTempleRun(1, 0, true);
    return;
  }

  doneJumpHero = true;
  mesStartJump = false;
  SetBackObjectFollow();
  // The body goes back towards the lane it came from as it crashes. If a bounce is already
  // running, that one is kept.
  if (doneBackHero) {
    BackHero(1);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
  }
  Modules::speedBoatUp = 0;
  Modules::speedBuleArrow = 0;
  // Drops what is still pending, including the chaser's UpdateFarEnemy. It must stay ahead of the
  // Invoke of ShowBoxSaveMe below, or it would cancel the save-me box as well.
  CancelInvoke();

  // The wait before the save-me box depends on the crash: 1 for front and back, 2 for backScene
  // and 3 for a catch.
  float delay = 1;
  switch (typeDie) {
    case TypeFalling::front:
      statusHero = StatusHero::fallA;
      CallAniNew(aniDieFront, TypeAniRun::dieFront, false, 1, 0, -1);
      break;
    case TypeFalling::back:
      statusHero = StatusHero::fallA;
      CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1, 0, -1);
      break;
    case TypeFalling::backScene:
      statusHero = StatusHero::fallB;
      CallAniNew(aniDieBackScene, TypeAniRun::dieBackScene, false, 1, 0, -1);
      SetCameraFollow(0.01f);
      delay = 2;
      break;
    case TypeFalling::policeCatch:
      statusHero = StatusHero::fallC;
      CallAniNew(aniDieCatch, TypeAniRun::dieCatch, false, 1, 0, -1);
      TaskData::HandleTaskLess(29, TaskData::countTimeRun, 10);
      TaskData::HandleTaskLess(108, TaskData::countTimeRun, 5);
      Modules::distanceEnemy = 0;
      if (EnemyController* enemy = enemyController.Get()) enemy->SetNearFarPoint(false);
      delay = 3;
      break;
  }
  // Only a head-on contact passes its collision along. Catches and bounce crashes have no face to
  // line the figure up with, so they skip this.
  if (hit) ShowCrashAgainst(*hit);
  if (mz::SceneObject* panel = Modules::panelChallenge.Get()) panel->SetActive(false);
  RunLifecycle::ChangeStatus(StatusGame::over, "the runner crashed");
  Invoke(&HeroController::ShowBoxSaveMe, delay);
  if (RunnerHooks::updateScoreNow) RunnerHooks::updateScoreNow();
  Vibrate();
}

void HeroController::ShowCrashAgainst(const mz::Collision& hit) {
  mz::SceneObject* bodyObject = myCollider.Get();
  const mz::Collider* body = bodyObject ? bodyObject->GetComponent<mz::Collider>() : nullptr;
  if (!body || !hit.collider) return;
  const mz::Bounds face = hit.collider->bounds();
  const mz::Bounds me = body->bounds();
  const float faceZ = face.min().z;

  // The track moves a good part of a unit a frame: by the time the contact is seen the body is
  // already that far inside, and a running figure's hands and feet reach past the body. The drawn
  // figure steps back out to the face; the crash poses keep behind the front of the body from there.
  mz::Animation* figure = myAnimation.Get();
  // The figure is moved only if it is a separate object, since otherwise the runner itself would
  // be shifted. A face behind the back of the body is ignored.
  if (figure && figure->gameObject() != gameObject() && faceZ > me.min().z) {
    const float front = std::max(me.max().z, DrawnFront(figure->gameObject()));
    // With the body from z -0.5 to 0.5, a hand reaching 0.9 and the face at 0.2, the figure steps
    // back 0.7. A face beyond the hand gives a negative value, held at 0, and the upper bound of
    // two body lengths stops an oversized mesh from throwing the figure far back.
    const float into = std::clamp(front - faceZ, 0.0f, 2 * me.size().z);
    mz::Transform& t = figure->gameObject()->transform();
    t.SetPosition(t.position() - Vector3{0, 0, into});
  }

  // The burst where the body met the face.
  Vector3 at = me.center;
  // The burst sits at the average of the contact points, or at the body's centre if there are
  // none. Its z is then always set to the face.
  if (hit.contactCount() > 0) {
    at = Vector3{};
    for (const mz::ContactPoint& cp : hit.contacts) at = at + cp.point;
    at = at * (1.0f / static_cast<float>(hit.contactCount()));
  }
  at.z = faceZ;
  if (mz::SceneObject* burst = effectCrash.Get()) {
    burst->transform().SetPosition(at);
    burst->SetActive(true);
    if (auto* particles = burst->GetComponent<mz::ParticleSystem>()) particles->Play();
    // Only direct children are started; particle systems nested deeper are not reached by this
    // loop.
    for (int i = 0; i < burst->transform().childCount(); ++i)
      if (auto* particles = burst->transform().GetChild(i)->gameObject()->GetComponent<mz::ParticleSystem>())
        particles->Play();
  }
  if (CameraController* cam = cameraController.Get()) cam->Shake(kCrashShakeTime, kCrashShakeSize);
}

void HeroController::ResetFigureOffset() {
  mz::Animation* figure = myAnimation.Get();
  // Undoes the step back made by ShowCrashAgainst. It relies on the figure's resting place being
  // the local origin of its parent.
  if (figure && figure->gameObject() != gameObject()) figure->gameObject()->transform().SetLocalPosition(Vector3{});
}

void HeroController::ShowPanelCrack() {
  mz::SceneObject* panel = Modules::panelCrackGlass.Get();
  // A panel already showing is left alone, so repeated calls do not replay the sound or reset the
  // camera again.
  if (!panel || panel->activeSelf()) return;
  panel->SetActive(true);
  Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
  ResetCameraFollow();
}

void HeroController::ShowBoxSaveMe() {
  // This runs after a delay, and the run may have left the over state in the meantime; the box
  // must not open then.
  if (Modules::statusGame != StatusGame::over) return;
  const bool video = RunnerHooks::rewardedVideoReady && RunnerHooks::rewardedVideoReady();
  // The full box needs both a ready video and a count still under the limit. With a limit of 2,
  // counts 0 and 1 allow it and 2 falls back to the plain box. An unset hook counts as no video.
  mz::SceneObject* box = (video && Modules::runTimeShowAdsSaveMe < Modules::timeShowAdsSaveMe)
                             ? Modules::mesSaveMeFullBox.Get()
                             : Modules::mesSaveMeBox.Get();
  if (!box) return;
  box->SetActive(true);
  if (auto* animator = box->GetComponent<mz::Animator>()) animator->SetTrigger("TriOpen");
  if (RunnerHooks::startSaveMeCountdown) RunnerHooks::startSaveMeCountdown(box);
}

void HeroController::SetStopGame() {
  SetRigibodyNormal();
  CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, -1);
  statusHero = StatusHero::fallB;
  // In the stop state ColliderWithBarrier returns at once, so later contacts cannot crash a frozen
  // runner. The CancelInvoke at the end also drops a save-me box still waiting to open.
  RunLifecycle::ChangeStatus(StatusGame::stop, "the runner froze the run");
  if (mz::SceneObject* panel = Modules::panelBGEffectBonus.Get()) panel->SetActive(false);
  CancelInvoke();
}

// ---- the board as a shield -------------------------------------------------------------------------

void HeroController::RebornSkis(bool resetLane) {
  if (mz::SceneObject* burst = Modules::parSkisCollider.Get()) {
    burst->transform().SetPosition(transform()->position() + Vector3{0, 1, 0});
    burst->SetActive(true);
    if (auto* particles = burst->GetComponent<mz::ParticleSystem>()) particles->Play();
  }
  Modules::PlayAudioClipFree(Modules::audioParColSkis, false);

  // Everything close ahead is cleared away, except the parts of the track that must stay.
  const float range = Modules::rangeReborn * Modules::speedGame;
  // The radius grows with the game speed, so a faster run gets a longer clear stretch: a range of
  // 10 at speed 3 clears 30 units. The sphere is centred on the runner and reaches behind as well.
  for (mz::Collider* c : mz::Physics::OverlapSphere(transform()->position(), range)) {
    mz::SceneObject* o = c->gameObject();
    if (auto* part = o->GetComponent<BarrierInformation>()) {
      mz::SceneObject* whole = part->parentBarrier.Get();
      if (!whole || part->neverDestroy) continue;
      // A barrier with several colliders can come up more than once in this loop, so ResetBarrier
      // has to tolerate repeated calls.
      if (auto* barrier = whole->GetComponent<BarrierController>()) barrier->ResetBarrier();
      whole->SetActive(false);
    } else if (auto* item = o->GetComponent<ItemInformation>()) {
      switch (item->typeItem) {
        case TypeItems::nextGate:
        case TypeItems::startTunner:
        case TypeItems::endTunner:
        case TypeItems::startBridge:
        case TypeItems::endBridge:
          break;
        default:
          item->ResetItem();
          o->SetActive(false);
          break;
      }
    }
  }

  if (RunnerHooks::closeItemPanel) RunnerHooks::closeItemPanel(TypeItems::hoverboard);
  // Losing the board also puts the chaser back at 2, the same value the catch branch of
  // ColliderObjectSlowSpeed sets.
  Modules::distanceEnemy = 2;
  statusHero = StatusHero::run;
  if (resetLane) {
    // An alwaysFall obstacle sends the runner to the centre lane. Both lane numbers and
    // oldPointBefore move together with the body; otherwise the next bounce would pull it back to
    // the lane it has just left.
    numberLaneOld = numberLaneNew = 0;
    const Vector3 p{0, Height(), 0};
    PlaceAt(p);
    oldPointBefore = p;
  }
}
