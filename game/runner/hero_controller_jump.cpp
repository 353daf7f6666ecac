// The runner's vertical motion: the climb of every jump kind, the hang at the top, the fall under
// gravity, the roll with the halved collider, the return to the running clip, and the ground probes.
// The climb is the runner's own (gravity off, moved towards a target height each frame); the fall
// is the simulation's (gravity on, with a downward push to start it).
#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/objects/barrier_information.h"
#include "game/runner/camera_controller.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/state/run_lifecycle.h"
#include "game/state/task_data.h"

using mz::Vector3;

namespace {

// Both JumpHero and SetFallJumpHero ask this, so the launch that gets the bonus height is also the
// one held at the top. Each of them also checks overBonusRoad.
bool BonusLaunch() {
  return Modules::statusGame == StatusGame::bonusEffect && !Modules::useTemple;
}

}  // namespace

// ---- jump ------------------------------------------------------------------------------------------

void HeroController::JumpHero(bool useWaterRamp) {
  // The old motion is cleared before the new one is set up: velocity goes to zero, and a roll ends
  // with the collider back at full height. ResetDown gets false twice, so ending the roll here
  // neither pushes the runner down nor starts a fall clip.
  RemoveSkisBeforeJump();
  RemoveForceHero(true);
  ResetDown(false, false);
  checkFalling = false;
  const float y = Height();
  // The stored point is renewed only from a settled runner. A jump begun during a lane change,
  // another climb or a push back keeps the point stored earlier.
  if (doneMoveLeftRight && doneJumpHero && !mesStartJump && doneBackHero)
    oldPointBefore = {LaneX(numberLaneOld), y, 0};

  mz::Rigidbody* body = myRigidbody.Get();
  if (body) body->SetKinematic(false);
  // These are the values of a normal jump, and the branches below replace only what differs. The
  // normal target is relative to the feet, y + jumpNormalHeight, while the bonus launch and the
  // flights set a fixed world height wherever they start from.
  timeLerpJump = timeLerpJumpNormal;
  countTimeFallNormal = 0;
  maxHeightJump = y + jumpNormalHeight;
  bool flight = false;

  // The launch is tested before the flights, so its height and speed win even if a flight flag is
  // still set.
  if (BonusLaunch() && !overBonusRoad) {
    speedJump = speedJumpBonus * numSpeedAct;
    if (body) body->SetKinematic(true);
    timeLerpJump = 0.02f;
    maxHeightJump = jumpBonusHeight;
    Modules::startBonusRoad = false;
    if (mz::SceneObject* panel = Modules::panelBGEffectBonus.Get()) {
      panel->SetActive(true);
      if (auto* animator = panel->GetComponent<mz::Animator>()) animator->SetTrigger("TriOpen");
    }
    Modules::underBridge = false;
  } else if (FlightItem()) {
    flight = true;
    if (Modules::useJumper) {
      speedJump = speedJumpJumper * numSpeedAct;
      countTimeFallJumper = 0;
      timeLerpJump = 0.015f;
      maxHeightJump = jumpJumperHeight;
      Modules::PlayAudioClipFree(Modules::audioTrapoline, false);
    } else if (Modules::useRocket) {
      speedJump = speedJumpRocket * numSpeedAct;
      timeLerpJump = 0.02f;
      maxHeightJump = jumpRocketHeight;
      Modules::PlayAudioClipFree(Modules::audioJetpackStart, false);
    } else if (Modules::useCable) {
      speedJump = speedJumpCable * numSpeedAct;
      timeLerpJump = 0.02f;
      maxHeightJump = jumpCableHeight;
      Modules::PlayAudioClipFree(Modules::audioCable, false);
    } else {
      speedJump = speedJumpJetBall * numSpeedAct;
      timeLerpJump = 0.02f;
      maxHeightJump = jumpJetBallHeight;
      Modules::PlayAudioClipFree(Modules::audioJetBall, false);
    }
    // The flight climbs as a kinematic body. SetFallJumpHero has to undo this through
    // SetRigibodyNormal before the fall can be left to gravity.
    if (body) body->SetKinematic(true);
    // Flights keep to the three middle lanes.
    if (numberLaneNew >= 2) MoveHero(true);
    else if (numberLaneNew <= -2) MoveHero(false);
    Modules::underBridge = false;
  } else {
    // Only ordinary jumps, ramp jumps included, count for the jump tasks and reset the count
    // without jumps. Flights and the bonus launch take the branches above and leave both alone.
    for (auto [index, target] : {std::pair{3, 20}, {19, 30}, {91, 2000}, {99, 300}, {151, 70}})
      TaskData::HandleTask(index, 1, static_cast<float>(target));
    if (Modules::useBoat) TaskData::HandleTask(141, 1, 10);
    TaskData::countScoreNoJump = 0;
    if (!Modules::usePower && !useWaterRamp) {
      speedJump = speedJumpNormal * numSpeedAct;
    } else {
      // A ramp jump is always plain, even with the sneakers on. Under a bridge the super jump is
      // also refused when the feet are more than 4 above the camera's basic height.
      bool plain = useWaterRamp;
      if (!plain && Modules::underBridge)
        if (CameraController* cam = cameraController.Get()) plain = y > cam->GetHeightBasicNow() + 4;
      // The ceiling must be more than 3.6 above the top of the super jump. With y at 2 and
      // jumpPowerHeight at 10 the limit is 15.6: a ceiling at 15 gives a plain jump, one at 16
      // lets the super jump through.
      if (!plain) {
        // A low ceiling leaves no room for the super jump.
        if (auto hit = mz::Physics::Raycast(RayOrigin(), {0, 1, 0}, mz::Physics::kInfinity, RayMask()))
          plain = hit->point.y <= y + jumpPowerHeight + 3.6f;
      }
      // A plain jump sets only its speed, since the normal target height and camera factor are
      // already in place from the top of the method.
      if (plain) {
        speedJump = speedJumpNormal * numSpeedAct;
      } else {
        timeLerpJump = timeLerpJumpPower;
        speedJump = speedJumpPower * numSpeedAct;
        maxHeightJump = y + jumpPowerHeight;
      }
      // This is set for plain jumps in this branch too, and stays until HandleOnTerrain puts it
      // back to 0. The hang counter starts again here because SetFallJumpHero waits on it whenever
      // usePower is on, whichever height was chosen.
      Modules::speedSneakerJump = 0.35f;
      countTimeFallPower = 0;
    }
  }

  mesSwipeJump = true;
  // This stays false through the climb and the fall. Landing (HandleOnTerrain) or a roll
  // (MoveDown) sets it again.
  doneJumpHero = false;
  // RunJumpHero places the runner itself during the climb, so gravity must not pull against it.
  // SetRigibodyNormal turns gravity and interpolation back on for the fall.
  if (body) {
    body->SetUseGravity(false);
    body->SetInterpolate(false);
  }
  addMoreMove = 0;
  mesStartJump = true;
  timeBeginJump = 1;
  // In a flight the camera factor grows with height: 0.02 at y = 10 gives 0.2. RunJumpHero renews
  // it as the flight climbs. During a lane change the camera is left as it is.
  if (doneMoveLeftRight) SetCameraFollow(flight ? timeLerpJump * y : timeLerpJump);
}

