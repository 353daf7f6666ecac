// The main page's share of the run: the page reset, the start of a run and its intro walk, pause,
// and the best scores of this program start.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/online/score_requests.h"
#include "game/run/message_pause_game.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/runner/camera_controller.h"
#include "game/runner/enemy_controller.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/state/run_lifecycle.h"
#include "game/state/save_load_data.h"
#include "game/track/terrain_controller.h"

using namespace mz;

namespace {

// How fast the runner and the chaser walk into place during the intro, units per second.
constexpr float kIntroWalkSpeed = 7.5f;

// A reference that is unset or whose object is gone is skipped, so callers can pass any page, box
// or panel without checking it first.
void Show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.Get()) s->SetActive(on);
}

// Gives the object that carries the looping music, or null when the scene has no main camera; both
// music calls below pass the result on unchecked.
SceneObject* MainCameraObject() {
  Camera* cam = Camera::main();
  return cam ? cam->gameObject() : nullptr;
}

// Two scores travel in one post: the running total from Modules and the best score the caller
// hands in, both rounded to integers. The marker "Null" is handled in opposite ways: as an avatar
// it is sent as empty text, while an empty country is sent as "Null".
online::ScorePost MakeScorePost(double scoreWeek) {
  online::ScorePost post;
  post.idUser = device::UniqueIdentifier();
  post.name = Modules::fbName;
  post.avatar = Modules::fbLinkAvatar == "Null" ? "" : Modules::fbLinkAvatar;
  post.score = Modules::RoundToInt(Modules::totalScore);
  post.scoreWeek = Modules::RoundToInt(scoreWeek);
  post.country = SaveLoadData::LoadData("CodeCountry", true);
  if (post.country.empty()) post.country = "Null";
  return post;
}

}  // namespace

// ---- the page reset ---------------------------------------------------------------------------------

void PageMainGame::ResetGame() {
  if (SceneObject* speed = Modules::parSpeedFly.Get())
    if (auto* particles = speed->GetComponent<ParticleSystem>()) particles->Stop();
  Show(rateBox, false);
  Show(containUIMenu, true);
  Show(containUIPlay, false);
  if (Text* coins = textCoinPlay.Get()) coins->text = "0";
  Modules::PlayAudioClipLoop(Modules::audioBGMenu, MainCameraObject(), true, false);
  if (Animator* a = pageAnimator.Get()) a->SetTrigger("TriReset");
  // Stops an intro walk that was still under way, so a reset in the middle of it is not followed
  // by EndIntro switching the game to play.
  mesAniStart = false;
  ResetMeter();

  Show(containMainGame, true);
  for (const ObjectRef* page : {&containHeroConstruct, &containAchievement, &containShopItem, &containHighScore,
                                &containOpenBox, &containWheelSpin, &containScratchCard, &containRank})
    Show(*page, false);

  Modules::UpdateValueMissions();
  Modules::UpdateValueChallenge();
  UpdateKeys();

  Modules::ResetGame();

  Scene* scene = gameObject()->scene();
  if (TerrainController* track = scene->FindComponent<TerrainController>(true)) track->ResetTerrain();
  CameraController* camera = nullptr;
  // The controller on the main camera is preferred; the scene-wide search is only the fallback
  // when that camera is absent or carries none.
  if (Camera* main = Camera::main()) camera = main->GetComponent<CameraController>();
  if (!camera) camera = scene->FindComponent<CameraController>(true);
  if (camera) camera->CallStart();

  // Characters come before the automatic start, because ClickPlayGame animates the chaser and the
  // intro then moves both figures. CheckTapNow stays last: it needs the menu layer shown above, or
  // ClickPlayGame would turn the start down.
  CreateCharacters();
  CheckTapNow();
}

// The request is cleared before it is acted on, so it starts one run at most and the next reset
// stays on the menu. The click sound is left out, since nobody pressed the button.
void PageMainGame::CheckTapNow() {
  if (!Modules::autoTapPlay) return;
  Modules::autoTapPlay = false;
  ClickPlayGame(false);
}

// ---- the start of a run -------------------------------------------------------------------------

