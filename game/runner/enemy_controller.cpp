/*
 * Replays the runner's path and states with a delay, while the distance along the track is handled
 * separately. In each active frame Update records the runner into two parallel queues and takes
 * the oldest entry for x, height and state once enough are stored. The z coordinate belongs to the
 * near/far move, started when the shared chaser distance changes or after a crash. ReStart has to
 * come first, since it finds the runner and measures the offset that the copying subtracts. The
 * end of a run is handled once, latched by overGame.
 */
#include "game/runner/enemy_controller.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "game/runner/clip_fields.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"

using mz::Vector3;

void EnemyController::ReStart(bool firstStart) {
  overGame = false;
  standAside = false;
  // The queues are pushed and popped as pairs, so they must also be emptied together, or states
  // would go with the wrong positions.
  stepHero.clear();
  aniHero.clear();
  // Placing comes before measuring: detalPoint has to be the gap from the final starting place.
  SetNearFarPoint(true);
  myHero = HeroController::MainHero();
  if (HeroController* hero = myHero.Get()) detalPoint = hero->transform()->position() - transform()->position();
  if (!firstStart) CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
  const Vector3 now = transform()->position();
  HeroController* hero = myHero ? myHero.Get() : HeroController::MainHero();
  const float y = hero ? hero->transform()->position().y : now.y;
  const Vector3 p{newPointX ? pointX : now.x, y, Modules::distanceEnemy > 1 ? pointZFar : pointZNear};
  transform()->SetPosition(p);
  // Update writes this x and y back each frame, even before the first recording is due, so it must
  // match the new place.
  pointNewEnemy = p;
  mesMoveNearFar = false;  // placed at once: a move under way would carry it off again
  if (Modules::distanceEnemy < 2) ShowMesh();
  else HideMesh();
}

void EnemyController::ShowMesh() {
  if (Modules::useBonus || Modules::useTemple) return;
  mz::Transform* t = transform();
  // The children are switched rather than the object itself, so this component goes on recording
  // while the figure is hidden.
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(true);
}

