#pragma once
// The chaser: a figure that runs behind the runner in the same lane, repeating the runner's lane
// changes and height a few frames later. It stands at one of two places along the track by the
// shared chaser distance (Modules::distanceEnemy): near (1, seen just behind the runner) or far
// (2, out of sight and hidden); a catch (0) is placed near at once by the crash.
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/runner/status_hero.h"

namespace mz {
class Animation;
}
class HeroController;

class EnemyController : public mz::Component {
  MZ_COMPONENT(EnemyController)

 public:
  mz::Ref<mz::Animation> aniEnemy;
  mz::ClipHandle aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart, aniRunStart;
  float numEditSpeed = 0.75f;  // playback-speed factor of the clips
  StatusHero mesRunAniNow = StatusHero::run;
  StatusHero mesRunAniOld = StatusHero::run;
  mz::Vector3 detalPoint;  // runner position minus chaser position, taken at restart
  mz::Ref<mz::SceneObject> pointShow;
  int timeDelayFollow = 10;  // frames of delay of the copy
  bool playAudio = true;
  std::vector<mz::Vector3> stepHero;  // recorded runner positions, oldest first
  std::vector<StatusHero> aniHero;    // recorded runner states, parallel to stepHero
  int speedMoveNearFar = 15;
  float pointZNear = -4.5f;
  float pointZFar = -30;
  float pointX = 0;
  int oldDistanceEnemy = 1;
  bool mesMoveNearFar = false;
  bool overGame = false;
  bool standAside = false;  // after a crash it ran up to: beside the runner's lane, not in it
  mz::Ref<HeroController> myHero;
  mz::Vector3 pointNewEnemy;
  float speedMove = 1;
  float pointFinalMove = 1;
  int sightCheckMove = 1;

  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  /// Clears the recordings, goes to its starting place and measures the offset to the runner;
  /// unless firstStart, starts the run clip.
  void ReStart(bool firstStart);
  /// Jumps to the near or far place by the chaser distance at once (x = pointX when newPointX).
  void SetNearFarPoint(bool newPointX);
  void ShowMesh();
  void HideMesh();
  /// Plays a clip at speedAni; returns its length / speedAni (0 without a clip).
  float CallAniMenu(const mz::ClipHandle& aniClip, float speedAni);
  void CallAniNew(const mz::ClipHandle& aniClip, StatusHero typeAni, bool loopAni, float speedMore, float speedAdd,
                  float maxSpeed);
  /// Plays the clip that copies a runner state (run, jump, fall); nothing for the others.
  void PlayAnimation();
  void ReturnRunBasic();
  void MoveNearFarFollow();
  /// After a crash the chaser runs up to the runner from wherever it is (drawn only: the chaser
  /// distance is left alone), and stands there out of breath.
  void CatchUpAfterCrash();
  void RunMoveNearFarFollow();
};
