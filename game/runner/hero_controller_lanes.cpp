// The runner's commands and its sideways model: lane changes, chaining, the pending command,
// crossroads turns and the tutorial steps the commands advance.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/objects/item_information.h"
#include "game/runner/game_guide.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"
#include "game/track/crossroads.h"
#include "game/track/terrain_information.h"

using mz::Vector3;

namespace {

bool Playing() { return Modules::statusGame == StatusGame::play; }

/// The lowest and highest lane of a road with `lanes` lanes.
void LaneRange(int lanes, int& low, int& high) {
  // Three lanes give -1 to 1, four give -1 to 2 and five give -2 to 2, so a four-lane road has its
  // extra lane on the right.
  low = lanes == 5 ? -2 : -1;
  high = lanes == 3 ? 1 : 2;
}

}  // namespace

// ---- commands ------------------------------------------------------------------------------------

void HeroController::MoveLeft(bool) { MoveSide(true); }

void HeroController::MoveRight(bool) { MoveSide(false); }

// Turns one sideways command into a crossroads turn, a lane change or nothing. The crossroads
// probe comes first because a swipe it takes must not move the runner a lane as well; after that
// runCrossroads blocks further swipes at the first test.
void HeroController::MoveSide(bool left) {
  if (!Playing() || Modules::runCrossroads || Modules::lockControll) return;
  const int step = left ? -1 : 1;
  if (CheckCrossroads({static_cast<float>(step), 0, 0})) return;
  // In the bonus or on a flight item the commands keep to lanes -1 to 1, however wide the road is.
  // From lane 1 a right swipe gives 1 * 1 = 1 and is dropped, while a left swipe gives 1 * -1 = -1
  // and passes.
  if (numberLaneNew * step >= 1 && (Modules::useBonus || FlightItem())) return;
  const int command = left ? 0 : 1;  // the guide's step and the board's sound: 0 left, 1 right
  AdvanceGuide(command);
  // The hook returns true when it has dealt with the sound itself, which silences the plain swipe
  // below. The boat's sound plays whatever the hook answers.
  const bool boardSound = RunnerHooks::boardSwipeSound && RunnerHooks::boardSwipeSound(command);
  if (Modules::useBoat) Modules::PlayAudioClipFree(Modules::audioBoatSwipeMove, false);
  else if (!boardSound) Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
  MoveHero(left);
  SideStepClip(left);
  Modules::flyCamCatch = false;
}

// Picks the side clip and its matching kind from the run mode, with nothing changed in typeAniRun
// itself, so the mode is still there to return to after the side step.
void HeroController::SideStepClip(bool left) {
  // An unfinished jump keeps its own clip, and so does a fall. On a flight item doneJumpHero is
  // not looked at, so side clips still play in the air.
  const bool ownJump = !doneJumpHero && !FlightItem();
  if (ownJump || checkFalling) return;
  const bool board = OnHoverbikeBoard() || Modules::useBoat;
  const bool broom = RunnerHooks::jetpackIsBroom && RunnerHooks::jetpackIsBroom();
  Clip clip;
  TypeAniRun kind = TypeAniRun::none;
  float factor = 0.6f;
  auto side = [&](TypeAniRun l, TypeAniRun r) { return left ? l : r; };
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      clip = left ? aniLeftNormal : aniRightNormal;
      kind = side(TypeAniRun::moveNormalLeft, TypeAniRun::moveNormalRight);
      break;
    case TypeAniRun::runMagnet:
      clip = left ? aniLeftMagnet : aniRightMagnet;
      kind = side(TypeAniRun::moveMagnetLeft, TypeAniRun::moveMagnetRight);
      break;
    case TypeAniRun::runSkis:
      // On a hoverbike or a boat the skis mode borrows the cable clips, which come as a list to
      // pick from, and takes the larger factor of 0.9. The kind stays a skis kind, so later code
      // still sees the skis mode.
      clip = board ? Pick(left ? aniLeftCable : aniRightCable) : (left ? aniLeftSkis : aniRightSkis);
      kind = side(TypeAniRun::moveSkisLeft, TypeAniRun::moveSkisRight);
      factor = board ? 0.9f : 0.6f;
      break;
    case TypeAniRun::runSkisMagnet:
      clip = board ? Pick(left ? aniLeftCableMagnet : aniRightCableMagnet) : (left ? aniLeftSkisMagnet : aniRightSkisMagnet);
      kind = side(TypeAniRun::moveSkisMagnetLeft, TypeAniRun::moveSkisMagnetRight);
      factor = board ? 0.9f : 0.6f;
      break;
    case TypeAniRun::runRocket:
      clip = broom ? (left ? aniLeftBroom : aniRightBroom) : (left ? aniLeftRocket : aniRightRocket);
      kind = side(TypeAniRun::moveRocketLeft, TypeAniRun::moveRocketRight);
      break;
    case TypeAniRun::runRocketMagnet:
      clip = broom ? (left ? aniLeftBroomMagnet : aniRightBroomMagnet) : (left ? aniLeftRocketMagnet : aniRightRocketMagnet);
      kind = side(TypeAniRun::moveRocketMagnetLeft, TypeAniRun::moveRocketMagnetRight);
      break;
    case TypeAniRun::runCable:
      clip = Pick(left ? aniLeftCable : aniRightCable);
      kind = side(TypeAniRun::moveCableLeft, TypeAniRun::moveCableRight);
      break;
    case TypeAniRun::runCableMagnet:
      clip = Pick(left ? aniLeftCableMagnet : aniRightCableMagnet);
      kind = side(TypeAniRun::moveCableMagnetLeft, TypeAniRun::moveCableMagnetRight);
      break;
    case TypeAniRun::runJetBall:
      clip = left ? aniLeftJetBall : aniRightJetBall;
      kind = side(TypeAniRun::moveJetBallLeft, TypeAniRun::moveJetBallRight);
      break;
    case TypeAniRun::runJetBallMagnet:
      clip = left ? aniLeftJetBallMagnet : aniRightJetBallMagnet;
      kind = side(TypeAniRun::moveJetBallMagnetLeft, TypeAniRun::moveJetBallMagnetRight);
      break;
    // Modes without side clips leave before CallAniNew, since clip and kind have not been filled
    // in.
    default:
      return;
  }
  CallAniNew(clip, kind, false, factor, 0, -1);
}