// One step of the climb. It does nothing unless JumpHero has set mesStartJump, and the flight
// scene cancels a climb still under way.
void HeroController::RunJumpHero() {
  if (Modules::statusGame == StatusGame::flyScene) {
    mesStartJump = false;
    return;
  }
  if (!mesStartJump) return;
  // The divisor grows by 0.01 a call from 1 to 1.5, so the climb slows as it goes: after about 50
  // calls it runs at two thirds of speedJump and gets no slower.
  timeBeginJump = std::min(timeBeginJump + 0.01f, 1.5f);
  const float dt = mz::Time::deltaTime;
  Vector3 p = transform()->position();
  const Vector3 target{p.x, maxHeightJump, 0};
  p = Vector3::MoveTowards({p.x, p.y, 0}, target, speedJump / timeBeginJump * dt);
  PlaceAt(p);
  // MoveTowards stops exactly on the target, so the top is reached without overshoot. mesStartJump
  // stays true there, which brings SetFallJumpHero back on every step until it lets the runner go.
  if (maxHeightJump - p.y <= 0) {
    SetFallJumpHero();
    return;
  }
  if (FlightItem()) {
    SetCameraFollow(timeLerpJump * p.y);
    // The view tilts down while the flight climbs.
    if (mz::Camera* cam = mz::Camera::main()) {
      mz::Quaternion q = cam->transform()->rotation();
      q.x -= 0.5f * dt;
      cam->transform()->SetRotation(q);
    }
  }
}

