#pragma once
// The runner. It never moves forward: it stands at z = 0 while the track streams past, and moves
// only sideways between lanes and up and down. Four commands drive it (left, right, up, down);
// a refused jump or roll is kept as the pending command and replayed when the current action ends.
// Contacts of its body are classified by side: ground, a graze, a side wall that bounces it back,
// a slowing obstacle, or a head-on crash that ends the run.
//
//   HeroController* hero = ...;
//   hero->MoveLeft(true);   // a swipe or a key
//   hero->ReStart(0);       // on lane 0, running, for a new run
//
// Lane n has its centre at x = n * moveLeftRight; lanes of a 3-lane road are -1..1, of a 4-lane
// road -1..2, of a 5-lane road -2..2. The files:
//   hero_controller.cpp             lifecycle, per-frame order, restart, clip playback
//   hero_controller_lanes.cpp       commands, lane changes, crossroads, the tutorial steps
//   hero_controller_jump.cpp        jumps, hang, fall, roll, return to running, ground probes
//   hero_controller_collisions.cpp  contact classification and reactions, stumbles, the chaser clock
//   hero_controller_crash.cpp       bounce-back, crashes, the board as a shield, the save-me box
//   hero_controller_items.cpp       pickups touched and what each kind of item does
//   hero_controller_powerups.cpp    the timed power-ups on foot (magnet, shoes, multiplier, double coins)
//   hero_controller_flights.cpp     jetpack, hoverbike, jet ball and trampoline: start, speed, end
//   hero_controller_bags.cpp        a bag handed over, carried and delivered
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/objects/type_barrier.h"
#include "game/objects/type_items.h"
#include "game/runner/status_hero.h"
#include "game/runner/type_ani_run.h"
#include "game/runner/type_collider.h"
#include "game/state/modules_types.h"

namespace mz {
class Animation;
class Collider;
class Rigidbody;
}  // namespace mz
class BarrierInformation;
class ItemAddHero;
class CameraController;
class Crossroads;
class EnemyController;

class HeroController : public mz::Component {
  MZ_COMPONENT(HeroController)

 public:
  using Clip = mz::ClipHandle;
  using ClipList = std::vector<mz::ClipHandle>;

  // ---- who it is (collection) ---------------------------------------------------------------------
  std::string idHero = "001";
  std::string codeBody = "001";  // body type the gear models are fitted to
  bool maleHero = true;
  float speedPercent = 0;  // speed bonus of this hero, a fraction
  float costHero = 0;      // price in diamonds
  int noteHero = 0;        // index into the heroes' description table
  int iconSale = 0;        // sale percentage shown on the badge; 0: none
  std::string effectUnlock = "UnlockBurst";  // the burst shown when it is bought
  mz::Ref<mz::SceneObject> modelIdelShow;    // the idle figure shown beside it on the collection page

  // ---- lanes ------------------------------------------------------------------------------------
  float moveLeftRight = 5;         // lane width
  float speedMoveLeftRight = 1;    // sideways speed factor
  float numSpeedAct = 2;           // factor of every action speed (lane change, jump, bounce-back)
  int numberLaneOld = 0;           // lane left, or the lane stood in
  int numberLaneNew = 0;           // lane moved to, or the lane stood in
  float speedMove = 1;             // units per second of the lane change under way
  int sightCheckMove = 1;          // +1 right, -1 left
  bool mesStartMove = false;       // a lane change is being animated
  bool doneMoveLeftRight = true;   // no lane change is under way
  bool stopMoveLeftRight = false;  // lane motion frozen by a wall contact
  int handleJumpSkisWall = 0;      // 0 free, 1 left side blocked, 2 right side blocked (board wall ride)
  int addMoreMove = 0;             // pending command: 0 none, 1 left, 2 right, 3 up, 4 down
  mz::Vector3 oldPointBefore;      // last resting point (lane x, height, 0); the bounce-back target
  bool checkInAir = false;         // more than 1 unit up when the lane change began
  bool mesSwipeJump = false;       // this air time began with a swiped jump
  mz::Ref<mz::SceneObject> pointCheckRay;  // where ground, ceiling and side rays start
  StatusHero statusHero = StatusHero::run;
  int onlyShowMenu = 0;  // above 0: a display model only, no per-frame work and no restart
  bool deactiveAfferInstan = false;
  mz::Ref<mz::SceneObject> myCollider;  // carries the body's box; halved in height by a roll
  float originScaleY = 1;
  float originScaleX = 1;
  float originPointY = 0.5f;