// Starts a jump, or with checkMoreMove keeps a refused one as pending command 3, which
// AutoControlLast replays when a lane change ends. Without checkMoreMove a refused jump is simply
// lost.
void HeroController::MoveUp(bool checkMoreMove) {
  if (!Playing() || Modules::lockControll) return;
  // A jump under way blocks another one, except while the runner is being sent back (doneBackHero
  // false) or handleJumpSkisWall is set. CheckAniAllowJump can still refuse in those cases.
  const bool ownJump = !doneJumpHero && doneBackHero && handleJumpSkisWall == 0;
  if (ownJump || !CheckAniAllowJump()) {
    if (checkMoreMove) addMoreMove = 3;
    return;
  }
  AdvanceGuide(2);

  // The jump sound.
  if (OnHoverboard()) {
    // The board hook is asked only on a hoverboard, with 2 for the jump, following on from 0 and 1
    // for the side steps. The order of the branches matters: a hoverboard's sound wins over the
    // power jump's, and that over the boat's.
    if (!(RunnerHooks::boardSwipeSound && RunnerHooks::boardSwipeSound(2)))
      Modules::PlayAudioClipFree(Modules::audioSkisJumpStart, false);
  } else if (Modules::usePower) {
    Modules::PlayAudioClipFree(Modules::audioSneakerJump, false);
  } else if (Modules::useBoat) {
    Modules::PlayAudioClipFree(Modules::audioBoatJump, false);
  } else {
    Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
  }
  if (Modules::useBoat && RunnerHooks::boatSpray) RunnerHooks::boatSpray(*this, false);

  JumpHero(false);

  // 1 means caught and 2 missed; 0, also used when no hook is set, gives the ordinary jump clip.
  // Catch and miss clips replace the mode's own jump clip and go in as jumpNormal in every mode.
  const int flyCam = RunnerHooks::checkCatchFlyCam ? RunnerHooks::checkCatchFlyCam(*this) : 0;
  const bool boatLike = Modules::useBoat || OnHoverbikeBoard();
  if (flyCam == 1) {
    Modules::flyCamCatch = true;
    CallAniNew(boatLike ? aniFlyCamCatchBoat : OnHoverboard() ? aniFlyCamCatchSkis : aniFlyCamCatch,
               TypeAniRun::jumpNormal, false, 1.25f, 0, -1);
  } else if (flyCam == 2) {
    CallAniNew(boatLike ? aniFlyCamMissBoat : OnHoverboard() ? aniFlyCamMissSkis : aniFlyCamMiss, TypeAniRun::jumpNormal,
               false, 1.25f, 0, -1);
    const Modules::AudioClipList& voices = maleHero ? Modules::audioMissCatchMale : Modules::audioMissCatchFemale;
    // The list is tested before a voice is drawn, as an empty one has no valid index.
    if (!voices.empty()) Modules::PlayAudioClipFree(voices[mz::Random::Range(0, static_cast<int>(voices.size()))], false);
  } else {
    const bool power = Modules::usePower;
    const bool hoverbike = OnHoverbikeBoard();
    const bool boat = Modules::useBoat;
    // Only the four ground modes have a jump clip here; in the others the current clip stays,
    // though statusHero still becomes jump. Where a hoverbike and a boat could both apply, the
    // hoverbike's clips win.
    switch (typeAniRun) {
      case TypeAniRun::runNormal:
        if (power) CallAniNew(Pick(aniJumpPower), TypeAniRun::jumpPower, false, 1.25f, 0, -1);
        else CallAniNew(Pick(aniJumpNormal), TypeAniRun::jumpNormal, false, 1.25f, 0, -1);
        break;
      case TypeAniRun::runMagnet:
        if (power) CallAniNew(Pick(aniJumpMagnetPower), TypeAniRun::jumpMagnetPower, true, 1.25f, 0, -1);
        else CallAniNew(Pick(aniJumpMagnet), TypeAniRun::jumpMagnet, false, 1.25f, 0, -1);
        break;
      case TypeAniRun::runSkis:
        if (power)
          CallAniNew(Pick(hoverbike ? aniJumpCablePower : boat ? aniJumpBoatPower : aniJumpSkisPower),
                     TypeAniRun::jumpSkisPower, false, 1.25f, 0, -1);
        else
          CallAniNew(Pick(hoverbike ? aniJumpCable : boat ? aniJumpBoat : aniJumpSkis), TypeAniRun::jumpSkis, false,
                     1.25f, 0, -1);
        break;
      case TypeAniRun::runSkisMagnet:
        if (power)
          CallAniNew(Pick(hoverbike ? aniJumpCableMagnetPower : boat ? aniJumpBoatMagnetPower : aniJumpSkisMagnetPower),
                     TypeAniRun::jumpSkisMagnetPower, false, 1.25f, 0, -1);
        else
          CallAniNew(Pick(hoverbike ? aniJumpCableMagnet : boat ? aniJumpBoatMagnet : aniJumpSkisMagnet),
                     TypeAniRun::jumpSkisMagnet, false, 1.25f, 0, -1);
        break;
      default:
        break;
    }
  }
  statusHero = StatusHero::jump;
}

