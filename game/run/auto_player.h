#pragma once
// Plays the game as a player would, for soak runs and benchmarks. It watches the track ahead of the
// runner and presses the arrow keys through Input (jump over low barriers, roll under high ones,
// change lane before trains and walls), taps the page's buttons through the interface, takes or
// declines the save-me offer, goes through the pages after a run and starts the next one.
//
// With nothing to answer it goes for diamonds: into a neighbouring lane that has them when its own
// has none, and only when that lane stays clear.
//
// It is an engine module: its BeginFrame comes after the platform's input and before the
// components step, so the keys it presses are seen that frame exactly as a keyboard's would be.
//
//   AutoPlayer player({.maxRuns = 200});
//   engine.AddModule(&player);          // after the interface module: taps reach it next frame
//   player.onRunEnd = [&](const AutoPlayer::RunRecord& r) { ... };
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/objects/type_items.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

class HeroController;
class TerrainController;

class AutoPlayer : public mz::EngineModule {
 public:
  struct Options {
    int maxRuns = -1;               // quits the engine after this many runs; -1 plays on
    uint64_t seed = 1;              // its own choices (save-me, pauses) draw from this
    int percentBuySaveMe = 60;      // chance of taking an affordable save-me
    int percentTapBeside = 50;      // a declined offer: tapped away rather than left to run out
    int percentPauseInRun = 15;     // chance that a run is paused once and resumed
    float pauseAfterMin = 2;        // a planned pause comes this many seconds into the run or later
    float pauseAfterMax = 12;       // and before this many
    float reactionSeconds = 0.12f;  // at least this long between two commands
    int percentMistake = 0;         // chance that an obstacle is not seen at all (shorter runs)
  };

  /// What one finished run was like.
  struct RunRecord {
    int index = 0;
    float score = 0;
    int coins = 0;
    int saveMes = 0;     // save-mes taken
    int commands = 0;    // keys pressed
    float seconds = 0;   // game time from the start of the run to its end
  };

  explicit AutoPlayer(Options options);
  AutoPlayer() : AutoPlayer(Options{}) {}

  std::function<void(const RunRecord&)> onRunEnd;
  /// Told each thing it does: "play", "left", "right", "up", "down", "escape", "buy", "decline",
  /// "wait" (an offer left to run out) and the page buttons it taps.
  std::function<void(const char* what)> onAction;
  int runsDone() const { return runsDone_; }
  const RunRecord& current() const { return run_; }

  void BeginFrame() override;

  /// What lies ahead in a lane, as the player reads it.
  enum class Threat { kNone, kJump, kRoll, kDodge };
  struct Seen {
    Threat threat = Threat::kNone;
    float seconds = 1e9f;  // until the runner reaches it
  };
  /// A hittable part of an obstacle ahead: its box and how fast it comes at the runner.
  struct Part {
    mz::Vector3 min, max;
    float closing = 0;  // units per second
  };
  /// The hittable parts of the obstacles on the laid chunks, ahead of or beside the runner.
  std::vector<Part> PartsAhead();
  /// The first of `parts` in the lane centred at `laneX` that the runner, feet at `feetY`, must
  /// answer within `horizon` seconds.
  static Seen LookAhead(const std::vector<Part>& parts, float laneX, float feetY, float horizon);
  /// A live pick-up ahead worth going for or keeping away from.
  struct Pickup {
    mz::Vector3 at;
    TypeItems kind;
  };
  /// The diamonds, power-ups and barrels on the laid chunks (the air trail's pieces ride on them),
  /// ahead of the runner and near enough to go for.
  std::vector<Pickup> PickupsAhead();
  /// What a lane ahead is worth: a power-up far more than diamonds, a barrel there rules it out.
  static int LaneValue(const std::vector<Pickup>& ahead, float laneX, float feetY);

 private:
  void Press(mz::KeyCode k);
  void Tap(const char* objectName);
  bool Menu();
  void Play(HeroController& hero);
  /// With no obstacle near: steps into a neighbouring lane that stays clear and is worth more: one
  /// with a power-up, or with diamonds when the runner's own lane has none, away from a barrel.
  /// From the ground, or in flight (nothing stands in the way up there). True when it pressed a key.
  bool ChaseCoins(HeroController& hero, const std::vector<Part>& parts, float feet);
  bool Dialogs();
  bool Chance(int percent);
  /// The track of the active scene: looked for once, and again only when the one kept is gone, was
  /// inactive when last asked, or belongs to another scene; not over the whole scene every frame.
  TerrainController* Track();

  Options options_;
  std::mt19937_64 random_;
  std::vector<mz::KeyCode> release_;  // keys to let go at the next frame
  float wait_ = 0;                    // real seconds before the next tap or press
  float nextCommand_ = 0;             // game time of the next allowed command
  int runsDone_ = 0;
  bool inRun_ = false;  // a run has left the menu and not come back yet
  bool pausePlanned_ = false;
  float pauseAt_ = 0;
  bool pausedOnce_ = false;
  double runStart_ = 0;
  RunRecord run_;
  float blindUntil_ = 0;  // game time until which an overlooked obstacle goes unanswered
  mz::Ref<TerrainController> track_;
};
