// Buying and spending during a run: the quick-buy boxes (paid from the wallet, then from the run's
// diamonds), the run-start buttons of head starts and score boosters, and their limits.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/shop/button_item_buy.h"
#include "game/shop/message_buy_more.h"
#include "game/state/save_load_data.h"
#include "game/run/run_ledger.h"
#include "tests/game/run/run_fixture.h"

namespace {

using runtest::RunTest;

// Boots the game before each test but leaves the start of the run to the test, because the
// run-start buttons are checked against the stock held when Play() is called. Tests of those
// buttons therefore set Modules' totals first and call Play() afterwards.
class RunBuying : public RunTest {
 protected:
  void SetUp() override {
    // A fatal assertion only returns from the function it stands in, so each step is wrapped;
    // without that, Boot() would go on after a failed base set-up.
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Boot());
  }

  /// The run-start button of `code` ("headStart", "scoreBooster"), or null.
  ButtonItemBuy* ItemButton(const std::string& code) {
    mz::SceneObject* holder = Modules::containButtonBuy.Get();
    for (int i = 0; i < holder->childCount(); ++i) {
      mz::SceneObject* o = holder->GetChild(i);
      auto* b = o->GetComponent<ButtonItemBuy>();
      // A button that is hidden or on its way to being destroyed counts as gone, even while it is
      // still a child of the holder. The tests that expect null after the last item is used rest
      // on this.
      if (b && b->codeItem == code && o->activeSelf() && !o->isDestroying()) return b;
    }
    return nullptr;
  }
  void Press(ButtonItemBuy* b) {
    // On null this leaves Press() only, and the calling test runs on, so tests check the button
    // themselves before they read its fields.
    ASSERT_TRUE(b);
    // The press lands at the middle of the button's place on screen instead of calling its
    // handler, so a button covered by another would fail here.
    ClickAt(b->GetComponent<mz::RectTransform>()->screenBounds().center());
  }
  static float Height(ButtonItemBuy* b) { return b->GetComponent<mz::RectTransform>()->anchoredPosition.y; }

  /// Opens the quick-buy box of `box` during a run, as the run opens it.
  MessageBuyMore* OpenBox(const mz::Ref<mz::SceneObject>& box) {
    box->SetActive(true);
    // The box gets one frame after it is shown, before a test reads its labels or the time scale.
    Frames(1);
    return box->GetComponent<MessageBuyMore>();
  }
};

TEST_F(RunBuying, AQuickBuyTakesTheWalletFirstThenTheRunsDiamonds) {
  ASSERT_NO_FATAL_FAILURE(Play());
  struct Case {
    const char* what;
    int wallet, run, stock;
    int walletAfter, runAfter, stockAfter;
    bool refused;
    const AllLanguages::LangText* button;  // the buy button's label after the press
  };
  // One board costs 300. In the first case the wallet gives its 100 and the run the other 200,
  // which leaves 0 and 50. In the third 100 + 199 = 299 is one short, so neither purse is touched.
  // In the last 5000 would be plenty, but a stock of 9999 refuses the sale.
  const Case cases[] = {
      {"100 saved and 250 picked up", 100, 250, 0, 0, 50, 1, false, &AllLanguages::shopButtonBuy},
      {"all from the wallet", 1000, 40, 3, 700, 40, 4, false, &AllLanguages::shopButtonBuy},
      {"short of the price", 100, 199, 0, 100, 199, 0, true, &AllLanguages::shopButNotEnough},
      {"at the cap", 5000, 0, 9999, 5000, 0, 9999, true, &AllLanguages::shopMaxNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Modules::totalCoin = c.wallet;
    Modules::coinPlayer = c.run;
    Modules::totalSkis = c.stock;
    MessageBuyMore* box = OpenBox(Page().mesBuyHoverMore);
    EXPECT_EQ(mz::Time::timeScale, 0) << "the run stands still while the box is open";
    EXPECT_EQ(box->textCoin->text, std::to_string(c.wallet + c.run));
    // The cases share one run and its ledger, so only the growth of the loss is compared: 200 in
    // the first case, 0 in the others.
    const int lostBefore = RunLedger::Current().lost;
    Click("ButtonBuy");
    EXPECT_EQ(Modules::totalCoin, c.walletAfter);
    EXPECT_EQ(Modules::coinPlayer, c.runAfter);
    EXPECT_EQ(RunLedger::Current().lost - lostBefore, c.run - c.runAfter) << "the run's record sees what it paid";
    EXPECT_EQ(Modules::totalSkis, c.stockAfter);
    EXPECT_EQ(box->textButBuy->text, (*c.button)[0]);
    EXPECT_EQ(box->buttonBuy->interactable, !c.refused);
    EXPECT_EQ(Page().textCoinPlay->text, std::to_string(c.runAfter));
    EXPECT_TRUE(Shown(Page().mesBuyHoverMore)) << "the box stays open for more";
    Frames(1);
    // The wallet and the stock are set by hand for each case, and a refused press sells nothing
    // that would save them. After the second case the disk holds 700, while the third starts from
    // a wallet of 100, so only sales are compared with the disk.
    if (!c.refused) {
      EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(c.walletAfter));
      EXPECT_EQ(SaveLoadData::LoadData("SaveSkis", true), std::to_string(c.stockAfter));
    }
    // Hidden directly and not through the cancel button, so the next case can open the box again
    // without waiting for a countdown.
    box->gameObject()->SetActive(false);
  }
}

