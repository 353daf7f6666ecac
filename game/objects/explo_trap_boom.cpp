// The coin penalty of a trap.
#include <algorithm>
#include <string>

#include "engine/core/prefab.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/objects/coin_taken.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

namespace {

// The coin-collecting tasks take the penalty off their counters too (the counter never drops below
// its floor there).
struct CoinTask {
  int index;
  float target;
};
constexpr CoinTask kCoinTasks[] = {{0, 100}, {12, 200}, {18, 1000}, {28, 50}, {41, 200},
                                   {45, 400}, {62, 250}, {70, 15000}, {106, 4000}};
constexpr CoinTask kRocketCoinTask = {10, 100};

}  // namespace

namespace Modules {

void ExploTrapBoom(int numDeduction) {
  // Worked out before the subtraction, because the listener is told only of coins the run really
  // had: with 30 coins and a penalty of 50 it hears 30. A negative penalty counts as no loss.
  const int lost = std::clamp(numDeduction, 0, std::max(coinPlayer, 0));
  if (lost > 0 && onCoinLost) onCoinLost(lost);
  coinPlayer -= numDeduction;
  const float taken = -static_cast<float>(numDeduction);
  // The tasks get the whole penalty as a negative amount, -50 in that example, not the smaller
  // loss.
  for (const CoinTask& t : kCoinTasks) TaskData::HandleTask(t.index, taken, t.target);
  if (useRocket) TaskData::HandleTask(kRocketCoinTask.index, taken, kRocketCoinTask.target);
  if (coinPlayer < 0) coinPlayer = 0;
  if (mz::Text* label = textCoinPlay.Get()) label->text = std::to_string(coinPlayer);

  mz::SceneObject* templ = mesDiamondDeduction.Get();
  mz::SceneObject* holder = containMesBoom.Get();
  // The pop-up is only a picture: by here the coins, tasks and label are settled, so leaving early
  // costs nothing but the message.
  if (!templ || !holder) return;
  mz::SceneObject* shown = mz::Instantiate(templ, &holder->transform());
  if (!shown) return;
  if (auto* rt = shown->GetComponent<mz::RectTransform>()) rt->anchoredPosition = {0, 0};
  else shown->transform().SetLocalPosition(mz::Vector3::zero());
  if (auto* number = shown->GetComponentInChildren<mz::Text>(true)) {
    std::string text = AllLanguages::Text(AllLanguages::playDiamondDeduction, indexLanguage);
    // Only the first '?' gives way to the number, and a text without one is shown as it stands.
    // The number is the full penalty, even if the run held fewer coins.
    if (const size_t at = text.find('?'); at != std::string::npos) text.replace(at, 1, std::to_string(numDeduction));
    number->Set(text, AllLanguages::FontA(indexLanguage));
  }
  shown->SetActive(true);
}

}  // namespace Modules