void EnemyController::HideMesh() {
  mz::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

float EnemyController::CallAniMenu(const mz::ClipHandle& aniClip, float speedAni) {
  mz::Animation* animation = aniEnemy.Get();
  if (!animation || !aniClip || speedAni == 0) return 0;
  animation->Play(aniClip, {.speed = speedAni, .wrapMode = aniClip->wrapMode(), .time = 0, .fadeLength = 0.1f});
  // A clip of 2 s at speed 0.5 gives 4 s; speed 0 was turned away above because it would divide by
  // zero here.
  return aniClip->length() / speedAni;
}

void EnemyController::CallAniNew(const mz::ClipHandle& aniClip, StatusHero typeAni, bool loopAni, float speedMore,
                                 float speedAdd, float maxSpeed) {
  mz::Animation* animation = aniEnemy.Get();
  if (!animation || !aniClip) return;
  mesRunAniNow = typeAni;
  // With speedAdd 0.5, numEditSpeed 0.75 and speedMore 1 the clip plays at 1.25; a maxSpeed of -1
  // means no cap.
  float speed = speedAdd + numEditSpeed * speedMore;
  if (maxSpeed != -1) speed = std::min(speed, maxSpeed);
  animation->Play(aniClip, {.speed = speed, .wrapMode = loopAni ? mz::WrapMode::kLoop : mz::WrapMode::kOnce,
                            .time = 0, .fadeLength = 0.08f});
}

void EnemyController::PlayAnimation() {
  switch (mesRunAniNow) {
    case StatusHero::run:
      CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case StatusHero::jump: CallAniNew(aniJump, StatusHero::jump, false, 1, 0, -1); break;
    case StatusHero::fall: CallAniNew(aniFall, StatusHero::fall, false, 1, 0, -1); break;
    default: break;
  }
}

void EnemyController::ReturnRunBasic() {
  mz::Animation* animation = aniEnemy.Get();
  // A finished fall clip is left as it is until another state is copied, while a finished jump
  // clip starts again as long as the copied state is still jump.
  if (!animation || animation->isPlaying() || mesRunAniNow == StatusHero::fall) return;
  if (mesRunAniNow == StatusHero::run || mesRunAniNow == StatusHero::jump) PlayAnimation();
}

void EnemyController::MoveNearFarFollow() {
  speedMove = Modules::speedGame * static_cast<float>(speedMoveNearFar);
  const bool special = Modules::useBonus || Modules::useTemple;
  const auto& voices = oldDistanceEnemy == 2 ? Modules::audioPoFar : Modules::audioPoNear;
  if (playAudio && !special && Modules::indexLanguage >= 0 &&
      Modules::indexLanguage < static_cast<int>(voices.size()))
    Modules::PlayAudioClipFree(voices[static_cast<size_t>(Modules::indexLanguage)], false);
  // Update has already stored the new distance here, so despite its name this is the place to go
  // to. Far lies at the smaller z, hence the sign -1.
  if (oldDistanceEnemy == 2) {
    pointFinalMove = pointZFar;
    sightCheckMove = -1;
  } else {
    pointFinalMove = pointZNear;
    sightCheckMove = 1;
    ShowMesh();
  }
  mesMoveNearFar = true;
}

void EnemyController::CatchUpAfterCrash() {
  // Only what is drawn: the chaser distance stays as it is, and a revive places the chaser by it.
  if (Modules::useBonus || Modules::useTemple) return;
  standAside = true;
  // The small tolerance lets a chaser already at the near place count as arrived, so it stays put
  // with the clip Update has just started.
  const bool away = transform()->position().z < pointZNear - 0.01f;
  if (!away && !mesMoveNearFar) return;
  speedMove = Modules::speedGame * static_cast<float>(speedMoveNearFar);
  pointFinalMove = pointZNear;
  sightCheckMove = 1;
  mesMoveNearFar = true;
  ShowMesh();
  // Replaces the aniStan clip for the length of the approach; RunMoveNearFarFollow plays it again
  // on arrival.
  CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::RunMoveNearFarFollow() {
  if (!mesMoveNearFar) return;
  Vector3 p = transform()->position();
  const float step = speedMove * mz::Time::deltaTime;
  // At speedMove 30 a frame of 0.02 s allows 0.6 units, and the clamp shortens the last step to
  // land exactly on the goal. The step must not be negative, since std::clamp needs its low bound
  // below its high one.
  p.z = p.z + std::clamp(pointFinalMove - p.z, -step, step);
  transform()->SetPosition(p);
  // Multiplying by the direction makes one test serve both ways: the product is positive while
  // there is way left and 0 on arrival.
  if ((pointFinalMove - p.z) * static_cast<float>(sightCheckMove) <= 0) {
    mesMoveNearFar = false;
    if (sightCheckMove < 0) HideMesh();
    // Run in after a crash: out of breath once it has reached the runner.
    else if (overGame && Modules::statusGame == StatusGame::over) CallAniNew(aniStan, mesRunAniNow, false, 1, 0, -1);
  }
}

void EnemyController::Update() {
  const StatusGame status = Modules::statusGame;
  if (mz::Time::timeScale == 0 || status == StatusGame::menu || status == StatusGame::start ||
      status == StatusGame::pause)
    return;
  HeroController* hero = myHero.Get();
  if (hero) {
    stepHero.push_back(hero->transform()->position());
    aniHero.push_back(hero->statusHero);
  }
  // With a delay of 10 the tenth recorded frame uses the first entry; after that one goes in and
  // one comes out per frame. The empty test covers a delay of 0 with no runner.
  if (static_cast<int>(stepHero.size()) >= timeDelayFollow && !stepHero.empty()) {
    const Vector3 oldest = stepHero.front();
    // Once the run is over the chaser keeps to the runner's lane: right behind it after a catch,
    // beside it at its usual offset after a crash it only ran up to, so that it does not hide the
    // runner lying on the track.
    const float x = status == StatusGame::over && hero ? hero->oldPointBefore.x - (standAside ? detalPoint.x : 0)
                                                       : oldest.x - detalPoint.x;
    pointNewEnemy = {x, oldest.y - detalPoint.y, transform()->position().z};
    mesRunAniNow = aniHero.front();
    stepHero.erase(stepHero.begin());
    aniHero.erase(aniHero.begin());
  }
  if ((status == StatusGame::over || status == StatusGame::stop) && !overGame && hero) {
    if (hero->statusHero == StatusHero::fallC) {
      CallAniNew(aniAttack, StatusHero::fallC, false, 1, 0, -1);
      overGame = true;
    } else if (hero->statusHero == StatusHero::fallB || hero->statusHero == StatusHero::fallA) {
      CallAniNew(aniStan, hero->statusHero, false, 1, 0, -1);
      overGame = true;
      // Has to follow the clip call above, because a chaser that still has to run up overrides
      // that clip with the run.
      CatchUpAfterCrash();
    }
  }
  // A distance of 0 starts no move, and the last near or far value stays remembered.
  if (Modules::distanceEnemy != oldDistanceEnemy && Modules::distanceEnemy != 0) {
    oldDistanceEnemy = Modules::distanceEnemy;
    MoveNearFarFollow();
  }
  RunMoveNearFarFollow();
  // Takes z from the transform, not from pointNewEnemy, whose z was read before this frame's move.
  transform()->SetPosition({pointNewEnemy.x, pointNewEnemy.y, transform()->position().z});
  // Copied states change the clip only during play, so late recordings cannot replace the clips
  // chosen at the end of the run.
  if (mesRunAniNow != mesRunAniOld && status == StatusGame::play) {
    PlayAnimation();
    mesRunAniOld = mesRunAniNow;
  }
  if (status != StatusGame::over) ReturnRunBasic();
}

void EnemyController::Visit(mz::FieldVisitor& v) {
  v("aniEnemy", aniEnemy);
  clip_fields::Visit(v, "aniRun", aniRun);
  clip_fields::Visit(v, "aniJump", aniJump);
  clip_fields::Visit(v, "aniFall", aniFall);
  clip_fields::Visit(v, "aniStan", aniStan);
  clip_fields::Visit(v, "aniAttack", aniAttack);
  clip_fields::Visit(v, "aniIdleStart", aniIdleStart);
  clip_fields::Visit(v, "aniRunStart", aniRunStart);
  v("numEditSpeed", numEditSpeed);
  v("mesRunAniNow", mesRunAniNow);
  v("mesRunAniOld", mesRunAniOld);
  v("detalPoint", detalPoint);
  v("pointShow", pointShow);
  v("timeDelayFollow", timeDelayFollow);
  v("playAudio", playAudio);
  v("stepHero", stepHero);
  v("speedMoveNearFar", speedMoveNearFar);
  v("pointZNear", pointZNear);
  v("pointZFar", pointZFar);
  v("pointX", pointX);
  v("oldDistanceEnemy", oldDistanceEnemy);
  v("mesMoveNearFar", mesMoveNearFar);
  v("overGame", overGame);
  v("standAside", standAside);
  v("myHero", myHero);
  v("pointNewEnemy", pointNewEnemy);
  v("speedMove", speedMove);
  v("pointFinalMove", pointFinalMove);
  v("sightCheckMove", sightCheckMove);
}