  // ---- jump, fall and roll ------------------------------------------------------------------------
  TypeAniRun typeAniRun = TypeAniRun::runNormal;  // running mode
  TypeAniRun mesAniRunNow = TypeAniRun::none;     // kind of the clip playing now
  float jumpNormalHeight = 5;
  float speedJumpNormal = 1;
  float jumpPowerHeight = 7;
  float speedJumpPower = 1;
  float jumpRocketHeight = 20;  // absolute flight heights
  float jumpJumperHeight = 20;
  float jumpCableHeight = 20;
  float jumpJetBallHeight = 20;
  float speedJumpRocket = 1;
  float speedJumpJumper = 1;
  float speedJumpCable = 1;
  float speedJumpJetBall = 1;
  float jumpBonusHeight = 10;
  float speedJumpBonus = 1;
  float numSpeedAni = 3;  // factor of every clip speed
  float speedJump = 1;
  float maxHeightJump = 100;  // target height of the climb under way
  float timeBeginJump = 1;    // climb slow-down divisor, 1.0 rising to 1.5 per frame
  float timeLerpJump = 100;   // camera follow time of the climb
  // The camera's follow time while a jump on foot climbs (a plain one, a super-sneaker one): 1 s
  // and 0.5 s, made for the built-in climb speeds of 1. A character that climbs faster needs a
  // camera that keeps up, or the runner rises into the top of the view and hides the track ahead.
  float timeLerpJumpNormal = 1;
  float timeLerpJumpPower = 0.5f;
  bool mesStartJump = false;  // a climb is under way
  bool doneJumpHero = true;   // no jump of the runner's own is under way
  bool checkFalling = false;  // in a free fall
  bool isDown = false;        // rolling
  float timeFallNormal = 0.25f;  // hang times at the top
  float timeFallPower = 0.25f;
  float timeFallJumper = 0.25f;
  float countTimeFallNormal = 0;
  float countTimeFallPower = 0;
  float countTimeFallJumper = 0;

  // ---- contacts, stumbles and crashes -------------------------------------------------------------
  TypeCollider typeCollider = TypeCollider::bottom;
  int checkEnterExitCol = 0;  // identity of the object stood on (0: none)
  int oldCol = 0;             // identity of the last object handled
  std::vector<mz::Ref<mz::Collider>> listCollCheck;  // obstacles near the runner when a bounce-back began
  std::string typeRunOn = "Null";  // "Null", "Barrier", "MonoTrain" or "GroundTrain"
  bool stumbleSlow = false;   // a landing or slowing stumble clip is playing
  bool stumbleSide = false;   // a side graze happened during the lane change under way
  bool mesStartBack = false;  // a bounce-back is being animated
  bool doneBackHero = true;   // no bounce-back is under way
  float speedBack = 1;
  int sightCheckBack = 1;
  float speedMoveBack = 1;
  mz::Ref<mz::SceneObject> effectStunned;  // stars around the head
  mz::Ref<mz::SceneObject> effectCrash;    // the burst where a head-on crash hit (a particle system)

