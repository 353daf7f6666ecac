// The runner: start, the per-frame order, restarts, clip playback and the clip gates.
#include "game/runner/hero_controller.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/runner/camera_controller.h"
#include "game/runner/clip_fields.h"
#include "game/runner/enemy_controller.h"
#include "game/runner/item_sounds.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/state/run_lifecycle.h"
#include "game/state/task_data.h"

using mz::Vector3;

// ---- lifecycle -----------------------------------------------------------------------------------

void HeroController::Start() {
  if (myBagTake) myBagTake->SetActive(false);
  if (myBagUse) myBagUse->SetActive(false);
  if (mz::SceneObject* col = myCollider.Get()) {
    // Reads the collider's untouched size as the baseline for later resets, so it has to happen
    // before a slide or a flight changes the scale. Without a collider the fields keep the values
    // they had.
    originScaleY = col->transform().localScale().y;
    originScaleX = col->transform().localScale().x;
    originPointY = col->transform().localPosition().y;
  }
  // Switching the object off does not leave this function, so the references below are still
  // filled in for a figure that starts hidden.
  if (deactiveAfferInstan) gameObject()->SetActive(false);
  // References already set are kept; the lookups from here on only fill the empty ones.
  if (!myRigidbody) myRigidbody = GetComponent<mz::Rigidbody>();
  if (!myAnimation) myAnimation = GetComponent<mz::Animation>();
  if (!cameraController) {
    // The main camera's own component is preferred, and the whole scene is searched only when that
    // gives nothing.
    if (mz::Camera* cam = mz::Camera::main()) cameraController = cam->GetComponent<CameraController>();
    if (!cameraController) cameraController = gameObject()->scene()->FindComponent<CameraController>(true);
  }
  if (!enemyController) enemyController = gameObject()->scene()->FindComponent<EnemyController>(true);
}

void HeroController::Update() {
  // Comes before the early return, so menu figures and a stopped game keep a correct shadow too.
  UpdateShadow();
  if (onlyShowMenu > 0 || Modules::statusGame == StatusGame::stop) return;
  // These steps also run when the status is over, because only stop returns above; a move or fall
  // under way can therefore finish after a crash. The checks further down are limited to play.
  ReturnRunBasic();
  RunMoveHero();
  RunJumpHero();
  RunBackHero();
  // The hooks are filled in by other modules and may be empty, so each one is tested before it is
  // called.
  if (RunnerHooks::runFlyBalloon) RunnerHooks::runFlyBalloon(*this);
  if (RunnerHooks::runFlyCam) RunnerHooks::runFlyCam(*this);
  // Physics engines commonly stop simulating a body that has come to rest; waking it keeps the
  // runner taking part in the simulation.
  if (mz::Rigidbody* body = myRigidbody.Get(); body && body->IsSleeping()) body->WakeUp();

  if (Modules::statusGame != StatusGame::play) return;
  const float y = Height();
  // The two special modes give up at a height of -5 and hand over to their hook, while the normal
  // track ends the run below -50. The order matters: in a special mode a runner at -60 still takes
  // the first matching branch and does not end the run here.
  if (Modules::useBonus && y < -5) {
    if (RunnerHooks::setDownBonusRoad) RunnerHooks::setDownBonusRoad(0, 0, true);
  } else if (Modules::useTemple && y < -5) {
    if (RunnerHooks::setDownTempleRun) RunnerHooks::setDownTempleRun(0, 0, true);
  } else if (y < -50) {
    RunLifecycle::ChangeStatus(StatusGame::over, "the runner fell below the track");
    Modules::HandleGameOver();
  }
}

void HeroController::UpdateShadow() {
  mz::SceneObject* shadow = shadowHero.Get();
  auto* blob = shadow ? shadow->GetComponent<mz::BlobShadow>() : nullptr;
  if (!blob) return;
  // RayMask leaves out the runner's own layer, otherwise the ray could stop at his own collider
  // and put the shadow on his body.
  auto hit = mz::Physics::Raycast(RayOrigin(), {0, -1, 0}, 60, RayMask());
  // The lift of 0.02 keeps the shadow from flickering against the surface. With no ground within
  // 60 units the height is set far below, as over a gap.
  blob->groundHeight = hit ? hit->point.y + 0.02f : -1000.0f;
}

// ---- restart ---------------------------------------------------------------------------------------