// Decides at the top of the climb whether the runner still hangs or starts to fall. Each early
// return means "not yet" and leaves mesStartJump set, so the same questions are asked on the next
// step. The fall begins only when none of them holds the runner.
void HeroController::SetFallJumpHero() {
  if (RunnerHooks::catchFlyCam && Modules::flyCamCatch) RunnerHooks::catchFlyCam(*this);
  // A jump off a wall ends by going back to the lane instead of falling. The marker is cleared
  // first, so a later call takes the ordinary path below.
  if (handleJumpSkisWall != 0) {
    handleJumpSkisWall = 0;
    GetCollWhenBack();
    if (doneBackHero) {
      BackHero(0.3f);
      doneMoveLeftRight = true;
      stopMoveLeftRight = true;
    }
    return;
  }
  RemoveSpeedSlow();
  // A timed flight has no clock of its own here: it hangs for as long as one of the three panels
  // shows. The trampoline is not asked about, as it hangs by countTimeFallJumper.
  if (RunnerHooks::itemPanelShowing &&
      (RunnerHooks::itemPanelShowing(TypeItems::jetpack) || RunnerHooks::itemPanelShowing(TypeItems::hoverbike) ||
       RunnerHooks::itemPanelShowing(TypeItems::jetball)))
    return;
  if (BonusLaunch() && !overBonusRoad) return;

  const float dt = mz::Time::deltaTime;
  // The special hang comes first and the normal one is added to it. With timeFallJumper at 1
  // second and timeFallNormal at 0.1, a bounce stays up for about 1.1 seconds. On the trampoline
  // the sneakers' extra hang is skipped.
  if (Modules::useJumper) {
    if (countTimeFallJumper < timeFallJumper) {
      countTimeFallJumper += dt;
      return;
    }
  } else if (Modules::usePower) {
    if (countTimeFallPower < timeFallPower) {
      countTimeFallPower += dt;
      return;
    }
  }
  if (countTimeFallNormal < timeFallNormal) {
    countTimeFallNormal += dt;
    return;
  }

  // From here the simulation moves the runner. Clearing mesStartJump stops RunJumpHero from
  // lifting it again, and the body is given back to physics before the push, because flights and
  // the bonus launch climbed kinematic.
  checkFalling = true;
  mesStartJump = false;
  SetRigibodyNormal();
  oldPointBefore = {LaneX(numberLaneOld), Height(), 0};
  AddForceHero(5);
  // The flight's flags are still set at this point, which is how RemoveFlightItems finds the one
  // to end. That call also plays the fall clip and restores the world speed.
  if (FlightItem()) {
    RemoveFlightItems();
    ResetCameraFollow();
  }
}

void HeroController::RemoveSkisBeforeJump() {
  if (!OnHoverboard()) return;
  // A board whose time ran out during a jump is taken away before the next one.
  if (RunnerHooks::itemTimeUp && RunnerHooks::itemTimeUp(TypeItems::hoverboard)) {
    if (RunnerHooks::removeSkisItem) RunnerHooks::removeSkisItem(*this, true, true);
    if (RunnerHooks::closeItemPanel) RunnerHooks::closeItemPanel(TypeItems::hoverboard);
  }
}

// Both flags are needed: a runner that drops off an edge has doneJumpHero true, since it never
// jumped, and only checkFalling tells that it is in the air.
bool HeroController::IsFinishJump() const { return doneJumpHero && !checkFalling; }

// ---- fall ------------------------------------------------------------------------------------------

