/*
 * Holds the shop's rules: what each code costs, which Modules counter it changes, its cap, and the
 * purchases themselves. Each purchase checks the code, the funds and the limit before it changes
 * anything, so a refusal leaves levels, stock and diamonds untouched. After that it raises the
 * counter, takes the payment and saves both. The price is passed in by the caller and charged as
 * given, not looked up again.
 */
#include "game/shop/shop_rules.h"

#include <algorithm>

#include "game/objects/coin_taken.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

namespace shop {
namespace {

// Ties an upgrade's live level in Modules to the function that saves it and to the base its price
// doubles from.
struct Upgrade {
  int* level;
  void (*save)();
  int base;
};

const Upgrade& UpgradeRow(int codeItem) {
  // The position in this table is the codeItem, so reordering rows would make buttons raise the
  // wrong level.
  static const Upgrade rows[kUpgradeCount] = {
      {&Modules::levelUpgradeRocket, Modules::SaveLevelRocket, 250},
      {&Modules::levelUpgradePower, Modules::SaveLevelPower, 250},
      {&Modules::levelUpgradeMagnet, Modules::SaveLevelMagnet, 250},
      {&Modules::levelUpgradeXPoint, Modules::SaveLevelXPoint, 250},
      {&Modules::levelUpgradeCable, Modules::SaveLevelCable, 250},
      {&Modules::levelUpgradeSkis, Modules::SaveLevelSkis, 250},
      {&Modules::levelUpgradeJetBall, Modules::SaveLevelJetBall, 250},
      {&Modules::levelUpgradeDouble, Modules::SaveLevelDouble, 500},
  };
  // A code outside the table gets the nearest end row rather than reading past the array;
  // BuyUpgrade refuses such codes itself.
  return rows[std::clamp(codeItem, 0, kUpgradeCount - 1)];
}

// Each pair is a task index and its target; one purchase reports a step of 1 to each.
void Report(std::initializer_list<std::pair<int, float>> tasks) {
  for (const auto& [index, target] : tasks) TaskData::HandleTask(index, 1, target);
}

// Does not check funds, so callers must have done so.
void Pay(int price) {
  Modules::totalCoin -= price;
  Modules::SaveCoin();
}

}  // namespace

int UpgradePrice(int codeItem, int level) {
  // The base doubles once more than the level: 250 at level 0 costs 500, and at level 3 it costs
  // 250 << 4 = 4000. The shift is done in 64 bits and limited to 30, so a high level cannot
  // overflow before the cap applies.
  const long long price = static_cast<long long>(UpgradeRow(codeItem).base) << std::clamp(level + 1, 0, 30);
  return static_cast<int>(std::min<long long>(price, kMaxCost));
}

int& UpgradeLevel(int codeItem) { return *UpgradeRow(codeItem).level; }

int ItemPrice(int codeItem) {
  switch (codeItem) {
    case kHoverboard: return kPriceHoverboard;
    case kMysteryBox: return kPriceMysteryBox;
    case kHeadStart: return kPriceHeadStart;
    case kScoreBooster: return kPriceScoreBooster;
    case kWheelSpin: return kPriceWheelSpin;
    default: return 0;
  }
}

int* StockOf(int codeItem) {
  switch (codeItem) {
    case kCoins: return &Modules::totalCoin;
    case kKeys: return &Modules::totalKey;
    case kHoverboard: return &Modules::totalSkis;
    case kMysteryBox: return &Modules::totalMysteryBox;
    case kHeadStart: return &Modules::totalHeadStart;
    case kScoreBooster: return &Modules::totalScoreBooster;
    case kWheelSpin: return &Modules::totalWheelSpin;
    default: return nullptr;
  }
}

// -1 stands for no cap, which callers must test before comparing.
int CapOf(int codeItem) {
  switch (codeItem) {
    case kHoverboard: return Modules::maxHoverboard;
    case kHeadStart: return Modules::maxHeadstart;
    case kScoreBooster: return Modules::maxScorebooster;
    default: return -1;
  }
}

Outcome BuyUpgrade(int codeItem, int price) {
  if (codeItem < 0 || codeItem >= kUpgradeCount) return Outcome::kNotSold;
  // Funds are tested before the level, so a full upgrade with too few diamonds answers kNotEnough.
  if (Modules::totalCoin < price) return Outcome::kNotEnough;
  int& level = UpgradeLevel(codeItem);
  if (level >= Modules::maxLevelItem) return Outcome::kMaxLevel;
  ++level;
  Pay(price);
  UpgradeRow(codeItem).save();
  return Outcome::kBought;
}

Outcome BuyItem(int codeItem, int price) {
  if (codeItem < kHoverboard || codeItem > kWheelSpin) return Outcome::kNotSold;
  if (Modules::totalCoin < price) return Outcome::kNotEnough;
  // The range check above makes this safe to dereference, since StockOf gives null for codes it
  // does not know.
  int& stock = *StockOf(codeItem);
  const int cap = CapOf(codeItem);
  // Without the cap >= 0 test, an uncapped item would be refused even at a stock of 0.
  if (cap >= 0 && stock >= cap) return Outcome::kMaxNumber;
  switch (codeItem) {
    case kMysteryBox: Report({{20, 1}, {61, 3}, {73, 6}, {131, 3}, {145, 6}}); break;
    case kWheelSpin: Report({{100, 1}, {144, 20}}); break;
    default: break;
  }
  TaskData::ReportSpending(price);
  ++stock;
  Pay(price);
  switch (codeItem) {
    case kHoverboard: Modules::SaveSkis(); break;
    case kMysteryBox: Modules::SaveMysteryBox(); break;
    case kHeadStart: Modules::SaveHeadStart(); break;
    case kScoreBooster: Modules::SaveScoreBooster(); break;
    case kWheelSpin: Modules::SaveSpinWheel(); break;
    default: break;
  }
  return Outcome::kBought;
}

int QuickBuyFunds() { return Modules::totalCoin + Modules::coinPlayer; }

Outcome QuickBuy(int codeItem, int price) {
  if (codeItem != kHoverboard && codeItem != kScoreBooster) return Outcome::kNotSold;
  if (QuickBuyFunds() < price) return Outcome::kNotEnough;
  int& stock = *StockOf(codeItem);
  // Both codes let through above have a cap, so -1 cannot turn up here.
  if (stock >= CapOf(codeItem)) return Outcome::kMaxNumber;
  TaskData::ReportSpending(price);
  ++stock;
  // Pay is not used because it would save a wallet that may be below zero for a moment. With 100
  // in the wallet, 300 from the run and a price of 250, the wallet drops to -150, the run keeps
  // 150 and the wallet is set to 0.
  Modules::totalCoin -= price;
  if (Modules::totalCoin < 0) {
    // What the wallet lacks comes out of the diamonds this run has picked up.
    const int fromRun = std::min(Modules::coinPlayer, -Modules::totalCoin);
    // Called before coinPlayer is reduced, so a listener reading it still sees the old amount.
    if (fromRun > 0 && onCoinLost) onCoinLost(fromRun);
    Modules::coinPlayer = std::max(0, Modules::coinPlayer + Modules::totalCoin);
    Modules::totalCoin = 0;
  }
  Modules::SaveCoin();
  if (codeItem == kHoverboard) Modules::SaveSkis();
  else Modules::SaveScoreBooster();
  return Outcome::kBought;
}

}  // namespace shop