  // ---- run bookkeeping ----------------------------------------------------------------------------
  bool overBonusRoad = false;
  bool hideMeshBonus = false;
  bool usingNextGate = false;
  bool showRemindCatch = false;
  float oldSpeedRun = -1;         // the world speed the trampoline saved (-1: nothing saved)
  std::string valueChallenge;     // the letter of the challenge token just touched
  int indexChallenge = -1;        // its place in the word
  mz::Ref<mz::SceneObject> skisHide;  // the board model a flight hid, shown again when it ends
  mz::Ref<mz::SceneObject> boneTrap;  // where a trap snaps shut; the left shin when unset
  mz::Ref<ItemAddHero> myJetpack;     // the worn jetpack ("Rocket"); the built-in one when unset
  float speedPercentJetpackHero = 0;  // speed bonus of that jetpack, a fraction
  mz::Ref<mz::SceneObject> myBagTake;  // the bag in the hand while it is handed over
  mz::Ref<mz::SceneObject> myBagUse;   // the bag carried afterwards
  bool useBag = false;                 // a bag is carried
  bool takeBag = false;                // the hand-over clip is playing
  Modules::AudioClipRef audioJumpJumper;  // the runner's voice
  mz::Ref<mz::SceneObject> boneFlyCam;
  mz::Ref<mz::SceneObject> arrowGuide;
  std::vector<mz::Ref<mz::SceneObject>> listObjectHide;  // menu-only objects hidden by the intro
  mz::Ref<mz::SceneObject> shadowHero;                   // the blob shadow under the runner

  // ---- what it talks to (found in the scene when not set) ----------------------------------------
  mz::Ref<mz::Animation> myAnimation;
  mz::Ref<mz::Rigidbody> myRigidbody;
  mz::Ref<CameraController> cameraController;
  mz::Ref<EnemyController> enemyController;

  // ---- clips ----------------------------------------------------------------------------------
  Clip aniIdleMenu, aniOhNoMenu;
  Clip aniRunNormal, aniRunSneaker, aniRunMagnet, aniRunSneakerMagnet;
  Clip aniRunSkis, aniRunSkisMagnet, aniRunBoat, aniRunBoatMagnet, aniRunCable, aniRunCableMagnet;
  Clip aniRunRocket, aniRunRocketMagnet, aniRunBroom, aniRunBroomMagnet;
  Clip aniRunJetBall, aniRunJetBallMagnet, aniRunBonus;
  ClipList aniRunJumper;
  Clip aniLeftNormal, aniRightNormal, aniLeftMagnet, aniRightMagnet;
  Clip aniLeftSkis, aniRightSkis, aniLeftSkisMagnet, aniRightSkisMagnet;
  ClipList aniLeftCable, aniRightCable, aniLeftCableMagnet, aniRightCableMagnet;
  Clip aniLeftRocket, aniRightRocket, aniLeftRocketMagnet, aniRightRocketMagnet;
  Clip aniLeftBroom, aniRightBroom, aniLeftBroomMagnet, aniRightBroomMagnet;
  Clip aniLeftJetBall, aniRightJetBall, aniLeftJetBallMagnet, aniRightJetBallMagnet;
  ClipList aniJumpNormal, aniJumpPower, aniJumpMagnet, aniJumpMagnetPower;
  ClipList aniJumpSkis, aniJumpSkisPower, aniJumpSkisMagnet, aniJumpSkisMagnetPower;
  ClipList aniJumpBoat, aniJumpBoatPower, aniJumpBoatMagnet, aniJumpBoatMagnetPower;
  ClipList aniJumpCable, aniJumpCablePower, aniJumpCableMagnet, aniJumpCableMagnetPower;
  Clip aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet;
  Clip aniFallRocket, aniFallCable, aniFallJetBall, aniFallJumper;
  ClipList aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet, aniDownCable, aniDownCableMagnet;
  ClipList aniStumble;
  Clip aniSideLeft, aniSideRight;
  Clip aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
  Clip aniLeftCableWall, aniRightCableWall, aniLeftCableWallMagnet, aniRightCableWallMagnet;
  Clip aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
  Clip aniCallSkis, aniMoveUp, aniMoveDown, aniDriver;
  Clip aniFlyCamCatch, aniFlyCamCatchBoat, aniFlyCamCatchSkis;
  Clip aniFlyCamMiss, aniFlyCamMissBoat, aniFlyCamMissSkis;
  Clip aniFlyCamPickUp, aniFlyCamDrop;
  Clip aniTakeBagFree, aniTakeBagHoverboard, aniTakeBagHoverbike;
  ClipList aniFlyCamSway;

