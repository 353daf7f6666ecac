// Everything the shop and the collection sell, bought by one player: every upgrade to its last level
// and every locked hero, board, jetpack and boat. The wallet ends at exactly the start less the
// catalogue's prices and the 4603500 of the eight upgrade climbs, and the disk agrees.
#include <string>

#include "game/collection/collection_items.h"
#include "game/collection/collection_rules.h"
#include "game/collection/page_construct_hero.h"
#include "game/shop/shop_rows.h"
#include "game/shop/shop_rules.h"
#include "game/state/save_load_data.h"
#include "tests/game/run/run_fixture.h"

namespace {

using collection::Kind;
using runtest::RunTest;

class BuyEverything : public RunTest {};

TEST_F(BuyEverything, TheWalletEndsAtTheStartLessEveryPriceAndTheDiskAgrees) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  constexpr int kStart = 9000000, kAllUpgrades = 4603500;
  Modules::totalCoin = kStart;

  // The shop's upgrade rows, each pressed until it says there is no level left.
  Click("ButtonShopClick");
  Click("ButtonUpgradesClick");
  for (int code = 0; code < shop::kUpgradeCount; ++code) {
    mz::SceneObject* button = FindActive(("ButtonUpgradesItem" + std::to_string(code)).c_str());
    ASSERT_TRUE(button) << code;
    for (int press = 0; press < 11; ++press) button->GetComponent<ButtonUpgradesItem>()->ButtonClick();
    EXPECT_EQ(shop::UpgradeLevel(code), 10) << code;
  }
  EXPECT_EQ(Modules::totalCoin, kStart - kAllUpgrades);
  Click("ButtonGoHomeClick");

  // The collection: every item not owned, viewed from its list and bought with the price button.
  Click("ButtonHeroClick");
  auto& page = *Modules::containHeroConstruct->GetComponent<PageConstructHero>();
  static const char* kTabs[] = {"ButtonBuyHeroClick", "ButtonBuySkisClick", "ButtonBuyJetpackClick", "ButtonBuyBoatClick"};
  static const char* kPrice[] = {"ButtonCoinHeroClick", "ButtonCoinSkisClick", "ButtonCoinJetpackClick",
                                 "ButtonCoinBoatClick"};
  int prices = 0;
  for (Kind kind : collection::kKinds) {
    const int k = static_cast<int>(kind);
    Click(kTabs[k]);
    ASSERT_LT(Until([&] { return !page.mesLoadList[static_cast<size_t>(k)]; }, 2), 2);
    for (const collection::Item& item : collection::Items(kind)) {
      if (collection::IsUnlocked(kind, item.code)) continue;
      page.ButtonItemClick(kind, item.code);
      Click(kPrice[k]);
      Seconds(0.05f);
      EXPECT_TRUE(collection::IsUnlocked(kind, item.code)) << collection::KindName(kind) << " " << item.code;
      prices += item.price;
    }
  }
  EXPECT_EQ(Modules::totalCoin, kStart - kAllUpgrades - prices);
  Frames(1);
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(kStart - kAllUpgrades - prices));
  EXPECT_EQ(SaveLoadData::LoadData("SaveLevelMagnet", true), "10");
}

}  // namespace