// ---- lane changes ----------------------------------------------------------------------------------

void HeroController::MoveHero(bool moveLeft) {
  int low = 0, high = 0;
  LaneRange(GetTotalLaneNow(), low, high);
  // The test is on the lane held now, not the one asked for. On three lanes a right command in
  // lane 1 passes and aims at lane 2; with numberLaneNew at 2 further commands are dropped until
  // it is back in range.
  if (numberLaneNew < low || numberLaneNew > high) return;
  if (!doneMoveLeftRight) numberLaneOld = numberLaneNew;  // chain from the target of the move under way
  // Value 1 refuses a move to the left and 2 one to the right. A command the other way goes on
  // below, where the value is cleared and the stopped sideways motion is released.
  if ((handleJumpSkisWall == 1 && moveLeft) || (handleJumpSkisWall == 2 && !moveLeft)) {
    numberLaneNew = numberLaneOld;
    return;
  }
  if (handleJumpSkisWall != 0) {
    handleJumpSkisWall = 0;
    stopMoveLeftRight = false;
  }
  // A new command ends a return still under way. The step is then counted from numberLaneNew, the
  // lane the state already names, and not from the older start lane.
  if (!doneBackHero) {
    doneBackHero = true;
    mesStartBack = false;
    numberLaneOld = numberLaneNew;
    listCollCheck.clear();
  }
  ResetDown(false, false);
  speedMove = numSpeedAct * speedMoveLeftRight;
  if (OnHoverbikeBoard() || Modules::useBoat) speedMove *= 1.5f;
  SetCameraFollow(0.1f);
  // The start point is the middle of the start lane, even when the command comes halfway between
  // two lanes; the figure itself is not moved here.
  oldPointBefore = {LaneX(numberLaneOld), Height(), 0};
  doneMoveLeftRight = false;
  RemoveForceHero(true);
  if (!FlightItem())
    if (mz::Rigidbody* body = myRigidbody.Get()) body->SetInterpolate(true);
  // RunMoveHero moves the figure only with stopMoveLeftRight false and mesStartMove true, so both
  // are set for each new move.
  stopMoveLeftRight = false;
  mesStartMove = true;
  mesSwipeJump = false;
  // The newest command wins: a lane change drops whatever was pending. It also keeps a side step
  // replayed by AutoControlLast from being replayed again when it ends.
  addMoreMove = 0;
  // With a move from 0 to 1 under way, a second right makes it 1 to 2, and a left makes it 1 to 0,
  // turning the figure back from where it is.
  numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
  sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
  TaskData::countTimeStay = 0;
  // Taken once at the start; RunMoveHero uses it for the whole move to decide whether a falling
  // runner also sinks.
  checkInAir = CheckOnTheAir();
}

