/*
 * Keeps a single open record in gRun: the coin hooks, Bank, Reward, Item and Sample write into it
 * until NewRun closes it, hands it to the listener and opens the next. gIndex at 0 means that no
 * record is open yet, so the first report of any kind opens one and sets the coin hooks as well.
 * ToJsonLine turns a record into text without touching this state.
 */
#include "game/run/run_ledger.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "game/objects/coin_taken.h"
#include "game/state/modules.h"

namespace RunLedger {
namespace {

Run gRun;
int gIndex = 0;
std::function<void(const Run&)> gRunDone;

void Open() {
  gRun = Run{};
  gRun.index = ++gIndex;
  onCoinTaken = [](int amount) { gRun.collected += amount; };
  onCoinLost = [](int amount) { gRun.lost += amount; };
}

}  // namespace

void NewRun() {
  if (gIndex == 0) return Open();
  // Play, banked coins or a reward make a record count; coins taken or items drawn do not on their
  // own.
  if (gRun.played || gRun.banked != 0 || gRun.reward != 0) {
    gRun.finished = true;
    // The listener sees gRun itself, so it has to copy what it wants to keep: Open() clears the
    // record right after.
    if (gRunDone) gRunDone(gRun);
  } else {
    // With record 3 open and empty, the index drops to 2 here and Open() counts it up to 3 again.
    --gIndex;  // an empty span (a reset with no run in it) takes no number
  }
  Open();
}

void Bank(int coins) {
  if (gIndex == 0) Open();
  gRun.banked += coins;
}

void Reward(int coins) {
  if (gIndex == 0) Open();
  gRun.reward += coins;
}

void Item(TypeItems kind, float seconds) {
  if (gIndex == 0) Open();
  gRun.items.push_back({kind, seconds});
}

void Sample() {
  if (gIndex == 0) Open();
  if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::over) return;
  // "over" without play before it is a page in the menu asking for the page reset (the collection
  // after a choice): no run was played.
  if (Modules::statusGame == StatusGame::over && !gRun.played) return;
  gRun.played = true;
  gRun.score = Modules::scorePlayer;
  // xmax starts at 1 and can only rise, while the score is simply the latest reading.
  gRun.xmax = std::max(gRun.xmax, Modules::xPointPlayer);
}

const Run& Current() { return gRun; }

void OnRunDone(std::function<void(const Run&)> listener) { gRunDone = std::move(listener); }

void Reset() {
  gRun = Run{};
  gIndex = 0;
  onCoinTaken = nullptr;
  onCoinLost = nullptr;
}

const char* TypeItemsName(TypeItems kind) {
  static const char* const kNames[] = {
      "coin",        "key",        "sneaker",   "magnet",    "jetpack",    "trampoline", "xpoint",
      "hoverboard",  "scoreBooster", "headStart", "mysteryBox", "hoverbike", "balloon",   "missions",
      "challenge",   "nextGate",   "roadBonus", "boxBonus",  "startTunner", "endTunner", "jetball",
      "doubleCoin",  "boomTNT",    "trap",      "spinWheel", "chestTemple", "waterRamp", "playAudio",
      "blueArrow",   "secretBox",  "startBridge", "endBridge", "endBag"};
  const int i = static_cast<int>(kind);
  // A value outside the table gives "?" instead of reading past its end.
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

std::string ToJsonLine(const Run& r) {
  std::ostringstream out;
  out << "{\"run\":" << r.index << ",\"finished\":" << (r.finished ? "true" : "false") << ",\"banked\":" << r.banked
      << ",\"reward\":" << r.reward << ",\"collected\":" << r.collected << ",\"lost\":" << r.lost << ",\"score\":" << std::lround(r.score)
      << ",\"xmax\":" << r.xmax << ",\"items\":[";
  for (size_t i = 0; i < r.items.size(); ++i) {
    if (i) out << ",";
    out << "{\"kind\":\"" << TypeItemsName(r.items[i].kind) << "\",\"seconds\":" << r.items[i].seconds << "}";
  }
  out << "]}";
  return out.str();
}

}  // namespace RunLedger