TEST_F(RunBuying, ClosingABoxCountsDownAndThenTheRunUsesWhatWasBought) {
  ASSERT_NO_FATAL_FAILURE(Play());
  int rides = 0;
  // The hook only counts its calls, so the test sees when a board would be used without starting a
  // ride.
  RunnerHooks::useSkis = [&](HeroController&) { ++rides; };
  Modules::totalSkis = 0;
  // Exactly two boards at 300, so both presses are paid from the wallet alone.
  Modules::totalCoin = 600;
  OpenBox(Page().mesBuyHoverMore);
  Click("ButtonBuy");
  Click("ButtonBuy");
  EXPECT_EQ(Modules::totalSkis, 2);
  Click("ButtonCancel");
  EXPECT_TRUE(Shown(Page().mesCountTime)) << "the countdown";
  // Until() is given a limit in seconds, and a result below it means the condition came true in
  // time. The other waits in these tests are read the same way.
  EXPECT_LT(Until([] { return mz::Time::timeScale == 1; }, 5), 5);
  // Two boards were bought, but closing the box uses a board once.
  EXPECT_EQ(rides, 1) << "the board goes on after the countdown";

  // A booster bought from its box: the run-start buttons are made anew, with the new stock.
  Modules::totalCoin = 2000;
  Modules::totalScoreBooster = 0;
  OpenBox(Page().mesBuyScoreMore);
  Click("ButtonBuy");
  Click("ButtonCancel");
  EXPECT_LT(Until([] { return mz::Time::timeScale == 1; }, 5), 5);
  Frames(1);
  // Looked up only now, since a pointer taken before the purchase would name a button that has
  // since been replaced.
  ButtonItemBuy* booster = ItemButton("scoreBooster");
  ASSERT_TRUE(booster);
  EXPECT_FALSE(booster->buyState);
  EXPECT_EQ(booster->textNumber->text, "1");
}