void HeroController::ReStart(float heightHero) {
  // Menu figures take no part in a run, and SetupShowMenu has destroyed their body.
  if (onlyShowMenu > 0) return;
  ResetCameraFollow();
  ResetStatus();
  ResetFigureOffset();
  ResetDown(false, false);
  // Both lane numbers are reset together with the position below, which is the middle lane:
  // LaneX(0) is 0.
  numberLaneOld = numberLaneNew = 0;
  handleJumpSkisWall = 0;
  addMoreMove = 0;
  // heightHero is added to the present height rather than to the ground: a runner at 0.5 restarted
  // with 2 begins at 2.5. The x and z positions go back to 0.
  const Vector3 p{0, Height() + heightHero, 0};
  PlaceAt(p);
  // Has to match the new place, since the chaser reads the x of this point once a run is over.
  oldPointBefore = p;
  overBonusRoad = false;
  checkFalling = false;
  AddForceHero(5);

  typeAniRun = TypeAniRun::runNormal;
  statusHero = StatusHero::run;
  CallAniNew(aniRunNormal, TypeAniRun::runNormal, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);

  // Clears the delayed calls of the last run, and must come before the two timers below, which it
  // would otherwise cancel as well.
  CancelInvoke();
  Invoke(&HeroController::UpdateFarEnemy, static_cast<float>(Modules::timeFarEnemy));
  // The first check comes after half a second and repeats at that interval until the next
  // CancelInvoke.
  InvokeRepeating(&HeroController::CheckCeintBlock, 0.5f, 0.5f);

  stumbleSlow = false;
  stumbleSide = false;
  usingNextGate = false;
  showRemindCatch = false;
  oldSpeedRun = -1;
  // Nothing of a flight outlives the run it was in: the body's width, its sound, a hidden board.
  if (mz::SceneObject* col = myCollider.Get()) {
    // Only the width is put back here; height and depth are written as they stand.
    const Vector3 s = col->transform().localScale();
    col->transform().SetLocalScale({originScaleX, s.y, s.z});
  }
  PlayFlightLoop(gameObject(), TypeItems::coin);
  skisHide = nullptr;
  SetStopEffectQuick();
  if (effectStunned) effectStunned->SetActive(false);
  TaskData::countTimeStay = 0;

  // A run that starts on water starts on a boat.
  const Vector3 ahead = transform()->position() + Vector3{0, 0, 10};
  // The ray goes down from a point 10 units ahead of the runner, so a restart at z = 0 tests the
  // track at z = 10. The hit is tested before its object is read, so empty space ahead simply
  // means no boat.
  if (auto hit = mz::Physics::Raycast(ahead, {0, -1, 0}); hit && hit->gameObject->CompareTag("WaterSurface"))
    if (RunnerHooks::callBoats) RunnerHooks::callBoats(*this);

  if (mz::Camera* cam = mz::Camera::main()) Modules::PlayAudioClipLoop(Modules::audioBackgrond, cam->gameObject(), true, false);
}

void HeroController::ResetStatus() {
  // Each of the three moves (sideways, jump, back) has a started flag and a done flag, and idle
  // means started is false and done is true. The pairs have to change together, or the next Update
  // would meet a move that is half under way.
  doneMoveLeftRight = true;
  mesStartMove = false;
  mesStartJump = false;
  doneJumpHero = true;
  mesStartBack = false;
  doneBackHero = true;
}