  // ---- lifecycle --------------------------------------------------------------------------------
  void Start() override;
  /// The per-frame order: return to running, lane motion, climb, bounce-back, rides; then the
  /// body is woken and, during play, falling out of the world is checked.
  void Update() override;
  void OnCollisionEnter(const mz::Collision& c) override;
  void OnCollisionExit(const mz::Collision& c) override;
  /// A pickup touched: coins are taken with their effect, then the item acts (RunFunctionItem).
  void OnTriggerEnter(mz::Collider* other) override;
  void Visit(mz::FieldVisitor& v) override;

  // ---- items (hero_controller_items.cpp) -----------------------------------------------------------
  /// Applies an item to the run: touched on the track, or used from the stock (`useBuy`) by the
  /// run-start buttons. `pointXItems` is where the item stood across the track.
  void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);

  // ---- timed power-ups (hero_controller_powerups.cpp, the rest in hero_controller_items.cpp) -------
  // A second pick-up of a kind that runs restarts its timer and keeps its one model.
  void TakeMagnet();
  void TakeXPoint();
  /// Double coins: every coin is worth twice as much while its timer runs.
  void UseDoubleCoin();
  /// Endings, called by the item's timer panel when its time is out.
  void RemovePowerItem();
  void RemoveMagnetItem(bool setAni);
  void RemoveXPointItem();
  /// The secret box's multiplier bonus ends.
  void RemoveXPointSecretBox();
  void RemoveDoubleCoinItem(bool setAudio);
  /// The running mode to its magnet twin and back, with the twin's running clip.
  void SetAniAddMagnet();
  void SetAniRemoveMagnet();
  /// Shows the multiplier on its label ("x" and the number).
  void UpdateXPoint();
  /// The jump shoes: worn on both feet, jumps go higher while the timer runs.
  void TakeSneaker();
  /// The stock items (keys, boards, boosters, head starts, boxes, spins) and the other effects of
  /// the track's items: the barrel, the blue arrow, the secret box, the tokens.
  void TakeBoomTNT();
  void TakeBlueArrow();
  void RemoveBlueArrow();
  void TakeSecretBox();
  void TakeMissionToken();
  void TakeChallengeLetter();
  void AudoHideChallenge();
  /// The secret box's other bonuses end (only a revive cancels them).
  void RemoveXDiamondSecretBox();
  void RemoveHoverSecretBox();

  // ---- flights (hero_controller_flights.cpp) --------------------------------------------------------
  /// Jetpack, hoverbike or jet ball: snap to a middle lane, the chaser drops back, the timer opens,
  /// the world runs twice as fast and the runner climbs to the flight height, where it stays until
  /// the timer is gone.
  void StartFlight(TypeItems kind, float pointXItems);
  /// The trampoline: a high bounce at a fixed slow world speed (the speed before it is saved).
  void TakeTrampoline(float pointXItems);
  /// speedMore >= 0: the flight speed-up (x speedAddUseRocket), restoring a speed the trampoline
  /// saved; below 0: the trampoline's fixed speed |speedMore|. Both widen the body collider and play
  /// the speed particles.
  void CreateEffectItemFly(float speedMore);
  void RemoveEffectItemFly();
  /// Stops the speed particles unless a boat speed-up, the blue arrow or a flight still needs them.
  void SetStopEffectQuick();
  /// The running modes of the flights; each first ends the other flights without their fall.
  void SetAniAddRocket();
  void SetAniAddCable();
  void SetAniAddJetBall();
  void SetAniAddJumper();
  /// The fall clip of the flight that ends, then the running mode on foot (or board).
  void SetAniRemoveJumperRocketCable();
  void RemoveRocketItem(bool setAni);
  void RemoveCableItem(bool setAni);
  void RemoveJetBallItem(bool setAni);
  void RemoveJumperItem(bool setAni);
  /// Ends whichever flight is on, with its fall (the top of the climb once its timer is gone).
  void RemoveFlightItems();
  /// The worn item model of that name (depth first), or null; the remove takes every one.
  mz::SceneObject* GetModelUseItem(const std::string& nameItem);
  void RemoveModelUseItem(const std::string& nameItem);

  // ---- bag deliveries (hero_controller_bags.cpp) ---------------------------------------------------
  /// A courier reached the runner with a bag of colour `materBag`: the hand-over clip and music.
  void SetTakeBag(const Modules::MaterialRef& materBag);
  /// The hand-over clip is over: the bag goes from the hand to where it is carried.
  void CheckFinishTakeBag();
  /// The bag is delivered: no bag any more, the delivery cycle starts again, the run's music back.
  void SetDoneBag();
  /// The runner ran through the delivery point `point`: the bag is delivered for its prize.
  void DeliverBag(mz::SceneObject* point);
  /// No bag any more (a new run starts without one).
  void DropBag();

  // ---- commands (swipes, keys, gamepad, the autoplayer) -------------------------------------------
  // checkMoreMove: a refused "up" or "down" becomes the pending command.
  void MoveLeft(bool checkMoreMove);
  void MoveRight(bool checkMoreMove);
  void MoveUp(bool checkMoreMove);
  void MoveDown(bool checkMoreMove);

  // ---- lanes ------------------------------------------------------------------------------------
  /// Starts a one-lane move; a move under way is chained from its target lane.
  void MoveHero(bool moveLeft);
  void RunMoveHero();
  void SetDoneMoveLeftRight();
  /// Lanes of the section under the runner (3, 4 or 5), read from the marker below the road.
  int GetTotalLaneNow();
  /// True when a sideways swipe turned the track at a crossroads (the swipe is used up).
  bool CheckCrossroads(mz::Vector3 direction);
  void SetRunCrossroads(Crossroads* crObject, bool leftDirect);
  /// Snaps to one of the three middle lanes by the x of a flight pick-up.
  void SetLaneFollowItem(float pointItems);
  /// Replays the pending command.
  void AutoControlLast();
  /// On lane 0, running, for a new run or a revive; the runner is lifted by heightHero.
  void ReStart(float heightHero);
  /// Clears the lane, jump and bounce-back flags.
  void ResetStatus();
  /// Removes every worn item model and the secret-box effects (revive).
  void ResetItemUse();

  // ---- clips and gates ----------------------------------------------------------------------------
  /// Starts a run-time clip from its start, replacing the last: speed speedAdd + numSpeedAni *
  /// speedMore, at most maxSpeed unless that is -1.
  void CallAniNew(const Clip& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore, float speedAdd,
                  float maxSpeed);
  /// A menu clip at speedAni, leaving mesAniRunNow; returns how long it plays (0 without a clip).
  float CallAniMenu(const Clip& aniClip, float speedAni, bool loopAni);
  bool CheckAniRunBasic() const;
  bool CheckAniAllowReturnRun() const;
  bool CheckAniAllowJump() const;
  bool CheckAniAllowDown() const;
  bool CheckAniAllowSkis() const;

  // ---- jump, fall and roll ------------------------------------------------------------------------
  void JumpHero(bool useWaterRamp);
  void RunJumpHero();
  /// The top of a climb: hang, then fall (or hold a flight).
  void SetFallJumpHero();
  void RemoveSkisBeforeJump();
  bool IsFinishJump() const;
  /// Starts a fall when the runner is left in the air after an action; true when it did.
  bool SetFallingAfterAction(bool addForce, bool checkDown);
  void SetAniFalling();
  void SetAniAfterFall();
  /// Ends a roll; true when the runner started to fall.
  bool ResetDown(bool addFore, bool checkDown);
  void HandleOnTerrain();
  /// Downward push of value * speedGame * numSpeedAct units per second.
  void AddForceHero(float value);
  void RemoveForceHero(bool sleep);
  void SetRigibodyNormal();
  bool CheckOnTheAir();
  bool CheckNearGround(float heightCheck);
  /// Height of the walkable ground under the runner; 0 when there is none.
  float GetGroundNear();
  void ReturnRunBasic();
  void SetReturnRunBasic(bool autoReturn);

  // ---- contacts, stumbles and crashes -------------------------------------------------------------
  /// The crash: the run is over and the save-me box opens after the kind's delay. `hit` is the
  /// head-on contact that caused it, when one did: the figure is drawn stopped against the face it
  /// hit, and the burst and the camera's shake start there.
  void ColliderWithBarrier(TypeFalling typeDie, const mz::Collision* hit = nullptr);
  void CheckStumbleSide(float pointA, float pointB);
  /// A stumble: the chaser one step closer, the world slowed to speedSlowCollider + moreSpeed.
  void ColliderObjectSlowSpeed(float moreSpeed);
  void RemoveSpeedSlow();
  void UpdateFarEnemy();
  void GetCollWhenBack();
  void BackHero(float timeMore);
  void RunBackHero();
  void SetDoneBackHero();
  void HandleBackHero(float timeMore);
  /// The board absorbs a crash: nearby obstacles vanish and the run goes on without it.
  void RebornSkis(bool resetLane);
  /// Every 0.5 s: the ceiling probe that allows the hoverbike, and the time-based task counters.
  void CheckCeintBlock();
  void ShowPanelCrack();
  void ShowBoxSaveMe();
  void SetStopGame();

  // ---- camera helpers -----------------------------------------------------------------------------
  /// Above 0 the character is a display model: no body, no per-frame work.
  void SetupShowMenu(int indexValue);
  void SetBackObjectFollow();

  /// The runner Modules::mainCharacter holds; null without one.
  static HeroController* MainHero();
  /// A flight item is on (trampoline, jetpack, hoverbike, jet ball).
  static bool FlightItem();

 private:
  mz::Ref<ItemAddHero> magnetTemplate_;  // the worn magnet, copied onto the runner at each pick-up
  /// Ends the flights other than `keep` without their fall, and puts the board away.
  void ExcludeOtherFlights(TypeItems keep);
  /// Attaches the worn model `name` built from its template (worn_item_models.h) unless it is on.
  mz::SceneObject* WearModel(const std::string& name);
  /// The speed streaks in front of the camera, made on first use.
  static mz::SceneObject* SpeedParticles();
  /// MoveLeft and MoveRight: the checks, the guide, the sound, the lane change and its clip.
  void MoveSide(bool left);
  void SideStepClip(bool left);
  void SideReaction(const mz::Collision& c, BarrierInformation* info, bool left);
  void LandingReaction(const mz::Collision& c, BarrierInformation* info);
  void AdvanceGuide(int stepBefore);
  void SetCameraFollow(float timeFollow);
  void ResetCameraFollow();
  bool OnHoverboard() const;
  bool OnHoverbikeBoard() const;
  float Height() const;
  /// The x of the centre of lane `lane`.
  float LaneX(int lane) const;
  /// One clip of `list` at random; none from an empty list.
  static Clip Pick(const ClipList& list);
  /// Where the ground, ceiling and side probes start: pointCheckRay, or the runner itself.
  mz::Vector3 RayOrigin() const;
  /// The layers the runner's probes meet: all but its own body's.
  static uint32_t RayMask();
  void PlaceAt(mz::Vector3 p);
  void Vibrate();
  void UpdateShadow();
  /// The body collider at `share` of its standing height (0.5 rolling, 1 standing).
  void SetColliderHeight(float share);
  /// Puts the feet back on top of the ground the runner has just landed in.
  void StandOnGround();
  /// How a head-on crash shows: the drawn figure moved back out of the obstacle to its face (the
  /// body and its collider stay where the contact left them), the burst at the point of impact and
  /// a short shake of the camera.
  void ShowCrashAgainst(const mz::Collision& hit);
  /// The drawn figure (the object that plays the clips) back on the body.
  void ResetFigureOffset();
  /// The worn magnet, in the right hand, with its pull.
  mz::SceneObject* AttachMagnetModel();
  const ItemAddHero* MagnetTemplate();
  /// Replays the running clip of the mode when the runner is running on (not jumping or rolling).
  void PlayRunClipIfRunning();
};