TEST_F(RunBuying, TheRunStartButtonsSitByWhatIsInStock) {
  // headStartY is compared only when a head start button is expected, so its 0 in the last two
  // cases is a filler. The booster button is there in all cases: with no stock it turns into a buy
  // button, while the head start button is left out.
  struct Case {
    int headStarts, boosters;
    bool headStartButton;
    float headStartY, boosterY;
    bool boosterBuyState;
  };
  // Two buttons stand one above the other, so each can be pressed; a lone booster sits low.
  const Case cases[] = {{2, 0, true, 120, 0, true}, {2, 3, true, 120, 0, false}, {0, 3, false, 0, 10, false},
                        {0, 0, false, 0, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.headStarts) + " head starts, " + std::to_string(c.boosters) + " boosters");
    Modules::totalHeadStart = c.headStarts;
    Modules::totalScoreBooster = c.boosters;
    ASSERT_NO_FATAL_FAILURE(Play());
    ButtonItemBuy* head = ItemButton("headStart");
    ButtonItemBuy* booster = ItemButton("scoreBooster");
    ASSERT_TRUE(booster);
    EXPECT_EQ(head != nullptr, c.headStartButton);
    if (head) {
      EXPECT_FLOAT_EQ(Height(head), c.headStartY);
    }
    EXPECT_FLOAT_EQ(Height(booster), c.boosterY);
    EXPECT_EQ(booster->buyState, c.boosterBuyState);
    if (c.boosterBuyState) {
      EXPECT_EQ(booster->textNumber->text, AllLanguages::shopButtonBuy[0]);
    }
    // Each case plays a run of its own, so this one is reset and given two frames before the next
    // case sets its stock and starts again.
    Page().ResetGame();
    Frames(2);
  }
}

TEST_F(RunBuying, AHeadStartFliesOnlyUnderOpenSky) {
  Modules::totalHeadStart = 2;
  ASSERT_NO_FATAL_FAILURE(Play());
  ButtonItemBuy* head = ItemButton("headStart");
  ASSERT_TRUE(head);
  Modules::allowUseHoverbike = false;  // in a tunnel
  // The padlock follows the flag on a frame, not at the moment the flag is set.
  Frames(1);
  EXPECT_TRUE(head->iconLock->activeSelf()) << "the padlock says why a press does nothing";
  Press(head);
  EXPECT_EQ(Modules::totalHeadStart, 2) << "refused in a tunnel";
  Modules::allowUseHoverbike = true;
  Frames(1);
  EXPECT_FALSE(head->iconLock->activeSelf());
  Press(head);
  EXPECT_EQ(Modules::totalHeadStart, 1);
  EXPECT_EQ(head->textNumber->text, "1");
  Frames(1);
  EXPECT_EQ(SaveLoadData::LoadData("SaveHeadStart", true), "1");
  HeroController* hero = HeroController::MainHero();
  ASSERT_TRUE(hero);
  // Ends the ride the first press began, since a press during a ride spends nothing. The flag is
  // then set again so that only the stock decides the next press.
  hero->RemoveFlightItems();  // landed
  Modules::allowUseHoverbike = true;
  Press(head);
  EXPECT_EQ(Modules::totalHeadStart, 0);
  Seconds(0.5f);
  EXPECT_EQ(ItemButton("headStart"), nullptr) << "the last one used, the button goes";
}

TEST_F(RunBuying, AHeadStartRidesTheHoverbikeToItsEndAndOneRideTakesOneHeadStart) {
  Modules::totalHeadStart = 3;
  ASSERT_NO_FATAL_FAILURE(Play());
  ButtonItemBuy* head = ItemButton("headStart");
  HeroController* hero = HeroController::MainHero();
  ASSERT_TRUE(head && hero);
  Modules::allowUseHoverbike = true;
  // Taken before the press, as the height that both the climb and the landing are measured from.
  const float ground = hero->gameObject()->transform().position().y;
  Press(head);
  ASSERT_TRUE(Modules::useCable);
  EXPECT_TRUE(hero->GetModelUseItem("Cable")) << "the hoverbike is worn";
  EXPECT_EQ(Modules::containMesItems->childCount(), 1) << "its timer panel";
  Seconds(1);
  EXPECT_GT(hero->gameObject()->transform().position().y, ground + 1) << "up in the air";
  Frames(1);
  EXPECT_TRUE(head->iconLock->activeSelf());
  Press(head);
  // Three less the one that began the ride; the second press leaves it at 2.
  EXPECT_EQ(Modules::totalHeadStart, 2) << "a press during the ride spends nothing";

  // Level 0 rides last 5 to 10 s; then the runner comes down and runs on.
  EXPECT_LT(Until([] { return !Modules::useCable; }, 12), 12);
  EXPECT_FALSE(hero->GetModelUseItem("Cable"));
  EXPECT_LT(Until([&] { return hero->gameObject()->transform().position().y < ground + 0.5f; }, 3), 3);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::totalHeadStart, 2);
}