// Carries the figure sideways by one frame's share of speedMove and hands over to
// SetDoneMoveLeftRight on arrival.
void HeroController::RunMoveHero() {
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect) mesStartMove = false;
  if (stopMoveLeftRight || !mesStartMove) return;
  const float dt = mz::Time::deltaTime;
  const float targetX = LaneX(numberLaneNew);
  Vector3 p = transform()->position();
  float y = p.y;
  if (checkFalling && checkInAir) y -= 15 * dt;
  p = {p.x + speedMove * dt * static_cast<float>(sightCheckMove), y, 0};
  PlaceAt(p);
  // Multiplying by the direction lets one test serve both ways. Going right to x = 2, a figure at
  // 2.1 gives -0.1 and has arrived; going left to -2, one at -1.9 gives 0.1 and goes on. A long
  // frame may overshoot, which the snap to the lane's middle corrects.
  if ((targetX - p.x) * static_cast<float>(sightCheckMove) <= 0) SetDoneMoveLeftRight();
}

void HeroController::SetDoneMoveLeftRight() {
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  doneMoveLeftRight = true;
  mesStartMove = false;
  const Vector3 p{LaneX(numberLaneNew), Height(), 0};
  PlaceAt(p);
  numberLaneOld = numberLaneNew;
  oldPointBefore = p;
  SetFallingAfterAction(!mesSwipeJump, true);
  // The pending command runs only after the lanes and doneMoveLeftRight are settled, so that it
  // starts from the lane just reached as a fresh move.
  AutoControlLast();
  if (stumbleSide) {
    RemoveSpeedSlow();
    stumbleSide = false;
  }
}

// Codes 1 to 4 are left, right, up and down. Up and down pass true, so a jump that is still
// refused is stored again.
void HeroController::AutoControlLast() {
  if (!Playing()) return;
  switch (addMoreMove) {
    case 1: MoveLeft(false); break;
    case 2: MoveRight(false); break;
    case 3: MoveUp(true); break;
    case 4: MoveDown(true); break;
    default: break;
  }
}

int HeroController::GetTotalLaneNow() {
  // The marker under the road is a trigger: only this probe looks for it.
  auto hit = mz::Physics::Raycast({0, -150, 0}, {0, 1, 0}, mz::Physics::kInfinity, RayMask(),
                                  mz::QueryTriggerInteraction::Collide);
  // With no marker found the road counts as three lanes wide.
  if (!hit) return 3;
  const float width = hit->transform->lossyScale().x;
  // The marker's x scale stands for the road width, and the limits belong to the narrower road: 18
  // gives four lanes, exactly 20 still four, and exactly 15 three.
  return width > 20 ? 5 : width > 15 ? 4 : 3;
}

void HeroController::SetLaneFollowItem(float pointItems) {
  // Rounding comes before the limits, so 1.4 becomes 1 and stays in lane 0, while 1.6 becomes 2
  // and gives lane 1. The outer lanes of wider roads are never chosen.
  const int r = static_cast<int>(std::lround(pointItems));
  const int lane = r <= -2 ? -1 : r >= 2 ? 1 : 0;
  numberLaneOld = numberLaneNew = lane;
  const Vector3 p{LaneX(lane), Height(), 0};
  PlaceAt(p);
  oldPointBefore = p;
}

// ---- crossroads ----------------------------------------------------------------------------------

