/*
 * Credits one coin to the run's total and reports it to the coin tasks. The value is worked out
 * once, as the coin is taken, so the total, the tasks, the listener and the caller all get the
 * same number. A missing label or an unset listener only skips that step.
 */
#include "game/objects/coin_taken.h"

#include <string>

#include "engine/ui/text.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

namespace {

struct CoinTask {
  int index;
  float target;
};
// The coin-collecting tasks of the ladder, with their targets.
constexpr CoinTask kRunnerTasks[] = {{0, 100}, {12, 200}, {18, 1000}, {45, 400}, {70, 15000}};
constexpr CoinTask kMagnetTasks[] = {{0, 100},  {12, 200}, {18, 1000},  {28, 50},   {41, 200}, {45, 400},
                                     {62, 250}, {70, 15000}, {106, 4000}, {117, 6000}, {132, 240}};
constexpr CoinTask kRocketTasks[] = {{10, 100}};
constexpr CoinTask kBoatTasks[] = {{104, 20000}, {113, 500}, {120, 1000}};

template <size_t N>
void Report(const CoinTask (&tasks)[N], float amount) {
  for (const CoinTask& t : tasks) TaskData::HandleTask(t.index, amount, t.target);
}

}  // namespace

// With double coins and a box factor of 3, a coin is worth 2 * 2 * 3 = 12.
int CoinValue() { return 2 * (Modules::useDouble ? 2 : 1) * Modules::xDiamondSecretBox; }

int TakeCoin(CoinTaker taker) {
  const int amount = CoinValue();
  Modules::coinPlayer += amount;
  if (mz::Text* label = Modules::textCoinPlay.Get()) label->text = std::to_string(Modules::coinPlayer);
  const float a = static_cast<float>(amount);
  if (taker == CoinTaker::magnet)
    Report(kMagnetTasks, a);
  else
    Report(kRunnerTasks, a);
  // These lists share no index with the taker's list, so no task is credited twice for one coin.
  if (Modules::useRocket) Report(kRocketTasks, a);
  if (Modules::useBoat) Report(kBoatTasks, a);
  TaskData::countScoreNoDiamond = 0;
  if (onCoinTaken) onCoinTaken(amount);
  return amount;
}
