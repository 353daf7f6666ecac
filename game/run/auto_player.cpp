#include "game/run/auto_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/objects/barrier_controller.h"
#include "game/objects/barrier_information.h"
#include "game/objects/item_information.h"
#include "game/run/message_save_me.h"
#include "game/run/page_main_game.h"
#include "game/run/run_routines.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"

using namespace mz;

namespace {

// How the player reads an obstacle part against the runner (about 2.2 tall, feet at feetY).
constexpr float kUnderFeet = 0.3f;      // a top this close above the feet is run over
constexpr float kOverHead = 2.6f;       // a bottom this far up passes over the head
constexpr float kLowTop = 1.9f;         // a top below this is jumped
constexpr float kHighBottom = 1.25f;    // a bottom above this is rolled under
// Measured from the lane's centre to the part's nearest side, so a wide part can be in several
// lanes at once.
constexpr float kLaneHalfWidth = 1.6f;  // parts within this of a lane's centre are in it

// When to act, in seconds before the runner reaches the part.
constexpr float kJumpLead = 0.30f;
constexpr float kRollLead = 0.26f;
constexpr float kDodgeLead = 1.1f;
constexpr float kRunnerFront = 0.6f;  // z of the runner's front
// Diamonds: a lane with diamonds within kChaseAhead is moved into when it and the way there stay
// clear for kChaseClear seconds, from the ground only.
constexpr float kChaseAhead = 30;
constexpr float kChaseClear = 2.0f;
constexpr float kChaseMaxFeet = 0.5f;

// Taps on the pages after a run wait this long, so every page is seen.
constexpr float kPageWait = 0.6f;

bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

// Searches depth first. An inactive object ends its whole branch, so a button of the same name on
// a hidden page is passed over.
SceneObject* FindShown(SceneObject* o, const char* name) {
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name() == name) return o;
  for (int i = 0; i < o->childCount(); ++i)
    if (SceneObject* f = FindShown(o->GetChild(i), name)) return f;
  return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(Options options) : options_(options), random_(options.seed) {}

// The draw is 0 to 99, so 0 percent never hits and 100 always does. Each call advances the
// generator, so adding or reordering calls changes what a given seed plays.
bool AutoPlayer::Chance(int percent) { return static_cast<int>(random_() % 100) < percent; }

TerrainController* AutoPlayer::Track() {
  // The remembered controller is reused only while it is active and belongs to the active scene;
  // after a scene change it is looked up again.
  if (TerrainController* t = track_.Get(); t && t->gameObject()->activeInHierarchy() &&
                                           t->gameObject()->scene() == &Engine::Get().activeScene())
    return t;
  track_ = Engine::Get().activeScene().FindComponent<TerrainController>();
  return track_.Get();
}

// ---- reading the track --------------------------------------------------------------------------

namespace {
/// Calls `each` for every component of kind T on the chunks the track shows now.
template <typename T, typename Each>
void ForEachOnShownChunks(TerrainController& track, Each&& each) {
  std::vector<T*> found;
  for (const Ref<TerrainInformation>& chunk : track.listShowTerrain) {
    TerrainInformation* c = chunk.Get();
    if (!c) continue;
    found.clear();
    c->gameObject()->GetComponentsInChildren(found);
    for (T* t : found) each(t);
  }
}
}  // namespace

std::vector<AutoPlayer::Part> AutoPlayer::PartsAhead() {
  std::vector<Part> parts;
  TerrainController* track = Track();
  if (!track) return parts;
  const float world = track->numEditSpeed * Modules::speedGameNow * Modules::speedAddMoreUse;
  ForEachOnShownChunks<BarrierInformation>(*track, [&](BarrierInformation* info) {
    auto* collider = info->GetComponent<Collider>();
    if (!collider || collider->isTrigger()) return;
    const Bounds b = collider->bounds();
    if (b.max().z < -1.5f) return;
    Part p{b.min(), b.max(), world};
    // A live mover adds its own speed while it is within its range.
    if (SceneObject* whole = info->parentBarrier.Get())
      if (auto* barrier = whole->GetComponent<BarrierController>(); barrier && barrier->startNow && barrier->speedMove != 0)
        p.closing -= barrier->speedMove * Modules::speedGameNow * 50.0f;
    parts.push_back(p);
  });
  return parts;
}

std::vector<AutoPlayer::Pickup> AutoPlayer::PickupsAhead() {
  std::vector<Pickup> found;
  TerrainController* track = Track();
  if (!track) return found;
  ForEachOnShownChunks<ItemInformation>(*track, [&](ItemInformation* item) {
    if (!item->startNow || !item->gameObject()->activeInHierarchy()) return;
    // A coin group not revealed yet (or already taken) shows nothing to go for.
    if (item->typeItem == TypeItems::coin && item->checkShowItems) return;
    const Vector3 p = item->transform()->position();
    if (p.z > kRunnerFront && p.z < kChaseAhead) found.push_back({p, item->typeItem});
  });
  return found;
}

int AutoPlayer::LaneValue(const std::vector<Pickup>& ahead, float laneX, float feetY) {
  int value = 0;
  for (const Pickup& p : ahead) {
    if (std::fabs(p.at.x - laneX) >= kLaneHalfWidth || p.at.y >= feetY + kOverHead || p.at.y < feetY - 1) continue;
    switch (p.kind) {
      case TypeItems::coin: value += 1; break;
      case TypeItems::boomTNT: value -= 1000; break;
      case TypeItems::sneaker: case TypeItems::magnet: case TypeItems::jetpack: case TypeItems::xpoint:
      case TypeItems::hoverbike: case TypeItems::jetball: case TypeItems::doubleCoin: case TypeItems::key:
      case TypeItems::mysteryBox: case TypeItems::secretBox: case TypeItems::spinWheel: case TypeItems::scoreBooster:
      case TypeItems::headStart: case TypeItems::hoverboard: case TypeItems::trampoline:
        value += 100;
        break;
      default: break;
    }
  }
  return value;
}

bool AutoPlayer::ChaseCoins(HeroController& hero, const std::vector<Part>& parts, float feet) {
  const bool flying = Modules::useRocket || Modules::useCable || Modules::useJetBall;
  if (!hero.doneMoveLeftRight) return false;
  if (!flying && (!hero.doneJumpHero || feet > kChaseMaxFeet)) return false;
  const std::vector<Pickup> ahead = PickupsAhead();
  const float w = hero.moveLeftRight;
  int own = LaneValue(ahead, static_cast<float>(hero.numberLaneNew) * w, feet);
  // Diamonds ahead already: only a power-up (or a barrel in the way) is worth a lane change.
  if (own > 0 && own < 100) own = 99;
  const int lanes = flying ? 3 : hero.GetTotalLaneNow();
  const int low = lanes == 5 ? -2 : -1, high = lanes == 3 ? 1 : 2;
  int best = 0, bestValue = own;
  for (int step : {-1, 1}) {
    const int lane = hero.numberLaneNew + step;
    if (lane < low || lane > high) continue;
    const float x = static_cast<float>(lane) * w;
    // Only into a lane that stays clear for a while, with nothing beside the runner there.
    if (LookAhead(parts, x, feet, kChaseClear).threat != Threat::kNone) continue;
    bool beside = false;
    for (const Part& p : parts)
      if (p.max.x >= x - kLaneHalfWidth && p.min.x <= x + kLaneHalfWidth && p.min.z < 2.5f && p.max.z > -1.5f &&
          p.max.y > feet + kUnderFeet && p.min.y < feet + kOverHead)
        beside = true;
    if (beside) continue;
    const int v = LaneValue(ahead, x, feet);
    if (v > bestValue) {
      bestValue = v;
      best = step;
    }
  }
  if (best == 0) return false;
  Press(best < 0 ? KeyCode::Left : KeyCode::Right);
  return true;
}

AutoPlayer::Seen AutoPlayer::LookAhead(const std::vector<Part>& parts, float laneX, float feetY, float horizon) {
  Seen first;
  for (const Part& p : parts) {
    if (p.max.x < laneX - kLaneHalfWidth || p.min.x > laneX + kLaneHalfWidth) continue;
    // Heights are relative to the feet, so they shift while the runner is in the air. With feet at
    // 0, a top up to 0.3 is run over and a bottom from 2.6 passes overhead.
    if (p.max.y <= feetY + kUnderFeet || p.min.y >= feetY + kOverHead) continue;
    // A front at z 12.6 closing at 20 gives (12.6 - 0.6) / 20 = 0.6 s. The speed is held to at
    // least 1, so a part that keeps pace or pulls away gives no division by zero or negative time.
    const float distance = p.min.z - kRunnerFront;
    // Beside the runner already: nothing to do about it any more but to stay clear.
    const float seconds = p.max.z < 0 ? 1e9f : std::max(distance, 0.0f) / std::max(p.closing, 1.0f);
    if (seconds > horizon || seconds >= first.seconds) continue;
    Threat t = Threat::kDodge;
    // Jumping is tested first. With feet at 0, a part from 0 to 1.5 is jumped, one from 1.3 to 3
    // is rolled under and one from 0 to 3 must be dodged; one from 1.3 to 1.8 fits both and is
    // jumped.
    if (p.max.y <= feetY + kLowTop) t = Threat::kJump;
    else if (p.min.y >= feetY + kHighBottom) t = Threat::kRoll;
    first = {t, seconds};
  }
  return first;
}

// ---- acting ---------------------------------------------------------------------------------------

void AutoPlayer::Press(KeyCode k) {
  Input::KeyEvent(k, true);
  // The key stays down until the next BeginFrame releases it, so the game sees it held for a
  // frame. The Escape presses count as commands too.
  release_.push_back(k);
  ++run_.commands;
  if (onAction) onAction(std::string(KeyName(k)).c_str());
}

void AutoPlayer::Tap(const char* objectName) {
  UiModule* ui = UiModule::Current();
  if (!ui) return;
  Scene& s = Engine::Get().activeScene();
  for (int i = 0; i < s.rootCount(); ++i)
    if (SceneObject* o = FindShown(s.GetRoot(i), objectName))
      if (auto* rt = o->GetComponent<RectTransform>()) {
        // Down and up are queued at the same point, the centre of the object, which makes a click.
        // If no shown object of that name has a RectTransform, nothing is queued.
        const Vector2 at = rt->screenBounds().center();
        ui->QueuePointer({0, PointerPhase::kDown, at, {}});
        ui->QueuePointer({0, PointerPhase::kUp, at, {}});
        if (onAction) onAction(objectName);
        return;
      }
}

void AutoPlayer::BeginFrame() {
  // Comes before the early return below, so a key cannot stay held when the main page is gone.
  for (KeyCode k : release_) Input::KeyEvent(k, false);
  release_.clear();
  if (!Engine::Exists() || !PageMainGame::Get()) return;
  // Unscaled time keeps the waits running while the game is paused with a time scale of 0.
  wait_ -= Time::unscaledDeltaTime;

  // A run starts when it leaves the menu and ends when the menu comes back.
  if (!inRun_ && Modules::statusGame != StatusGame::menu) {
    inRun_ = true;
    runStart_ = Time::time;
    run_ = {};
  }
  if (inRun_ && Modules::statusGame == StatusGame::menu) {
    inRun_ = false;
    run_.index = runsDone_;
    run_.seconds = static_cast<float>(Time::time - runStart_);
    ++runsDone_;
    // Reported before the run limit is checked, so the last run is not lost when the game quits. A
    // negative maxRuns sets no limit.
    if (onRunEnd) onRunEnd(run_);
    if (options_.maxRuns >= 0 && runsDone_ >= options_.maxRuns) {
      Engine::Get().Quit();
      return;
    }
  }
  // Sampled while the run is on or just over; back in the menu the values stay as last read, and
  // the block above reports those.
  if (Modules::statusGame == StatusGame::play || Modules::statusGame == StatusGame::over) {
    run_.score = Modules::scorePlayer;
    run_.coins = Modules::coinPlayer;
  }
  if (Dialogs()) return;
  if (Modules::statusGame == StatusGame::menu) {
    Menu();
    return;
  }
  if (Modules::statusGame == StatusGame::play && Time::timeScale > 0)
    if (HeroController* hero = PageMainGame::Get()->Hero()) Play(*hero);
}

bool AutoPlayer::Menu() {
  PageMainGame& page = *PageMainGame::Get();
  if (!Shown(page.containUIMenu) || !page.CheckNoMessageShow()) return false;
  if (wait_ > 0) return true;
  // The guided first run waits for moves an autoplayer does not learn; it counts as played.
  if (Modules::gameGuide == "YES") {
    Modules::gameGuide = "NO";
    Modules::SaveGameGuide();
  }
  Tap("ButtonPlay");
  wait_ = 1;
  pausedOnce_ = false;
  pausePlanned_ = Chance(options_.percentPauseInRun);
  pauseAt_ = options_.pauseAfterMin +
             (options_.pauseAfterMax - options_.pauseAfterMin) * static_cast<float>(random_() % 1000) / 1000.0f;
  return true;
}

// Returns true when a page or message holds the frame, even if nothing was tapped, so that neither
// Menu nor Play acts beneath it.
bool AutoPlayer::Dialogs() {
  PageMainGame& page = *PageMainGame::Get();
  if (wait_ > 0) return Shown(page.mesPauseGame) || Shown(page.mesCountTime) || !page.CheckNoMessageShow();
  // The save-me offer: taken when affordable and wanted, else tapped away or left to run out.
  for (const Ref<SceneObject>* box : {&page.mesSaveMeFullBox, &page.mesSaveMeBox}) {
    if (!Shown(*box)) continue;
    auto* offer = (*box)->GetComponent<MessageSaveMe>();
    if (!offer || !offer->mesShow || offer->tunTime < 10) return true;
    wait_ = kPageWait;
    // The draw is made only when the price can be paid, and the next one only when this fails.
    // With both chances at 50 and enough keys, half the offers are bought, a quarter tapped away
    // and a quarter left to run out.
    if (Modules::totalKey >= Modules::SaveMePrice() && Chance(options_.percentBuySaveMe)) {
      Tap("ButtonSaveMe");
      ++run_.saveMes;
    } else if (Chance(options_.percentTapBeside)) {
      if (onAction) onAction("decline");
      UiModule* ui = UiModule::Current();
      if (ui) {
        const Vector2 corner{10, static_cast<float>(Input::screenHeight()) - 10};
        ui->QueuePointer({0, PointerPhase::kDown, corner, {}});
        ui->QueuePointer({0, PointerPhase::kUp, corner, {}});
      }
    } else {
      if (onAction) onAction("wait");
      wait_ = 5;  // the offer runs out by itself
    }
    return true;
  }
  struct Page {
    const Ref<SceneObject>* box;
    const char* button;
  };
  const Page pages[] = {{&page.mesNotEnoughKey, "ButtonCancel"}, {&page.bonusFirstBox, "ButtonOkay"},
                        {&page.resultOnlineBox, "ButtonOkay"},   {&page.containHighScore, "TapArea"},
                        {&page.containAchievement, "ButtonHome"}};
  // The first page shown in table order gets the tap; if others are open too, they wait for a
  // later frame.
  for (const Page& p : pages)
    if (Shown(*p.box)) {
      Tap(p.button);
      wait_ = kPageWait;
      return true;
    }
  if (Shown(page.mesPauseGame)) {
    // Escape closes the pause that the same key opened in Play.
    Press(KeyCode::Escape);
    wait_ = kPageWait;
    return true;
  }
  // The countdown needs no input, but it still holds back moves.
  if (Shown(page.mesCountTime)) return true;
  return !page.CheckNoMessageShow();
}

void AutoPlayer::Play(HeroController& hero) {
  const float now = static_cast<float>(Time::time);
  if (pausePlanned_ && !pausedOnce_ && now - static_cast<float>(runStart_) > pauseAt_) {
    pausedOnce_ = true;
    Press(KeyCode::Escape);
    wait_ = kPageWait;
    return;
  }
  if (now < nextCommand_) return;
  const Vector3 at = hero.transform()->position();
  const float feet = at.y;
  const std::vector<Part> parts = PartsAhead();
  const float laneX = static_cast<float>(hero.numberLaneNew) * hero.moveLeftRight;
  const Seen here = LookAhead(parts, laneX, feet, 3);
  if (here.threat == Threat::kNone || here.seconds > kChaseClear) {
    if (ChaseCoins(hero, parts, feet)) nextCommand_ = now + options_.reactionSeconds;
    return;
  }
  const float lead = here.threat == Threat::kDodge ? kDodgeLead : here.threat == Threat::kJump ? kJumpLead : kRollLead;
  if (here.seconds > lead) return;
  // Now and then an obstacle is overlooked, as a tired player would.
  if (now >= blindUntil_ && options_.percentMistake > 0 && Chance(options_.percentMistake)) blindUntil_ = now + here.seconds + 0.3f;
  if (now < blindUntil_) return;

  if (here.threat == Threat::kDodge) {
    if (!hero.doneMoveLeftRight) return;
    const int lanes = hero.GetTotalLaneNow();
    const int low = lanes == 5 ? -2 : -1, high = lanes == 3 ? 1 : 2;
    int best = 0;
    float bestClear = here.seconds;
    for (int step : {-1, 1}) {
      const int lane = hero.numberLaneNew + step;
      if (lane < low || lane > high) continue;
      const float x = static_cast<float>(lane) * hero.moveLeftRight;
      // Something right beside the runner in that lane would be a graze.
      bool beside = false;
      for (const Part& p : parts)
        if (p.max.x >= x - kLaneHalfWidth && p.min.x <= x + kLaneHalfWidth && p.min.z < 2.5f && p.max.z > -1.5f &&
            p.max.y > feet + kUnderFeet && p.min.y < feet + kOverHead)
          beside = true;
      if (beside) continue;
      const Seen there = LookAhead(parts, x, feet, 3);
      const float clear = there.threat == Threat::kDodge ? there.seconds : 1e9f;
      if (clear > bestClear) {
        bestClear = clear;
        best = step;
      }
    }
    if (best != 0) {
      Press(best < 0 ? KeyCode::Left : KeyCode::Right);
      nextCommand_ = now + options_.reactionSeconds;
    }
    return;
  }
  if (here.threat == Threat::kJump && hero.doneJumpHero) {
    Press(KeyCode::Up);
    nextCommand_ = now + options_.reactionSeconds;
  } else if (here.threat == Threat::kRoll && !hero.isDown) {
    Press(KeyCode::Down);
    nextCommand_ = now + options_.reactionSeconds;
  }
}