void PageMainGame::ClickPlayGame(bool playAudio) {
  // Only the menu starts a run, and only once per press.
  SceneObject* menu = containUIMenu.Get();
  // The status stays at menu until the play transition ends, so it alone would let a second press
  // through. The menu layer, hidden by the first press, is what stops that one.
  if (Modules::statusGame != StatusGame::menu || (menu && !menu->activeSelf())) return;
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  // A negative language index falls back to the first voice clip; an index past the end of the
  // list plays no voice at all.
  const size_t voice = static_cast<size_t>(std::max(0, Modules::indexLanguage));
  if (voice < Modules::audioPoStart.size()) Modules::PlayAudioClipFree(Modules::audioPoStart[voice], false);
  Show(rateBox, false);
  Show(containUIMenu, false);
  if (EnemyController* chaser = Chaser()) chaser->CallAniMenu(chaser->aniRunStart, 1.35f);
  // The camera swings from its menu view to behind the runner meanwhile.
  if (Camera* cam = Camera::main())
    if (auto* moves = cam->GetComponent<Animator>()) moves->SetTrigger("TriPlay");
  // With an animator the run waits for the transition to finish and call StartMainGame; without
  // one nothing would ever make that call, so it is made here at once.
  if (Animator* a = pageAnimator.Get()) {
    a->SetTrigger("TriPlay");
  } else {
    StartMainGame();
  }
}

void PageMainGame::ClickPlayGameDogecoin(bool playAudio) {
  ClickPlayGame(playAudio);
  // The flag is read later: by EndIntro for the mode's message, and by UpdateScoreNow to choose
  // which best score to compare and where to post it.
  Modules::playDogecoinMode = true;
}

void PageMainGame::StartMainGame() {
  // Lets the transition's end count once: after the first call the status is start, so a repeated
  // call cannot restart the intro.
  if (Modules::statusGame != StatusGame::menu) return;
  RunLifecycle::ChangeStatus(StatusGame::start, "the menu's play transition has ended");
  SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
  Modules::PlayAudioClipFree(Modules::audioSurprise, false);
  HeroController* hero = Hero();
  if (hero) {
    hero->RemoveModelUseItem("Skis");
    Transform& t = hero->gameObject()->transform();
    // The place where the runner stands now is where the walk must end, so it has to be saved
    // before the next line moves the runner to the starting point.
    pointHeroTarget = t.position();
    t.SetPosition({pointShowHero.x, Modules::pointHeroTerrain, pointShowHero.z});
    t.SetRotation(Quaternion::identity());
    for (const Ref<SceneObject>& hidden : hero->listObjectHide)
      if (SceneObject* h = hidden.Get()) h->SetActive(false);
    const float length = hero->CallAniMenu(hero->aniOhNoMenu, 1, false);
    // A runner without its surprise clip still walks in, for the intro's usual second.
    timeAniStart = length > 0 ? length : 1;
  }
  runTimeAniStart = 0;
  mesAniStart = true;
  if (EnemyController* chaser = Chaser()) {
    Transform& t = chaser->gameObject()->transform();
    // The chaser's height is read once and used for both the start and the target, so its walk
    // stays level.
    const float y = t.position().y;
    if (SceneObject* show = chaser->pointShow.Get()) {
      const Vector3 p = show->transform().position();
      t.SetPosition({p.x, y, p.z});
    }
    chaser->CallAniMenu(chaser->aniRun, 0.8f);
    pointEnemyLeftTarget = {chaser->pointX, y, chaser->pointZNear};
  }
  // Drops a hide still pending from an earlier start. Without this, one scheduled 3 seconds ago
  // would fire 2 seconds into this intro instead of 5.
  CancelInvoke(&PageMainGame::HideCarPolice);
  Invoke(&PageMainGame::HideCarPolice, 5);
}

void PageMainGame::HideCarPolice() { Show(carPolice, false); }

// One frame of the walk. A frame of 0.02 seconds moves each figure up to 0.15 units, and
// MoveTowards stops at the target without overshooting. Elapsed time ends the intro, not arrival:
// in the fallback second a figure covers at most 7.5 units.
void PageMainGame::RunIntro() {
  const float step = kIntroWalkSpeed * Time::deltaTime;
  if (HeroController* hero = Hero()) {
    Transform& t = hero->gameObject()->transform();
    t.SetPosition(Vector3::MoveTowards(t.position(), pointHeroTarget, step));
  }
  if (EnemyController* chaser = Chaser()) {
    Transform& t = chaser->gameObject()->transform();
    t.SetPosition(Vector3::MoveTowards(t.position(), pointEnemyLeftTarget, step));
  }
  runTimeAniStart += Time::deltaTime;
  if (runTimeAniStart >= timeAniStart) EndIntro();
}

