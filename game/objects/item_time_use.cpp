/*
 * Picks the base window and upgrade level of a timed item from the Modules state, then lengthens
 * both ends of the window by the same amount.
 */
#include "game/objects/item_time_use.h"

#include "game/state/modules.h"

namespace Modules {

mz::Vector2 GetTimeItemUse(TypeItems codeItem) {
  mz::Vector2 window = timeUseSkis;  // every kind without a window of its own, the board among them
  int level = levelUpgradeSkis;
  float perLevel = timeAddPerLevel;
  switch (codeItem) {
    case TypeItems::sneaker:
      window = timeUsePower, level = levelUpgradePower;
      break;
    case TypeItems::magnet:
      window = timeUseMagnet, level = levelUpgradeMagnet;
      break;
    case TypeItems::xpoint:
      window = timeUseXPoint, level = levelUpgradeXPoint;
      break;
    case TypeItems::doubleCoin:
      window = timeUseDouble, level = levelUpgradeDouble;
      break;
    case TypeItems::jetpack:
      // The flights halve the gain per level: at 3 s a level, level 4 adds 6 s here and 12 s to a
      // magnet.
      window = timeUseRocket, level = levelUpgradeRocket, perLevel *= 0.5f;
      break;
    case TypeItems::hoverbike:
      window = timeUseCable, level = levelUpgradeCable, perLevel *= 0.5f;
      break;
    case TypeItems::jetball:
      window = timeUseJetBall, level = levelUpgradeJetBall, perLevel *= 0.5f;
      break;
    default:
      break;
  }
  // Level 0 adds nothing and returns the base window.
  const float add = static_cast<float>(level) * perLevel;
  return {window.x + add, window.y + add};
}

}  // namespace Modules
