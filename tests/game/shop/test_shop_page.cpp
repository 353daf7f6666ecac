// The shop page in the real main scene, pressed as a player presses it: the upgrade rows up to the
// last level and past it, the buy rows with their caps, notes, saved keys and task reports, and the
// way in from the menu and back.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/run/run_hooks.h"
#include "game/shop/page_shop_items.h"
#include "game/shop/shop_rows.h"
#include "game/state/save_load_data.h"
#include "game/state/task_data.h"
#include "tests/game/run/run_fixture.h"

namespace {

using runtest::RunTest;

// Boots the real scene for each test and leaves the opening of the shop to the test, so that
// wallet, levels, stock and language can be set before the page shows them.
class ShopPage : public RunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Boot());
  }

  void OpenShop() {
    Click("ButtonShopClick");
    Frames(1);
    // These assertions end OpenShop() only. A test that must stop when the shop fails to open has
    // to wrap the call, as the loop over the buy rows does.
    ASSERT_TRUE(Shown(Modules::containShopItem)) << "the shop is open";
    ASSERT_FALSE(Shown(Modules::containMainGame)) << "in place of the main page";
  }

  /// The label `name` of the shop's object `row` (shown or not).
  static mz::Text* Label(const std::string& row, const char* name) {
    mz::SceneObject* shop = Modules::containShopItem.Get();
    // The page itself can be named as the row, for labels that belong to no row; it is compared by
    // name first because the search looks among its children. A missing row or label gives null,
    // which callers check before reading the text.
    mz::SceneObject* r = shop->name() == row ? shop : Modules::GetChildObject(shop, row);
    mz::SceneObject* o = r ? Modules::GetChildObject(r, name) : nullptr;
    return o ? o->GetComponent<mz::Text>() : nullptr;
  }
  static std::string Saved(const char* key) { return SaveLoadData::LoadData(key, true); }
};

TEST_F(ShopPage, TheMagnetClimbsToItsLastLevelAndThenSaysWhyNothingMoreIsBought) {
  // One level below the last, with enough for one step: 300000 - 256000 leaves 44000. The bar
  // shows the level out of ten, so 9 fills 0.9 of it.
  Modules::levelUpgradeMagnet = 9;
  Modules::totalCoin = 300000;
  OpenShop();
  Click("ButtonUpgradesClick");
  UpgradesController* row = FindActive("RowUpgrades2")->GetComponent<UpgradesController>();
  EXPECT_EQ(row->textCost->text, "256000");
  EXPECT_FLOAT_EQ(row->progressBox->fillAmount, 0.9f);

  Click("ButtonUpgradesItem2");
  EXPECT_EQ(Modules::levelUpgradeMagnet, 10);
  EXPECT_EQ(Modules::totalCoin, 44000);
  EXPECT_EQ(row->textCost->text, "512000") << "the last level still shows a price";
  EXPECT_FLOAT_EQ(row->progressBox->fillAmount, 1);
  // The saved values are read after a frame has passed, not straight after the press.
  Frames(1);
  EXPECT_EQ(Saved("SaveLevelMagnet"), "10");
  EXPECT_EQ(Saved("SaveCoin"), "44000");

  // Less than the price shown: the note says so for a second in place of the bar.
  mz::SceneObject* bar = FindActive("RowUpgrades2")->GetChild("ProgressBox");
  // With 44000 against a shown price of 512000 the note speaks of the money, although the level is
  // already the last. The reason "max level" comes only when the wallet covers the price, which is
  // why 600000 is set further down.
  Click("ButtonUpgradesItem2");
  mz::Text* note = row->textNote.Get();
  EXPECT_TRUE(note->gameObject()->activeSelf());
  EXPECT_EQ(note->text, AllLanguages::shopNotEnough[0]);
  EXPECT_FALSE(bar->activeSelf());
  // Just over the second for which the note stands in for the bar.
  Seconds(1.1f);
  EXPECT_FALSE(note->gameObject()->activeSelf());
  EXPECT_TRUE(bar->activeSelf());

  // Enough diamonds, but nothing left to buy.
  Modules::totalCoin = 600000;
  Click("ButtonUpgradesItem2");
  EXPECT_EQ(note->text, AllLanguages::shopMaxLevel[0]);
  EXPECT_EQ(Modules::totalCoin, 600000) << "nothing is charged";
  EXPECT_EQ(Modules::levelUpgradeMagnet, 10);
}

