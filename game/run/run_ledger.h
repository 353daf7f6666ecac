#pragma once
// What each run gave: the run's coins banked into the wallet, every other credit to the wallet, the
// score, the highest multiplier and the timed items drawn. A run's record spans from one reset of
// the run state to the next, so a credit given on the pages after a run belongs to that run.
//
//   RunLedger::OnRunDone([](const RunLedger::Run& r) { ... });    // each record as it closes
//   RunLedger::Sample();                                           // once a frame (score, multiplier)
//
// The wallet's credit sites report here (Bank, Reward); the item timers report what they drew.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/objects/type_items.h"

namespace RunLedger {

struct ItemDrawn {
  TypeItems kind;
  float seconds;  // the duration its timer was given
};

struct Run {
  int index = 0;      // 1 for the first run of the process
  int banked = 0;     // the run's coins put into the wallet at its end
  int reward = 0;     // every other credit to the wallet (bonuses, prizes)
  int collected = 0;  // the coins counted into the run as they were taken
  int lost = 0;       // the run's coins taken away again (barrels, traps, quick-buys paid from the run)
  float score = 0;
  int xmax = 1;  // the highest multiplier of the run
  std::vector<ItemDrawn> items;
  bool played = false;    // the run reached play
  bool finished = false;  // closed by the next reset (false for the one still open at exit)
};

/// Closes the open record (when something happened in it) and opens the next one.
void NewRun();
/// The run's coins went into the wallet.
void Bank(int coins);
/// Any other credit to the wallet.
void Reward(int coins);
/// A timed item was drawn with this duration.
void Item(TypeItems kind, float seconds);
/// Reads the score and the multiplier of the run under way.
void Sample();
/// The open record.
const Run& Current();
/// Forgets everything (a new process, tests).
void Reset();

/// Tells `listener` of each record as it closes (the run dump, soak checks); null stops it.
void OnRunDone(std::function<void(const Run&)> listener);

/// The record as one line of JSON: run, finished, banked, reward, collected, lost, score, xmax, items.
std::string ToJsonLine(const Run& r);
/// The kind's name as the item catalogue writes it ("coin", "magnet", ...).
const char* TypeItemsName(TypeItems kind);

/// Samples the run once a frame, after the components' steps.
class Module : public mz::EngineModule {
 public:
  void AfterLateUpdate() override { Sample(); }
};

}  // namespace RunLedger
