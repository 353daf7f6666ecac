#pragma once
// What the shop sells and what a purchase does to the wallet and the stock, without any page: the
// rows and the quick-buy boxes call these and show the outcome.
//
//   shop::UpgradePrice(2, Modules::levelUpgradeMagnet);        // 500, 1000, 2000 ... 512000
//   shop::BuyUpgrade(2, price);                                // kBought, kNotEnough or kMaxLevel
//   shop::BuyItem(shop::kHeadStart, shop::ItemPrice(shop::kHeadStart));
//
// A purchase takes its diamonds and adds its item in one call, and both save routines run in it:
// the store reaches the disk once at the end of the frame, so the two land together or not at all.
// Prices are whole numbers held by the rows; a label is only ever written from them.
#include <string>

namespace shop {

// ---- upgrades: codes 0 to 7 ------------------------------------------------------------------------
inline constexpr int kUpgradeCount = 8;
inline constexpr int kMaxCost = 512000;
/// The price of the next level from `level`: 250 × 2^(level+1) (500 × for code 7), at most 512000.
int UpgradePrice(int codeItem, int level);
/// The level field of upgrade `codeItem` (0 jetpack, 1 sneakers, 2 magnet, 3 multiplier, 4 hoverbike,
/// 5 hoverboard and every other kind, 6 balloon, 7 double diamonds).
int& UpgradeLevel(int codeItem);

// ---- single-use items: the codes of the buy rows and stock labels ---------------------------------
enum ItemCode { kCoins = 0, kKeys = 1, kHoverboard = 2, kMysteryBox = 3, kHeadStart = 4, kScoreBooster = 5, kWheelSpin = 6 };
inline constexpr int kPriceHoverboard = 300;
inline constexpr int kPriceMysteryBox = 1500;
inline constexpr int kPriceHeadStart = 2000;
inline constexpr int kPriceScoreBooster = 2000;
inline constexpr int kPriceWheelSpin = 1000;
/// The price of buy row `codeItem` (2 to 6); 0 for the others.
int ItemPrice(int codeItem);
/// The stock counter of code 0 to 6 (diamonds, keys, boards, boxes, head starts, boosters, spins).
int* StockOf(int codeItem);
/// The cap on that stock, or -1 where there is none.
int CapOf(int codeItem);

enum class Outcome { kBought, kNotEnough, kMaxLevel, kMaxNumber, kNotSold };

/// One level more of upgrade `codeItem` for `price` diamonds.
Outcome BuyUpgrade(int codeItem, int price);
/// One more of buy row `codeItem` for `price`, with its task reports and the spending report.
Outcome BuyItem(int codeItem, int price);

/// A quick-buy during a run: one more of `codeItem` (boards or boosters) for `price`, paid from the
/// wallet first and the rest from the run's diamonds (`coinPlayer`).
Outcome QuickBuy(int codeItem, int price);
/// The diamonds a quick-buy can spend: the wallet and the run's.
int QuickBuyFunds();

}  // namespace shop