bool HeroController::SetFallingAfterAction(bool addForce, bool checkDown) {
  // Returns true only when a fall clip has been started, so the caller knows not to start a
  // running clip over it. Flights and the scenes named here control the height themselves and are
  // left alone.
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect || FlightItem())
    return false;
  if (addForce && !mesStartJump) AddForceHero(5);
  // A runner still in a jump gets at most the push above. Its landing will finish the jump, so no
  // separate fall is started.
  if (!doneJumpHero) return false;
  SetRigibodyNormal();
  // The drop must be deeper than 5.5, measured from the ray's origin and not from the feet, so
  // small steps in the road don't set off the fall clip.
  if (checkDown && !CheckNearGround(5.5f) && !isDown) {
    checkFalling = true;
    SetAniFalling();
    return true;
  }
  return false;
}

// The clip follows typeAniRun, the mode the runner returns to, not the clip now playing. Flight
// modes have no case because SetAniRemoveJumperRocketCable picks their fall clips.
void HeroController::SetAniFalling() {
  switch (typeAniRun) {
    case TypeAniRun::runNormal: CallAniNew(aniFallNormal, TypeAniRun::fallNormal, false, 1, 0, -1); break;
    case TypeAniRun::runMagnet: CallAniNew(aniFallMagnet, TypeAniRun::fallMagnet, false, 1, 0, -1); break;
    case TypeAniRun::runSkis: CallAniNew(aniFallSkis, TypeAniRun::fallSkis, false, 1, 0, -1); break;
    case TypeAniRun::runSkisMagnet: CallAniNew(aniFallSkisMagnet, TypeAniRun::fallSkisMagnet, false, 1, 0, -1); break;
    default: break;
  }
  statusHero = StatusHero::fall;
}

// Only the mode is set; no clip starts here. At a flight's end this must come after the fall clip
// is chosen, since that choice still reads the flight's mode from typeAniRun.
void HeroController::SetAniAfterFall() {
  if (Modules::useSkis) typeAniRun = Modules::useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
  else typeAniRun = Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
}

// The landing. The feet are put on the surface first, so that the height stored in oldPointBefore
// is the corrected one.
void HeroController::HandleOnTerrain() {
  StandOnGround();
  oldPointBefore = {LaneX(numberLaneOld), Height(), 0};
  doneJumpHero = true;
  checkFalling = false;
  mesStartJump = false;
  Modules::speedSneakerJump = 0;
  ResetCameraFollow();
  statusHero = StatusHero::run;
}

void HeroController::StandOnGround() {
  // A fast fall is met by the ground a step late, a little inside it; the feet go back on top.
  const Vector3 p = transform()->position();
  // The ray runs from 2 above the feet to 1 below them, and the runner is only ever lifted. Feet
  // at -0.3 over a road at 0 are met by a ray from 1.7 and go to 0; a surface at or below the feet
  // changes nothing.
  auto hit = mz::Physics::Raycast(p + Vector3{0, 2, 0}, {0, -1, 0}, 3, RayMask());
  if (!hit || hit->point.y <= p.y) return;
  PlaceAt({p.x, hit->point.y, p.z});
  if (mz::Rigidbody* body = myRigidbody.Get()) body->SetVelocity({0, 0, 0});
}

// ---- body ------------------------------------------------------------------------------------------

void HeroController::AddForceHero(float value) {
  // The old velocity is dropped first, so pushes replace each other and never add up: two calls
  // with 5, at a speed and factor of 1, still give 5 downwards. The push scales with the run's
  // speed, so a faster run also falls faster.
  RemoveForceHero(false);
  mz::Rigidbody* body = myRigidbody.Get();
  if (!body) return;
  body->AddForce({0, -value * Modules::speedGame * numSpeedAct, 0}, mz::ForceMode::VelocityChange);
  // JumpHero put the body to sleep, so it is woken for the push to take effect.
  body->WakeUp();
}

void HeroController::RemoveForceHero(bool sleep) {
  mz::Rigidbody* body = myRigidbody.Get();
  if (!body) return;
  body->SetVelocity({0, 0, 0});
  body->SetAngularVelocity({0, 0, 0});
  if (sleep) body->Sleep();
}

void HeroController::SetRigibodyNormal() {
  mz::Rigidbody* body = myRigidbody.Get();
  if (!body) return;
  body->SetKinematic(false);
  body->SetUseGravity(true);
  body->SetInterpolate(true);
}

// ---- roll ------------------------------------------------------------------------------------------