void HeroController::ResetItemUse() {
  static const char* const kItems[] = {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable", "JetBall"};
  // Takes the models off by name, so a new item model that should vanish on a reset needs its name
  // in the list.
  for (const char* name : kItems) RemoveModelUseItem(name);
  Modules::useHoverSecretBox = 0;
  Modules::xDiamondSecretBox = 1;
  Modules::xPointSecretBox = 0;
  // The multiplier falls back to countScoreUse, not to 1, and the label is written after it: a
  // countScoreUse of 3 shows as "x3".
  Modules::xPointPlayer = Modules::countScoreUse;
  if (mz::Text* t = Modules::textXPointPlay.Get()) t->text = "x" + std::to_string(Modules::xPointPlayer);
}

// ---- clips ------------------------------------------------------------------------------------

void HeroController::CallAniNew(const Clip& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore, float speedAdd,
                                float maxSpeed) {
  mz::Animation* animation = myAnimation.Get();
  // With an empty clip nothing changes at all: mesAniRunNow keeps its value, so the gates below go
  // on describing the clip that is really playing.
  if (!animation || !aniClip) return;
  CheckFinishTakeBag();
  float speed = speedAdd + numSpeedAni * speedMore;
  // The cap applies to the finished sum: 0.4 + 1 * 1 gives 1.4, which a maxSpeed of 1.2 cuts to
  // 1.2, while -1 leaves it alone.
  if (maxSpeed != -1) speed = std::min(speed, maxSpeed);
  // The CheckAni gates read this value, so a run clip has to be started here and not directly on
  // the animation component.
  mesAniRunNow = typeAni;
  // A short blend keeps the block figure from snapping between poses; the new clip is the playing
  // one from this call on.
  animation->Play(aniClip, {.speed = speed, .wrapMode = loopAni ? mz::WrapMode::kLoop : mz::WrapMode::kOnce,
                            .time = 0, .fadeLength = 0.06f});
}

// Plays a clip without touching mesAniRunNow, so the gates do not notice it. The result is the
// real playing time in seconds: a clip of 3 s at speed 1.5 gives 2. Speed 0 or an empty clip gives
// 0, so a caller that waits for this time does not wait at all.
float HeroController::CallAniMenu(const Clip& aniClip, float speedAni, bool loopAni) {
  mz::Animation* animation = myAnimation.Get();
  if (!animation || !aniClip || speedAni == 0) return 0;
  animation->Play(aniClip, {.speed = speedAni, .wrapMode = loopAni ? mz::WrapMode::kLoop : mz::WrapMode::kOnce,
                            .time = 0, .fadeLength = 0.1f});
  return aniClip->length() / speedAni;
}

namespace {
// The gates below compare positions in the enum, which makes the order of TypeAniRun part of their
// logic. A new value has to be placed inside the range it belongs to, and moving one can silently
// change what the runner may do.
int Kind(TypeAniRun t) { return static_cast<int>(t); }
}  // namespace

bool HeroController::CheckAniRunBasic() const {
  // Both ends count, so runNormal and runJumper are themselves run clips.
  return Kind(mesAniRunNow) >= Kind(TypeAniRun::runNormal) && Kind(mesAniRunNow) <= Kind(TypeAniRun::runJumper);
}

bool HeroController::CheckAniAllowReturnRun() const {
  // Holds back the return to running for the whole span from the first jump value to fallJumper,
  // so a jump or fall clip is not cut off by the run.
  return !(Kind(mesAniRunNow) >= Kind(TypeAniRun::jumpNormal) && Kind(mesAniRunNow) <= Kind(TypeAniRun::fallJumper));
}

bool HeroController::CheckAniAllowJump() const {
  const bool jumping =
      Kind(mesAniRunNow) >= Kind(TypeAniRun::jumpNormal) && Kind(mesAniRunNow) <= Kind(TypeAniRun::jumpSkisMagnetPower);
  // The range ends earlier than the one in CheckAniAllowReturnRun: a clip numbered after
  // jumpSkisMagnetPower and up to fallJumper still blocks the return to running but no longer
  // blocks a jump. A flight item forbids jumping whatever clip is playing.
  return !jumping && !FlightItem();
}

// Does not look at the clip, so this gate lets the runner go down in the middle of a jump.
bool HeroController::CheckAniAllowDown() const { return !FlightItem(); }

// The second test stops a board from being called while one is already in use.
bool HeroController::CheckAniAllowSkis() const { return !FlightItem() && !Modules::useSkis; }

// ---- camera helpers --------------------------------------------------------------------------------

void HeroController::SetupShowMenu(int indexValue) {
  onlyShowMenu = indexValue;
  if (onlyShowMenu > 0)
    if (mz::Rigidbody* body = myRigidbody.Get()) {
      // A figure on show in the menu must not be moved by physics. The reference is cleared in the
      // same step so that nothing here uses the body on its way out; setting the index back to 0
      // later does not bring the body back.
      mz::Destroy(body);
      myRigidbody = nullptr;
    }
}

void HeroController::SetBackObjectFollow() {
  // Despite the name, the followed object stays the same; only the offsets return to those the run
  // began with, discarding what UpdateDeltaPoint added.
  if (CameraController* cam = cameraController.Get()) cam->ResetDeltaPoint();
  usingNextGate = false;
}

void HeroController::SetCameraFollow(float timeFollow) {
  // Lasts until ResetCameraFollow, which ReStart calls so that a changed follow time does not
  // reach the next run.
  if (CameraController* cam = cameraController.Get()) cam->timeFollow = timeFollow;
}

void HeroController::ResetCameraFollow() {
  if (CameraController* cam = cameraController.Get()) cam->ResetTimeFollow();
}

// ---- small helpers ---------------------------------------------------------------------------------

bool HeroController::OnHoverboard() const { return Modules::useSkis; }

bool HeroController::OnHoverbikeBoard() const {
  // useSkis is set for the hoverbike too, so OnHoverboard is also true whenever this is. Code that
  // treats the two rides differently has to ask this one first.
  return Modules::useSkis && RunnerHooks::isHoverbike && RunnerHooks::isHoverbike();
}

// The flags are shared by the whole game, so this needs no runner. CameraController uses it as
// well, to follow the full height during a flight.
bool HeroController::FlightItem() {
  return Modules::useJumper || Modules::useRocket || Modules::useCable || Modules::useJetBall;
}

float HeroController::Height() const { return transform()->position().y; }

// With moveLeftRight 3, lanes -1, 0 and 1 lie at x = -3, 0 and 3.
float HeroController::LaneX(int lane) const { return moveLeftRight * static_cast<float>(lane); }

// Returns null when there is no main character or it carries no HeroController, so callers have to
// test the result.
HeroController* HeroController::MainHero() {
  mz::SceneObject* o = Modules::mainCharacter.Get();
  return o ? o->GetComponent<HeroController>() : nullptr;
}

HeroController::Clip HeroController::Pick(const ClipList& list) {
  // An empty list gives an empty clip, which CallAniNew and CallAniMenu ignore, and it also keeps
  // Range from being asked for a number out of nothing.
  return list.empty() ? Clip() : list[mz::Random::Range(0, static_cast<int>(list.size()))];
}

Vector3 HeroController::RayOrigin() const {
  // Without a separate ray point the rays start at the figure's own position.
  const mz::SceneObject* from = pointCheckRay.Get() ? pointCheckRay.Get() : gameObject();
  return from->transform().position();
}

// Sets every bit but one: if kHero were 3, the shift would give 8 and the inverted mask would let
// through all layers except number 3.
uint32_t HeroController::RayMask() { return ~(1u << mz::physics_layers::kHero); }

void HeroController::PlaceAt(Vector3 p) { transform()->SetPosition(p); }

void HeroController::Vibrate() { mz::device::Vibrate(); }

// ---- fields ------------------------------------------------------------------------------------------

void HeroController::Visit(mz::FieldVisitor& v) {
  // The strings are the keys under which values are stored and found again, so they have to stay
  // in step with existing data, odd spellings included. Renaming a member is harmless as long as
  // its string is kept.
  v("idHero", idHero);
  v("codeBody", codeBody);
  v("maleHero", maleHero);
  v("speedPercent", speedPercent);
  v("costHero", costHero);
  v("noteHero", noteHero);
  v("iconSale", iconSale);
  v("effectUnlock", effectUnlock);
  v("modelIdelShow", modelIdelShow);
  v("moveLeftRight", moveLeftRight);
  v("speedMoveLeftRight", speedMoveLeftRight);
  v("numSpeedAct", numSpeedAct);
  v("numberLaneOld", numberLaneOld);
  v("numberLaneNew", numberLaneNew);
  v("speedMove", speedMove);
  v("sightCheckMove", sightCheckMove);
  v("mesStartMove", mesStartMove);
  v("doneMoveLeftRight", doneMoveLeftRight);
  v("stopMoveLeftRight", stopMoveLeftRight);
  v("handleJumpSkisWall", handleJumpSkisWall);
  v("addMoreMove", addMoreMove);
  v("oldPointBefore", oldPointBefore);
  v("checkInAir", checkInAir);
  v("mesSwipeJump", mesSwipeJump);
  v("pointCheckRay", pointCheckRay);
  v("statusHero", statusHero);
  v("onlyShowMenu", onlyShowMenu);
  v("deactiveAfferInstan", deactiveAfferInstan);
  v("myCollider", myCollider);
  // The three origin values are visited like other fields, but Start measures them again whenever
  // a collider is set.
  v("originScaleY", originScaleY);
  v("originScaleX", originScaleX);
  v("originPointY", originPointY);
  v("typeAniRun", typeAniRun);
  v("mesAniRunNow", mesAniRunNow);
  v("jumpNormalHeight", jumpNormalHeight);
  v("speedJumpNormal", speedJumpNormal);
  v("timeLerpJumpNormal", timeLerpJumpNormal);
  v("timeLerpJumpPower", timeLerpJumpPower);
  v("jumpPowerHeight", jumpPowerHeight);
  v("speedJumpPower", speedJumpPower);
  v("jumpRocketHeight", jumpRocketHeight);
  v("jumpJumperHeight", jumpJumperHeight);
  v("jumpCableHeight", jumpCableHeight);
  v("jumpJetBallHeight", jumpJetBallHeight);
  v("speedJumpRocket", speedJumpRocket);
  v("speedJumpJumper", speedJumpJumper);
  v("speedJumpCable", speedJumpCable);
  v("speedJumpJetBall", speedJumpJetBall);
  v("jumpBonusHeight", jumpBonusHeight);
  v("speedJumpBonus", speedJumpBonus);
  v("numSpeedAni", numSpeedAni);
  v("speedJump", speedJump);
  v("maxHeightJump", maxHeightJump);
  v("timeBeginJump", timeBeginJump);
  v("timeLerpJump", timeLerpJump);
  v("mesStartJump", mesStartJump);
  v("doneJumpHero", doneJumpHero);
  v("checkFalling", checkFalling);
  v("isDown", isDown);
  v("timeFallNormal", timeFallNormal);
  v("timeFallPower", timeFallPower);
  v("timeFallJumper", timeFallJumper);
  v("countTimeFallNormal", countTimeFallNormal);
  v("countTimeFallPower", countTimeFallPower);
  v("countTimeFallJumper", countTimeFallJumper);
  v("typeCollider", typeCollider);
  v("checkEnterExitCol", checkEnterExitCol);
  v("oldCol", oldCol);
  v("listCollCheck", listCollCheck);
  v("typeRunOn", typeRunOn);
  v("stumbleSlow", stumbleSlow);
  v("stumbleSide", stumbleSide);
  v("mesStartBack", mesStartBack);
  v("doneBackHero", doneBackHero);
  v("speedBack", speedBack);
  v("sightCheckBack", sightCheckBack);
  v("speedMoveBack", speedMoveBack);
  v("effectStunned", effectStunned);
  v("overBonusRoad", overBonusRoad);
  v("hideMeshBonus", hideMeshBonus);
  v("usingNextGate", usingNextGate);
  v("showRemindCatch", showRemindCatch);
  v("oldSpeedRun", oldSpeedRun);
  v("myBagTake", myBagTake);
  v("myBagUse", myBagUse);
  v("useBag", useBag);
  v("takeBag", takeBag);
  v("boneFlyCam", boneFlyCam);
  v("arrowGuide", arrowGuide);
  v("listObjectHide", listObjectHide);
  v("shadowHero", shadowHero);
  // A value read into one of these four references takes precedence, since Start searches only for
  // those left empty.
  v("myAnimation", myAnimation);
  v("myRigidbody", myRigidbody);
  v("cameraController", cameraController);
  v("enemyController", enemyController);

// The # operator turns the member's name into its key, so the two cannot drift apart, but renaming
// a clip member here also changes its stored key. The type of the field selects the overload for
// one clip or for a list. In a list, names not found in the library are dropped, so it can come
// back shorter and with its later entries moved up.
#define MZ_CLIP(name) clip_fields::Visit(v, #name, name)
  MZ_CLIP(aniIdleMenu);
  MZ_CLIP(aniOhNoMenu);
  MZ_CLIP(aniRunNormal);
  MZ_CLIP(aniRunSneaker);
  MZ_CLIP(aniRunMagnet);
  MZ_CLIP(aniRunSneakerMagnet);
  MZ_CLIP(aniRunSkis);
  MZ_CLIP(aniRunSkisMagnet);
  MZ_CLIP(aniRunBoat);
  MZ_CLIP(aniRunBoatMagnet);
  MZ_CLIP(aniRunCable);
  MZ_CLIP(aniRunCableMagnet);
  MZ_CLIP(aniRunRocket);
  MZ_CLIP(aniRunRocketMagnet);
  MZ_CLIP(aniRunBroom);
  MZ_CLIP(aniRunBroomMagnet);
  MZ_CLIP(aniRunJetBall);
  MZ_CLIP(aniRunJetBallMagnet);
  MZ_CLIP(aniRunBonus);
  MZ_CLIP(aniRunJumper);
  MZ_CLIP(aniLeftNormal);
  MZ_CLIP(aniRightNormal);
  MZ_CLIP(aniLeftMagnet);
  MZ_CLIP(aniRightMagnet);
  MZ_CLIP(aniLeftSkis);
  MZ_CLIP(aniRightSkis);
  MZ_CLIP(aniLeftSkisMagnet);
  MZ_CLIP(aniRightSkisMagnet);
  MZ_CLIP(aniLeftCable);
  MZ_CLIP(aniRightCable);
  MZ_CLIP(aniLeftCableMagnet);
  MZ_CLIP(aniRightCableMagnet);
  MZ_CLIP(aniLeftRocket);
  MZ_CLIP(aniRightRocket);
  MZ_CLIP(aniLeftRocketMagnet);
  MZ_CLIP(aniRightRocketMagnet);
  MZ_CLIP(aniLeftBroom);
  MZ_CLIP(aniRightBroom);
  MZ_CLIP(aniLeftBroomMagnet);
  MZ_CLIP(aniRightBroomMagnet);
  MZ_CLIP(aniLeftJetBall);
  MZ_CLIP(aniRightJetBall);
  MZ_CLIP(aniLeftJetBallMagnet);
  MZ_CLIP(aniRightJetBallMagnet);
  MZ_CLIP(aniJumpNormal);
  MZ_CLIP(aniJumpPower);
  MZ_CLIP(aniJumpMagnet);
  MZ_CLIP(aniJumpMagnetPower);
  MZ_CLIP(aniJumpSkis);
  MZ_CLIP(aniJumpSkisPower);
  MZ_CLIP(aniJumpSkisMagnet);
  MZ_CLIP(aniJumpSkisMagnetPower);
  MZ_CLIP(aniJumpBoat);
  MZ_CLIP(aniJumpBoatPower);
  MZ_CLIP(aniJumpBoatMagnet);
  MZ_CLIP(aniJumpBoatMagnetPower);
  MZ_CLIP(aniJumpCable);
  MZ_CLIP(aniJumpCablePower);
  MZ_CLIP(aniJumpCableMagnet);
  MZ_CLIP(aniJumpCableMagnetPower);
  MZ_CLIP(aniFallNormal);
  MZ_CLIP(aniFallMagnet);
  MZ_CLIP(aniFallSkis);
  MZ_CLIP(aniFallSkisMagnet);
  MZ_CLIP(aniFallRocket);
  MZ_CLIP(aniFallCable);
  MZ_CLIP(aniFallJetBall);
  MZ_CLIP(aniFallJumper);
  MZ_CLIP(aniDownNormal);
  MZ_CLIP(aniDownMagnet);
  MZ_CLIP(aniDownSkis);
  MZ_CLIP(aniDownSkisMagnet);
  MZ_CLIP(aniDownCable);
  MZ_CLIP(aniDownCableMagnet);
  MZ_CLIP(aniStumble);
  MZ_CLIP(aniSideLeft);
  MZ_CLIP(aniSideRight);
  MZ_CLIP(aniLeftSkisWall);
  MZ_CLIP(aniRightSkisWall);
  MZ_CLIP(aniLeftSkisWallMagnet);
  MZ_CLIP(aniRightSkisWallMagnet);
  MZ_CLIP(aniLeftCableWall);
  MZ_CLIP(aniRightCableWall);
  MZ_CLIP(aniLeftCableWallMagnet);
  MZ_CLIP(aniRightCableWallMagnet);
  MZ_CLIP(aniDieFront);
  MZ_CLIP(aniDieBack);
  MZ_CLIP(aniDieBackScene);
  MZ_CLIP(aniDieCatch);
  MZ_CLIP(aniCallSkis);
  MZ_CLIP(aniMoveUp);
  MZ_CLIP(aniMoveDown);
  MZ_CLIP(aniDriver);
  MZ_CLIP(aniFlyCamCatch);
  MZ_CLIP(aniFlyCamCatchBoat);
  MZ_CLIP(aniFlyCamCatchSkis);
  MZ_CLIP(aniFlyCamMiss);
  MZ_CLIP(aniFlyCamMissBoat);
  MZ_CLIP(aniFlyCamMissSkis);
  MZ_CLIP(aniFlyCamPickUp);
  MZ_CLIP(aniFlyCamDrop);
  MZ_CLIP(aniFlyCamSway);
  MZ_CLIP(aniTakeBagFree);
  MZ_CLIP(aniTakeBagHoverboard);
  MZ_CLIP(aniTakeBagHoverbike);
#undef MZ_CLIP
}