void PageMainGame::EndIntro() {
  mesAniStart = false;
  // The timer may run out before the runner arrives, so the remaining distance is closed in one
  // step and the run begins from the exact saved position.
  if (HeroController* hero = Hero()) hero->gameObject()->transform().SetPosition(pointHeroTarget);
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, MainCameraObject(), true, false);
  RunLifecycle::ChangeStatus(StatusGame::play, "the intro has ended");
  Show(containUIPlay, true);
  CreateButtonItemBuys();
  SetupCharacterPlay();
  Show(panelMissions, false);
  Show(panelChallenge, false);
  Show(mesPlayDogeMode, Modules::playDogecoinMode);
  if (Modules::gameGuide == "YES") StartGuide();
}

// Without a runner the chaser is not restarted either. The chaser is given its runner before its
// own ReStart, so the link is already in place when that runs.
void PageMainGame::SetupCharacterPlay() {
  HeroController* hero = Hero();
  if (!hero) return;
  hero->SetupShowMenu(0);
  hero->ReStart(0);
  if (EnemyController* chaser = Chaser()) {
    chaser->myHero = hero;
    chaser->ReStart(false);
  }
}

void PageMainGame::StartGuide() {
  // This and the enemy distance at the end apply even when the guide panel is missing; only the
  // hints depend on the panel.
  Modules::SetAllowHoverbike(false);
  SceneObject* guide = panelGameGuide.Get();
  if (guide) {
    guide->SetActive(true);
    if (SceneObject* t = guide->GetChild("TextGuide"))
      runui::SetLangText(t->GetComponent<Text>(), AllLanguages::playSwipeLeft);
    // Played with keys here: the four arrow hints show and the left one beckons.
    for (const char* name : {"ArrowGuide", "KeySpace"})
      if (SceneObject* o = guide->GetChild(name)) o->SetActive(false);
    for (const char* name : {"KeyUp", "KeyDown", "KeyLeft", "KeyRight"})
      if (SceneObject* o = guide->GetChild(name)) o->SetActive(true);
    if (SceneObject* left = guide->GetChild("KeyLeft"))
      if (auto* a = left->GetComponent<Animator>()) a->SetTrigger("TriPlay");
  }
  Modules::distanceEnemy = 2;
}

// ---- pause --------------------------------------------------------------------------------------

void PageMainGame::ButtonPauseGameClick() {
  // Pausing belongs to a running world; the button is only on the in-run layer.
  if (Time::timeScale == 0) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (SceneObject* box = mesPauseGame.Get())
    if (auto* pause = box->GetComponent<MessagePauseGame>()) pause->ShowMessageBox();
  // Time stops even if there is no pause box to show. The zero scale also marks the game as
  // paused, which makes a second press return at the top.
  Time::timeScale = 0;
  Modules::StopAudioClipLoop(containMainGame.Get());
}

// ---- the score ------------------------------------------------------------------------------------

std::string FormatScoreLabel(float score) {
  char buf[32];
  // Rounds to the nearest integer, with exact halves going to the even one in the default rounding
  // mode: 1234.6 gives "00001235" and 2.5 gives "00000002". Eight is a minimum width, so longer
  // scores keep all their digits.
  std::snprintf(buf, sizeof buf, "%08lld", static_cast<long long>(std::nearbyint(static_cast<double>(score))));
  return buf;
}

void PageMainGame::ShowScore() {
  if (Text* label = textScorePlay.Get()) label->text = FormatScoreLabel(Modules::scorePlayer);
}

// ---- best scores ------------------------------------------------------------------------------------

void PageMainGame::UpdateScoreNow() {
  if (!Modules::playDogecoinMode) {
    // Only a strictly higher score counts: after a best of 500, another 500 posts nothing, so
    // repeated calls with an unchanged score send one request. The dogecoin branch follows the
    // same rule with its own best score, so neither mode can raise the other's.
    if (Modules::scorePlayer <= Modules::totalScoreWeek) return;
    Modules::totalScoreWeek = Modules::scorePlayer;
    // The page does nothing with the reply.
    StartCoroutine(online::PostScore(Modules::linkPost, MakeScorePost(Modules::totalScoreWeek), nullptr));
  } else {
    if (Modules::scorePlayer <= Modules::totalScoreDoge) return;
    Modules::totalScoreDoge = Modules::scorePlayer;
    StartCoroutine(online::PostScoreDC(Modules::linkPostDCScore, MakeScorePost(Modules::totalScoreDoge)));
  }
}