void HeroController::MoveDown(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play || Modules::lockControll) return;
  // A refused swipe can be kept as 4 in addMoreMove. The next jump or roll that does start sets it
  // back to 0.
  if (isDown || !CheckAniAllowDown()) {
    if (checkMoreMove) addMoreMove = 4;
    return;
  }
  AdvanceGuide(3);

  if (Modules::useBoat || OnHoverbikeBoard()) Modules::PlayAudioClipFree(Modules::audioBoatSpeedUp, false);
  else if (!(OnHoverboard() && RunnerHooks::boardSwipeSound && RunnerHooks::boardSwipeSound(3)))
    Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);

  // A roll may cut a climb short, when gravity is still off, so the body goes back to the
  // simulation before the push.
  SetRigibodyNormal();
  // A press-down from the air reaches the ground at once. On the ground the push has nothing to do,
  // and with the collider changing in the same frame it would sink the runner into the road.
  if (CheckOnTheAir()) AddForceHero(25);

  // Only rolls that really start are counted. Each one also counts for exactly one lane task, by
  // the side of the middle it is on, and a roll on a train counts for that train's task and the
  // shared one.
  for (auto [index, target] : {std::pair{6, 10}, {9, 30}, {44, 40}, {93, 3000}, {107, 250}, {119, 100}, {150, 1000}})
    TaskData::HandleTask(index, 1, static_cast<float>(target));
  if (numberLaneNew == 0) TaskData::HandleTask(112, 1, 500);
  else if (numberLaneNew < 0) TaskData::HandleTask(139, 1, 200);
  else TaskData::HandleTask(147, 1, 300);
  if (typeRunOn == "GroundTrain" || typeRunOn == "MonoTrain") {
    TaskData::HandleTask(typeRunOn == "GroundTrain" ? 51 : 54, 1, 30);
    TaskData::HandleTask(69, 1, 200);
  }

  // A boat and a hoverbike board use the board's running modes, so only the clip changes here. The
  // recorded state stays downSkis or downSkisMagnet.
  const bool boatLike = Modules::useBoat || OnHoverbikeBoard();
  switch (typeAniRun) {
    case TypeAniRun::runNormal: CallAniNew(Pick(aniDownNormal), TypeAniRun::downNormal, false, 1, 0, -1); break;
    case TypeAniRun::runMagnet: CallAniNew(Pick(aniDownMagnet), TypeAniRun::downMagnet, false, 1, 0, -1); break;
    case TypeAniRun::runSkis:
      CallAniNew(Pick(boatLike ? aniDownCable : aniDownSkis), TypeAniRun::downSkis, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(Pick(boatLike ? aniDownCableMagnet : aniDownSkisMagnet), TypeAniRun::downSkisMagnet, false, 1, 0, -1);
      break;
    default: break;
  }

  SetColliderHeight(0.5f);
  // The roll replaces the jump: the climb stops, and doneJumpHero is set so that ResetDown can
  // later test for a fall instead of stopping at an unfinished jump.
  mesStartJump = false;
  isDown = true;
  doneJumpHero = true;
  addMoreMove = 0;
  // A wall jump or a push back still under way is cut off. Its flags are set to finished and the
  // runner is put straight into the lane it came from, so it is not left between lanes.
  if (handleJumpSkisWall != 0 || !doneBackHero) {
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
    doneBackHero = true;
    mesStartBack = false;
    PlaceAt({LaneX(numberLaneOld), Height(), 0});
  }
  Modules::flyCamCatch = false;
  if ((Modules::useBoat || OnHoverboard()) && RunnerHooks::boatSpeedUp) RunnerHooks::boatSpeedUp(*this);
}

// Returns false when there was no roll, and true only if the end of the roll turned into a fall
// with its own clip.
bool HeroController::ResetDown(bool addFore, bool checkDown) {
  if (!isDown) return false;
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  // Cleared before the fall test, which refuses to start a fall while isDown is set.
  isDown = false;
  SetColliderHeight(1);
  return SetFallingAfterAction(addFore, checkDown);
}