TEST_F(ShopPage, BuyRowsChargeTheirPriceOrSayWhyNot) {
  struct Case {
    const char* what;
    int code;
    // Points at the live total in Modules, so one loop can set and check a different stock for
    // each row.
    int* stock;
    int stockBefore, coins;
    std::string note;   // the row's note right after the press
    int charged;
    const char* key;    // the saved stock
    std::string saved;  // its value after the frame ("": as it was)
    int task;           // a task the purchase counts for (the ladder is put on its page), or -1
    float counted;      // what it adds to that task
  };
  const std::string total = AllLanguages::shopTotal[0] + " ";
  // A charge of 0 also marks a refusal, and the stock must then stay as it was. Head starts stop
  // at 10, so the tenth is sold and the next is not, even with 50000 in the wallet. Tasks 53, 64
  // and 94 grow by the diamonds spent, 300 for a board, while 144 and 61 grow by one for each
  // purchase.
  const Case cases[] = {
      {"a board", 2, &Modules::totalSkis, 5, 300, total + "6", 300, "SaveSkis", "6", 53, 300},
      {"a board one diamond short", 2, &Modules::totalSkis, 5, 299, AllLanguages::shopNotEnough[0], 0, "SaveSkis", "", 53, 0},
      {"the tenth head start", 4, &Modules::totalHeadStart, 9, 2000, total + "10", 2000, "SaveHeadStart", "10", 64, 2000},
      {"a head start at the cap", 4, &Modules::totalHeadStart, 10, 50000, AllLanguages::shopMaxNumber[0], 0,
       "SaveHeadStart", "", 64, 0},
      {"a score booster", 5, &Modules::totalScoreBooster, 0, 2500, total + "1", 2000, "SaveScoreBooster", "1", 94, 2000},
      {"a wheel spin", 6, &Modules::totalWheelSpin, 2, 1000, total + "3", 1000, "SaveSpinWheel", "3", 144, 1},
      {"a mystery box at its exact price", 3, &Modules::totalMysteryBox, 0, 1500, "Kept for later: 1", 1500,
       "SaveMysteryBox", "1", 61, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *c.stock = c.stockBefore;
    Modules::totalCoin = c.coins;
    // Whole division gives the page the task is on. The ladder is put there and its list cleared
    // so that the purchase counts for this task.
    TaskData::pageTask = c.task / TaskData::kTasksPerPage;
    TaskData::listTask.fill(0);
    // Cases share tasks, such as 53 for both board cases, and the counter is not reset between
    // them, so only its growth is checked.
    const float taskBefore = TaskData::countVar[static_cast<size_t>(c.task)];
    // A refusal must leave the saved stock alone, whatever an earlier case wrote there, so the
    // value before the press is what it is compared with.
    const std::string savedBefore = Saved(c.key);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    const std::string row = "RowBuyItem" + std::to_string(c.code);
    Click(("ButtonBuyItem" + std::to_string(c.code)).c_str());
    ASSERT_TRUE(Label(row, "TextNote"));
    EXPECT_EQ(Label(row, "TextNote")->text, c.note);
    EXPECT_EQ(Modules::totalCoin, c.coins - c.charged);
    // A sale adds one item whatever its price.
    EXPECT_EQ(*c.stock, c.stockBefore + (c.charged ? 1 : 0));
    Frames(1);
    EXPECT_EQ(Saved(c.key), c.saved.empty() ? savedBefore : c.saved);
    EXPECT_EQ(TaskData::countVar[static_cast<size_t>(c.task)], taskBefore + c.counted);
    // A refusal's note goes back to the row's own after a second.
    Seconds(1.1f);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // note begins with the row's own words. Row 3, the mystery box, says "Kept" where the others
    // give a total.
    EXPECT_EQ(Label(row, "TextNote")->text.rfind(c.code == 3 ? "Kept" : AllLanguages::shopTotal[0], 0), 0u);
    // The next case opens the shop with the main page's button, so the main page has to be showing
    // again.
    Click("ButtonGoHomeClick");
    ASSERT_TRUE(Shown(Modules::containMainGame));
  }
  EXPECT_EQ(Modules::nextPageOpenBox, "ShopItems") << "the box page is to come back to the shop";
}

TEST_F(ShopPage, ARowOpensToShowItsDetailsAndClosesTheOneOpenBefore) {
  Modules::totalCoin = 10000;
  OpenShop();
  // Rows are looked up by name at each call, and the body to press is then searched for inside its
  // own row, because the rows use the same name for it.
  auto row = [&](int code) { return FindActive(("RowBuyItem" + std::to_string(code)).c_str()); };
  auto height = [&](int code) { return row(code)->GetComponent<mz::LayoutElement>()->preferredHeight; };
  // The details are found even while hidden, so a closed row gives false here and not a missing
  // object.
  auto details = [&](int code) { return Modules::GetChildObject(row(code), "TextDetail")->activeSelf(); };
  auto press = [&](int code) {
    mz::SceneObject* body = FindActiveIn(row(code), "ButDown");
    ASSERT_TRUE(body);
    ClickAt(body->GetComponent<mz::RectTransform>()->screenBounds().center() + mz::Vector2(-150, 0));
  };
  EXPECT_FLOAT_EQ(height(2), 80);
  EXPECT_FALSE(details(2));
  press(2);
  // Gives the row time to reach its new height: 80 when closed, 160 when open.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(height(2), 160);
  EXPECT_TRUE(details(2));
  press(3);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(height(3), 160);
  EXPECT_FLOAT_EQ(height(2), 80) << "one row open at a time";
  EXPECT_FALSE(details(2));
  // A second press on the open row closes it, so after this no row is left open.
  press(3);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(height(3), 80);
  EXPECT_EQ(Modules::totalCoin, 10000) << "opening a row buys nothing";
}

TEST_F(ShopPage, ABoughtBoxOpensAtOnceWhenThereIsAPageForIt) {
  int opened = 0;
  // With this hook set, a bought box is opened at once; in the buy-row test above, the same
  // purchase ends with the note "Kept for later: 1".
  RunHooks::openMysteryBoxPage = [&] { ++opened; };
  // The exact price of one box, so the wallet must end at 0.
  Modules::totalCoin = 1500;
  OpenShop();
  Click("ButtonBuyItem3");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_FALSE(Shown(Modules::containShopItem)) << "the box page takes the shop's place";
  EXPECT_EQ(Modules::nextPageOpenBox, "ShopItems");
}

TEST_F(ShopPage, TheRankButtonAnswersAndEscapeGoesHome) {
  OpenShop();
  Click("ButtonRankClick");
  mz::SceneObject* cue = FindActive("MesRankComing");
  ASSERT_TRUE(cue) << "the rank button says its page is coming";
  EXPECT_EQ(cue->GetChild("TextComing")->GetComponent<mz::Text>()->text, AllLanguages::shopRankComing[0]);
  // The cue shows while the shop stays open, so the Escape that follows is pressed from the shop
  // page.
  EXPECT_TRUE(Shown(Modules::containShopItem));
  PressKey(mz::KeyCode::Escape);
  EXPECT_FALSE(Shown(Modules::containShopItem));
  EXPECT_TRUE(Shown(Modules::containMainGame));
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

TEST_F(ShopPage, PlayStartsARunFromTheShop) {
  OpenShop();
  Click("ButtonPlayClick");
  EXPECT_FALSE(Shown(Modules::containShopItem));
  // The shop closes at once, but the run may take a while to begin, so its state is awaited for up
  // to 5 s.
  EXPECT_LT(Until([] { return Modules::statusGame == StatusGame::play; }, 5), 5);
}

TEST_F(ShopPage, TheLabelsFollowTheLanguage) {
  // Set before the shop opens, so the page must take its texts from entry 1 of each list as it is
  // shown.
  Modules::indexLanguage = 1;
  OpenShop();
  // One label each from the page itself, a buy row and an upgrade row. All are checked first
  // because Label() gives null for a name it can't find.
  ASSERT_TRUE(Label("PageShopItems", "TextSingleUse") && Label("RowBuyItem4", "TextNote") && Label("RowUpgrades0", "TextDetail"));
  EXPECT_EQ(Label("PageShopItems", "TextSingleUse")->text, AllLanguages::shopSingleUse[1]);
  EXPECT_EQ(Label("RowBuyItem4", "TextNote")->text, AllLanguages::shopTotal[1] + " 0");
  // This detail is put together from two translated texts, the general sentence and the item's
  // name, and both must be in the chosen language.
  EXPECT_EQ(Label("RowUpgrades0", "TextDetail")->text, AllLanguages::shopDetailUpgrades[1] + " " + AllLanguages::shopJetpack[1]);
}

}  // namespace
