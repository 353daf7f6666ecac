// The price of every upgrade level, on both bases, and what whole climbs cost.
#include <gtest/gtest.h>

#include "game/shop/shop_rules.h"

namespace {

TEST(ShopPrices, EachLevelDoublesThePriceUpToTheCap) {
  struct Row {
    int level, normal, doubleCoins;
  };
  // Code 7 starts at 1000 instead of 500, so it reaches 512000 one level sooner: level 9 costs
  // 512000, and level 10 stays there instead of doubling to 1024000.
  const Row rows[] = {{0, 500, 1000},       {1, 1000, 2000},     {2, 2000, 4000},     {3, 4000, 8000},
                      {4, 8000, 16000},     {5, 16000, 32000},   {6, 32000, 64000},   {7, 64000, 128000},
                      {8, 128000, 256000},  {9, 256000, 512000}, {10, 512000, 512000}};
  for (const Row& r : rows) {
    for (int code = 0; code <= 6; ++code) EXPECT_EQ(shop::UpgradePrice(code, r.level), r.normal) << code << " @" << r.level;
    EXPECT_EQ(shop::UpgradePrice(7, r.level), r.doubleCoins) << "@" << r.level;
  }
}

TEST(ShopPrices, WholeClimbsCostWhatTheRowsAddUpTo) {
  // The target level itself is not paid for, so a climb from 0 to 10 sums levels 0 to 9: 500 *
  // 1023 = 511500, or 1000 * 1023 = 1023000 for code 7.
  auto climb = [](int code, int from, int to) {
    int sum = 0;
    for (int level = from; level < to; ++level) sum += shop::UpgradePrice(code, level);
    return sum;
  };
  EXPECT_EQ(climb(2, 0, 3), 3500) << "the magnet's first three levels";
  EXPECT_EQ(climb(0, 0, 10), 511500);
  EXPECT_EQ(climb(7, 0, 10), 1023000);
}

}  // namespace