// The height is taken from the original values, not the current ones, so repeated calls don't
// shrink it further. Scale and centre get the same share: 2 and 1 become 1 and 0.5 at half. The x
// scale is kept, so the wider body of a flight survives a roll.
void HeroController::SetColliderHeight(float share) {
  mz::SceneObject* col = myCollider.Get();
  if (!col) return;
  const Vector3 s = col->transform().localScale();
  const Vector3 p = col->transform().localPosition();
  col->transform().SetLocalScale({s.x, originScaleY * share, s.z});
  col->transform().SetLocalPosition({p.x, originPointY * share, p.z});
}

// ---- return to running -----------------------------------------------------------------------------

void HeroController::ReturnRunBasic() {
  // Acts only once no clip is playing, so clips that end by themselves lead to their follow-up
  // here. A missing animation counts as finished.
  mz::Animation* animation = myAnimation.Get();
  const bool playing = animation && animation->isPlaying();
  if (playing) return;
  switch (Modules::statusGame) {
    case StatusGame::flyScene:
      if (mesAniRunNow == TypeAniRun::balloonDown || mesAniRunNow == TypeAniRun::flyCamDown) {
        SetReturnRunBasic(true);
        RunLifecycle::ChangeStatus(StatusGame::play, "the flight put the runner down");
      } else if (mesAniRunNow == TypeAniRun::balloonUp) {
        CallAniNew(aniDriver, TypeAniRun::balloonDriver, true, 1, 0, Modules::maxSpeedAni);
        if (RunnerHooks::flyBalloonStart) RunnerHooks::flyBalloonStart(*this);
      } else if (mesAniRunNow == TypeAniRun::flyCamUp) {
        CallAniNew(Pick(aniFlyCamSway), TypeAniRun::flyCamSway, true, 1, 0, Modules::maxSpeedAni);
        if (RunnerHooks::flyCamStart) RunnerHooks::flyCamStart(*this);
      }
      break;
    case StatusGame::over:
      if (statusHero == StatusHero::fallB) ShowPanelCrack();
      break;
    case StatusGame::play:
      CheckFinishTakeBag();
      if (!CheckAniRunBasic()) SetReturnRunBasic(true);
      break;
    default:
      break;
  }
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
  // An unfinished roll is ended first. If that starts a fall, the fall clip stays and no running
  // clip is chosen.
  if (ResetDown(true, true) || overBonusRoad) return;
  // Only an automatic return can be refused. Code that has just changed the mode, such as a
  // flight's start, passes false to switch clips at once.
  if (autoReturn && !CheckAniAllowReturnRun()) {
    if (checkFalling) SetAniFalling();
    return;
  }
  const float more = Modules::moreSpeedAni, cap = Modules::maxSpeedAni;
  // After the clip that calls the board, the board's own running clip starts directly, and the
  // choice of variants below is skipped.
  if (mesAniRunNow == TypeAniRun::callSkis) {
    if (typeAniRun == TypeAniRun::runSkisMagnet) CallAniNew(aniRunSkisMagnet, TypeAniRun::runSkisMagnet, true, 1, more, cap);
    else CallAniNew(aniRunSkis, TypeAniRun::runSkis, true, 1, more, cap);
    RemoveSpeedSlow();
    statusHero = StatusHero::run;
    return;
  }
  // Sneakers, boat, hoverbike and broom change only the clip. The state recorded with it is still
  // typeAniRun, so tests on the mode need not know about them.
  const bool power = Modules::usePower;
  const bool hoverbike = OnHoverbikeBoard();
  const bool boat = Modules::useBoat;
  const bool broom = RunnerHooks::jetpackIsBroom && RunnerHooks::jetpackIsBroom();
  switch (typeAniRun) {
    case TypeAniRun::runNormal: CallAniNew(power ? aniRunSneaker : aniRunNormal, typeAniRun, true, 1, more, cap); break;
    case TypeAniRun::runMagnet:
      CallAniNew(power ? aniRunSneakerMagnet : aniRunMagnet, typeAniRun, true, 1, more, cap);
      break;
    case TypeAniRun::runSkis:
      CallAniNew(hoverbike ? aniRunCable : boat ? aniRunBoat : aniRunSkis, typeAniRun, true, 1, more, cap);
      if (RunnerHooks::showHiddenBoard) RunnerHooks::showHiddenBoard(*this);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(hoverbike ? aniRunCableMagnet : boat ? aniRunBoatMagnet : aniRunSkisMagnet, typeAniRun, true, 1, more, cap);
      if (RunnerHooks::showHiddenBoard) RunnerHooks::showHiddenBoard(*this);
      break;
    case TypeAniRun::runRocket:
      CallAniNew(broom ? aniRunBroom : aniRunRocket, typeAniRun, true, 0.25f, more, cap);
      break;
    case TypeAniRun::runRocketMagnet:
      CallAniNew(broom ? aniRunBroomMagnet : aniRunRocketMagnet, typeAniRun, true, 0.25f, more, cap);
      break;
    case TypeAniRun::runCable: CallAniNew(aniRunCable, typeAniRun, true, 1, more, cap); break;
    case TypeAniRun::runCableMagnet: CallAniNew(aniRunCableMagnet, typeAniRun, true, 1, more, cap); break;
    case TypeAniRun::runJetBall: CallAniNew(aniRunJetBall, typeAniRun, true, 1, more, cap); break;
    case TypeAniRun::runJetBallMagnet: CallAniNew(aniRunJetBallMagnet, typeAniRun, true, 1, more, cap); break;
    case TypeAniRun::runJumper: CallAniNew(Pick(aniRunJumper), typeAniRun, true, 1.3f, more, cap); break;
    default: break;
  }
  statusHero = StatusHero::run;
  if (stumbleSlow) {
    RemoveSpeedSlow();
    stumbleSlow = false;
  }
  AutoControlLast();
}