TEST_F(RunBuying, DuringTheGuideAHeadStartWaitsForItsStepAndEndsTheGuide) {
  // The guide is switched on before Play(), so the run and its buttons start with it.
  Modules::gameGuide = "YES";
  Modules::totalHeadStart = 1;
  Modules::totalScoreBooster = 2;
  ASSERT_NO_FATAL_FAILURE(Play());
  ButtonItemBuy* head = ItemButton("headStart");
  ButtonItemBuy* booster = ItemButton("scoreBooster");
  ASSERT_TRUE(head && booster);
  Press(booster);
  EXPECT_EQ(Modules::totalScoreBooster, 2) << "no booster during the guide";
  Modules::stepGuide = 3;
  Modules::allowUseHoverbike = true;
  Press(head);
  EXPECT_EQ(Modules::totalHeadStart, 1) << "not before the step that teaches it";
  // One second past the button's own hiding time, so a button that ignored the guide would be gone
  // by now. The next check compares pointers: it must be the same button, not a new one.
  Seconds(head->timeAutoHide + 1);
  ASSERT_EQ(ItemButton("headStart"), head) << "the guide still has to teach it: it stays";
  Modules::stepGuide = 6;
  Press(head);
  EXPECT_EQ(Modules::totalHeadStart, 0);
  EXPECT_EQ(Modules::gameGuide, "NO") << "using it there ends the guide";
}

TEST_F(RunBuying, SevenBoostersARunThenTheButtonBuysMore) {
  // Nine in stock, so the refusal of the eighth can only come from the limit per run and not from
  // an empty stock.
  Modules::totalScoreBooster = 9;
  ASSERT_NO_FATAL_FAILURE(Play());
  ButtonItemBuy* booster = ItemButton("scoreBooster");
  ASSERT_TRUE(booster);
  // The run counts its boosters in its multiplier's base: 1, and one more per booster used.
  Modules::countScoreUse = 7;  // six used
  Press(booster);
  EXPECT_EQ(Modules::totalScoreBooster, 8) << "the seventh";
  EXPECT_TRUE(Shown(Page().backgroundMeter)) << "the meter shows the booster used";
  // The base is 1 plus the boosters used, so 8 stands for seven used and the limit is reached.
  Modules::countScoreUse = 8;
  Press(booster);
  EXPECT_EQ(Modules::totalScoreBooster, 8) << "the eighth is refused";

  // The last one used: "BUY", a press opens the quick-buy box, and with none bought the button goes
  // (after 10 s of the run; 1 s here).
  booster->timeCloseAfterBuy = 1;
  // Back to none used, or the limit would refuse the press that has to spend the last booster.
  Modules::countScoreUse = 1;
  Modules::totalScoreBooster = 1;
  Press(booster);
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  EXPECT_TRUE(booster->buyState);
  EXPECT_EQ(booster->textNumber->text, AllLanguages::shopButtonBuy[0]);
  Press(booster);
  ASSERT_TRUE(Shown(Page().mesBuyScoreMore));
  Page().mesBuyScoreMore->SetActive(false);
  // Hiding the box directly skips the countdown that sets time going again. Without this line the
  // run would stand still and the button's closing time would not pass.
  mz::Time::timeScale = 1;
  // Half a second is inside the closing time of 1 s, so the button must still be there; the
  // further second below takes it to 1.5 s, past the end.
  Seconds(0.5f);
  EXPECT_TRUE(ItemButton("scoreBooster"));
  Seconds(1);
  EXPECT_FALSE(ItemButton("scoreBooster")) << "closed after the last one";
}

TEST_F(RunBuying, TheBoardKeyWithNoBoardsOpensTheQuickBuyBox) {
  // An empty hook keeps a board ride out of this test, which is only about the box.
  RunnerHooks::useSkis = [](HeroController&) {};
  ASSERT_NO_FATAL_FAILURE(Play());
  Modules::totalSkis = 0;
  PressKey(mz::KeyCode::Space);
  EXPECT_TRUE(Shown(Page().mesBuyHoverMore));
  EXPECT_EQ(mz::Time::timeScale, 0);
}

}  // namespace