bool HeroController::CheckCrossroads(Vector3 direction) {
  // Cleared first, so the result speaks for this probe alone and not for an earlier turn.
  Modules::runCrossroads = false;
  Vector3 origin = RayOrigin();
  // The marker is a trigger, so the ray meets triggers; pickups in the lanes beside the runner are
  // triggers too and would hide the marker behind them, so the ray goes on past them.
  for (int i = 0; i < 16; ++i) {
    auto hit = mz::Physics::Raycast(origin, direction, mz::Physics::kInfinity, RayMask(),
                                    mz::QueryTriggerInteraction::Collide);
    if (!hit) break;
    if (auto* cr = hit->gameObject->GetComponent<Crossroads>()) {
      SetRunCrossroads(cr, direction.x < 0);
      break;
    }
    // Anything other than a trigger pickup ends the search, so a solid obstacle hides a marker
    // behind it.
    if (!hit->collider->isTrigger() || !hit->gameObject->GetComponent<ItemInformation>()) break;
    origin = hit->point + direction * 0.05f;
  }
  return Modules::runCrossroads;
}

void HeroController::SetRunCrossroads(Crossroads* crObject, bool leftDirect) {
  TerrainInformation* section = crObject ? crObject->terrainCrossroads.Get() : nullptr;
  // Without a section nothing is set, so CheckCrossroads returns false and the swipe becomes a
  // lane change.
  if (!section) return;
  Modules::terrainCrossroads = section->gameObject();
  Modules::rotateCrossroads = section->objectRotate;
  Modules::runCrossroads = true;
  Modules::leftCrossroads = leftDirect;
  Modules::moveCrossroads = true;
  Modules::detalTerrain = section->transform()->position().z;
}

// ---- tutorial ------------------------------------------------------------------------------------

void HeroController::AdvanceGuide(int stepBefore) {
  // Only the command the guide is waiting for moves it on; others, and repeats of an earlier step,
  // leave it alone.
  if (Modules::gameGuide != "YES" || Modules::stepGuide != stepBefore) return;
  Modules::stepGuide = stepBefore + 1;
  if (mz::SceneObject* panel = Modules::panelGameGuide.Get()) {
    static const AllLanguages::LangText* const kTexts[] = {&AllLanguages::playSwipeRight, &AllLanguages::playSwipeUp,
                                                           &AllLanguages::playSwipeDown, &AllLanguages::playCatchFlyCam};
    if (mz::SceneObject* label = Modules::GetChildObject(panel, "TextGuide"))
      if (auto* text = label->GetComponent<mz::Text>())
        text->text = AllLanguages::Text(*kTexts[stepBefore], Modules::indexLanguage);
    // The page shows either the arrow (touch screens) or the key hints (keyboards); both follow the
    // step, so whichever is shown is right.
    mz::SceneObject* arrow = Modules::GetChildObject(panel, "ArrowGuide");
    auto trigger = [panel](const char* child, const char* name) {
      if (mz::SceneObject* o = Modules::GetChildObject(panel, child))
        if (auto* animator = o->GetComponent<mz::Animator>()) animator->SetTrigger(name);
    };
    static const char* const kKeys[] = {"KeyLeft", "KeyRight", "KeyUp", "KeyDown"};
    // Indexed by the step just done but holding the angle for the next: after the left swipe (0)
    // the arrow turns to 180 while KeyLeft goes idle and KeyRight plays. Step 3 has no entry,
    // hence the test below.
    static const float kArrowAngle[] = {180, 270, 90};
    if (stepBefore < 3) {
      if (arrow) arrow->transform().SetLocalEulerAngles({0, 0, kArrowAngle[stepBefore]});
      trigger(kKeys[stepBefore], "TriIdle");
      trigger(kKeys[stepBefore + 1], "TriPlay");
      return;
    }
    if (arrow) arrow->SetActive(false);
    for (const char* key : kKeys)
      if (mz::SceneObject* o = Modules::GetChildObject(panel, key)) o->SetActive(false);
  }
  // Reached by the earlier steps only when there is no panel. The last step goes on to the drone
  // with or without one.
  if (stepBefore < 3) return;
  // The last move calls a drone to catch; without one (or without a board to ride next) the guide
  // goes on by itself.
  if (RunnerHooks::startFlyCamNow) RunnerHooks::startFlyCamNow();
  GameGuide::PassOverMissingSteps();
}