// ---- ground probes ---------------------------------------------------------------------------------

bool HeroController::CheckOnTheAir() {
  // Cast from a little above the feet: a ray that starts on the road's surface would not meet it.
  const Vector3 feet = transform()->position();
  // The runner is in the air when the surface is at least 1 below its feet. Over a road at 2, feet
  // at 2.8 still count as on the ground and feet at 3.5 do not. No surface at all counts as air.
  auto hit = mz::Physics::Raycast(feet + Vector3{0, 0.5f, 0}, {0, -1, 0}, mz::Physics::kInfinity, RayMask());
  if (!hit) return true;
  return hit->point.y + 1.0f <= feet.y;
}

bool HeroController::CheckNearGround(float heightCheck) {
  const Vector3 origin = RayOrigin();
  auto hit = mz::Physics::Raycast(origin, {0, -1, 0}, mz::Physics::kInfinity, RayMask());
  // Unlike CheckOnTheAir, a miss counts as near the ground, so a gap with nothing under it does
  // not start the fall clip.
  if (!hit) return true;
  if (RunnerHooks::bonusRoadPieceFalling) {
    // When the hook has an answer, it decides alone: a falling piece is not ground, however close
    // it is. Without an answer the distance decides.
    if (auto answer = RunnerHooks::bonusRoadPieceFalling(hit->gameObject)) return !*answer;
  }
  return std::fabs(origin.y - hit->point.y) <= heightCheck;
}

float HeroController::GetGroundNear() {
  // Looks down the middle lane at z = 0, whichever lane the runner is in.
  Vector3 origin{0, RayOrigin().y, 0};
  for (int i = 0; i < 6; ++i) {
    auto hit = mz::Physics::Raycast(origin, {0, -1, 0}, mz::Physics::kInfinity, RayMask());
    if (!hit) return 0;
    auto* info = hit->gameObject->GetComponent<BarrierInformation>();
    const bool terrain = hit->gameObject->layer() == mz::physics_layers::kTerrain;
    // Ground is terrain without barrier information, or a barrier marked neverDestroy. Whatever
    // else the ray meets is passed by starting again 0.1 below the hit, for up to six hits. A
    // water surface counts 2.5 higher, so one at -3 gives -0.5.
    if ((terrain && !info) || (info && info->neverDestroy))
      return hit->point.y + (hit->gameObject->CompareTag("WaterSurface") ? 2.5f : 0.0f);
    origin = hit->point - Vector3{0, 0.1f, 0};
  }
  // Six hits without ground give the same 0 as a ray that meets nothing, so a caller cannot tell
  // either from real ground at height 0.
  return 0;
}
