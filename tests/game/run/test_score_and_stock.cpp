// The score booster's meter and speed floor, the free-key and free-board boxes, the video rewards,
// the weekly prize, the stock pop-ups of the menu and the counting-up number.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/run/cooldown_reward.h"
#include "game/run/effect_up_score.h"
#include "game/run/page_run_results.h"
#include "game/run/run_ledger.h"
#include "game/state/save_load_data.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/game/run/run_fixture.h"

namespace runtest {
namespace {

using mz::SceneObject;

// ---- the speed floor ------------------------------------------------------------------------------

TEST(ScoreBoosterSpeed, EachBoosterLiftsTheBaseSpeedToItsFloorAndNeverLowersIt) {
  // countScoreUse is the number of boosters used plus one, so a count of 2 is one booster with a
  // floor of 0.8, and 8 is seven boosters with a floor of 1.15. The base speed becomes the larger
  // of itself and the floor; counts 1 and 9 have no floor and leave 0.5 as it is.
  struct Case {
    int countScoreUse;
    float before, after;
  } cases[] = {
      {2, 0.75f, 0.8f},  {3, 0.75f, 0.9f}, {5, 0.75f, 1.0f}, {8, 0.75f, 1.15f},
      {4, 0.95f, 0.95f},  // at the floor already
      {6, 1.3f, 1.3f},    // above it
      {1, 0.5f, 0.5f},    // no booster used
      {9, 0.5f, 0.5f},    // past the seventh: no floor of its own
  };
  for (const Case& c : cases) {
    Modules::countScoreUse = c.countScoreUse;
    Modules::speedGame = c.before;
    Modules::UpdateSpeedScoreBooster();
    EXPECT_FLOAT_EQ(Modules::speedGame, c.after) << "boosters + 1 = " << c.countScoreUse << ", from " << c.before;
  }
  // These fields are static and outlive the test, so they are left at no booster used and 0.75 for
  // whatever runs next in the same process.
  Modules::countScoreUse = 1;
  Modules::speedGame = 0.75f;
}

// ---- the meter ------------------------------------------------------------------------------------

class ScoreAndStock : public RunTest {
 protected:
  // A fatal assertion returns from the function it stands in and no further. The wrappers pass it
  // on, so Boot does not run on a fixture that failed to come up.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Boot());
  }
  // Children are addressed by position: 0 holds the segments, 1 the lights and 2 is the needle.
  // Reordering them breaks the helpers below.
  static SceneObject* Meter() { return Page().backgroundMeter.Get(); }
  // Counts by activeSelf, so the result does not depend on whether the meter above the group is
  // itself shown.
  static int Lit(int child) {
    int n = 0;
    SceneObject* group = Meter()->GetChild(child);
    for (int i = 0; i < group->childCount(); ++i) n += group->GetChild(i)->activeSelf() ? 1 : 0;
    return n;
  }
  static float NeedleDegrees() {
    // The angle may come back in the 0 to 360 range, while the needle turns to negative angles. A
    // reading of 200.4 is folded to -159.6, which can be compared with the target.
    float z = Meter()->GetChild(2)->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(ScoreAndStock, TheMeterLightsASegmentPerBoosterTurnsItsNeedleAndHidesFiveSecondsAfterTheLast) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Modules::speedGame = 0.75f;
  for (int used = 1; used <= 7; ++used) {
    // The count has to be set before the effect runs, as the effect takes the number of segments
    // and the needle's target from it.
    Modules::countScoreUse = used + 1;
    Page().RunEffectScoreBooster();
    ASSERT_TRUE(Meter()->activeSelf());
    EXPECT_EQ(Lit(0), used) << "segments after " << used << " boosters";
    EXPECT_EQ(Lit(1), used) << "lights after " << used << " boosters";
    // This is the needle's target, not where it stands yet: 0 for the first booster, then 26.6
    // degrees further for each one, so the seventh gives 6 * -26.6 = -159.6.
    EXPECT_NEAR(Page().angleArrowMeter, (used - 1) * -26.6f, 1e-3);
    Seconds(1);
  }
  EXPECT_NEAR(NeedleDegrees(), -159.6f, 1.0f) << "the needle has turned to the seventh segment";
  // A lower bound: 1.15 is the floor for a count of 8, reached here through the effect and not by
  // calling the speed update directly.
  EXPECT_GE(Modules::speedGame, 1.15f);
  EXPECT_TRUE(Page().frameScorebooster->activeSelf());

  // The last pass of the loop has already run 1 s, so this makes 4.9 s and the next step 5.1 s.
  // The first booster was used 10.9 s ago by now, so the meter still showing proves that a new
  // booster restarts the five seconds.
  Seconds(3.9f);
  EXPECT_TRUE(Meter()->activeSelf()) << "4.9 s after the last booster";
  Seconds(0.2f);
  EXPECT_FALSE(Meter()->activeSelf()) << "gone 5 s after the last booster";
  EXPECT_TRUE(Page().frameScorebooster->activeSelf()) << "the frame stays";

  // A reset hides the meter and the frame at once, with no frames run in between, and puts the
  // needle back to zero even though its meter is hidden.
  Page().ResetGame();
  EXPECT_FALSE(Meter()->activeSelf());
  EXPECT_FALSE(Page().frameScorebooster->activeSelf());
  EXPECT_NEAR(NeedleDegrees(), 0, 1e-3);
}

// ---- the free-key and free-board boxes --------------------------------------------------------------

class FreeRewards : public ScoreAndStock {
 protected:
  // The first launch stored the time of both boxes at the fixture's clock.
  static void At(int seconds) {
    const int64_t start = mz::DateTime{2024, 5, 14, 9, 0, 0}.ToSeconds();
    // This moves the device's clock, which is apart from the frame time that Seconds runs. A test
    // that changes it under an open box must also run frames, or call UpdateTime, before the box
    // notices. Negative seconds set the clock before the first launch.
    mz::device::SetNow(mz::DateTime::FromSeconds(start + seconds));
  }
  static CooldownReward& Box(bool keys) {
    // True picks the keys' box and false the boards' box. The result is dereferenced unchecked, so
    // the page must have been booted.
    return *(keys ? Page().getKeysBox : Page().getSkisBox)->GetComponent<CooldownReward>();
  }
  static std::string Status(bool keys) { return Box(keys).textStatus->text; }
  static float Fill(bool keys) { return Box(keys).runProgress->fillAmount; }
  // Language index 0, so the expected strings match as long as the game under test runs in that
  // language.
  static const std::string& En(const AllLanguages::LangText& t) { return AllLanguages::Text(t, 0); }
};

TEST_F(FreeRewards, TheKeyIsReadyExactlyAtTheEndOfTheWaitAndTheClickStartsTheWaitAgain) {
  At(14);
  Click("PillKeys");
  ASSERT_TRUE(Shown(Page().getKeysBox));
  EXPECT_EQ(Box(true).textTitle->text, En(AllLanguages::menuGetKeys));
  EXPECT_EQ(Status(true), En(AllLanguages::menuPleaseWait));
  EXPECT_NEAR(Fill(true), 14.0f / 15, 1e-4);
  Click("ButtonViewAds");
  EXPECT_EQ(Modules::totalKey, 0) << "nothing while waiting";

  At(15);
  Seconds(1.1f);  // the box looks at the clock every second
  EXPECT_EQ(Status(true), En(AllLanguages::menuClickView));
  EXPECT_FLOAT_EQ(Fill(true), 1);
  EXPECT_TRUE(Box(true).allowClick);
  Click("ButtonViewAds");
  EXPECT_EQ(Modules::totalKey, 1) << "no video service in this build: the wait earns the key";
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "1");
  EXPECT_EQ(Status(true), En(AllLanguages::menuPleaseWait)) << "the wait starts again at the click";
  EXPECT_FLOAT_EQ(Fill(true), 0);
  // The clock still stands at second 15, the moment the wait was restarted, so a second click at
  // once earns nothing.
  Click("ButtonViewAds");
  EXPECT_EQ(Modules::totalKey, 1);

  Click("ButtonClose");
  Seconds(0.6f);
  EXPECT_FALSE(Shown(Page().getKeysBox));
}

TEST_F(FreeRewards, AClockSetBackStartsTheWaitAgainAndKeepsTheStock) {
  // Six differs from the five boards a launch starts with, so a stock reset to its starting value
  // would show.
  Modules::totalSkis = 6;
  // The stored time now lies 3600 s ahead. Counting on from it would take 3615 s, so the box has
  // to store the new time instead and be ready 15 s later, at -3585.
  At(-3600);  // an hour back: a daylight-saving change
  Page().ShowFreeBox(false);
  ASSERT_TRUE(Shown(Page().getSkisBox));
  EXPECT_EQ(Modules::totalSkis, 6) << "the boards stay";
  EXPECT_EQ(Status(false), En(AllLanguages::menuPleaseWait));
  EXPECT_FLOAT_EQ(Fill(false), 0);
  At(-3600 + 14);
  Seconds(1.1f);
  EXPECT_FALSE(Box(false).allowClick) << "the wait counts from the moment the clock was found back";
  At(-3600 + 15);
  Seconds(1.1f);
  EXPECT_TRUE(Box(false).allowClick);
}

TEST_F(FreeRewards, AWaitOfZeroSecondsIsHeldToOne) {
  // With the wait held to one second, the fill at second 0 is 0 / 1 = 0 and the box is not ready
  // until second 1.
  Box(true).secondsCooldown = 0;
  At(0);
  Page().ShowFreeBox(true);
  EXPECT_FALSE(Box(true).allowClick);
  EXPECT_FLOAT_EQ(Fill(true), 0);
  At(1);
  Box(true).UpdateTime();
  EXPECT_TRUE(Box(true).allowClick);
}

TEST_F(FreeRewards, WithAVideoServiceTheClickAsksForAVideoAndOnlyAWatchedOneGrants) {
  std::vector<int> asked;
  // The hook just records the kind asked for. No reward follows by itself, so the test plays the
  // service's part and reports the outcome through CallReward and RewardPlayer.
  RunHooks::showRewardedVideo = [&](int kind) { asked.push_back(kind); };
  At(15);
  Page().ShowFreeBox(false);
  Box(false).ButtonViewAdsClick();
  EXPECT_EQ(asked, std::vector<int>{2}) << "boards are reward kind 2";
  EXPECT_EQ(Modules::totalSkis, 5);
  Box(false).CallReward(false);
  EXPECT_EQ(Modules::totalSkis, 5) << "a video closed early";
  Box(false).RewardPlayer();
  // A board reward is drawn at random as one or two, so from 5 the stock ends at 6 or 7.
  EXPECT_GE(Modules::totalSkis, 6);
  EXPECT_LE(Modules::totalSkis, 7);
}

TEST_F(ScoreAndStock, AKeyVideoGivesOneKeyAndABoardVideoOneOrTwoBoardsUpToTheCap) {
  Modules::totalKey = 0;
  Modules::totalSkis = 0;
  std::set<int> boards;
  // The size of a board reward is random, so one draw proves little; over 200 draws both sizes are
  // expected to turn up, and the set then shows that no other size did.
  for (int i = 0; i < 200; ++i) {
    Modules::itemBonusViewAds = "Key";
    const int keys = Modules::totalKey;
    Modules::RewardKeysSkis();
    ASSERT_EQ(Modules::totalKey, keys + 1);
    Modules::itemBonusViewAds = "Skis";
    const int before = Modules::totalSkis;
    Modules::RewardKeysSkis();
    boards.insert(Modules::totalSkis - before);
  }
  EXPECT_EQ(boards, (std::set<int>{1, 2}));

  // The bonus kind is still "Skis" from the loop. The first reward makes 9999, or 10000 cut down
  // to 9999, and the other calls must leave it there.
  Modules::totalSkis = 9998;
  for (int i = 0; i < 20; ++i) Modules::RewardKeysSkis();
  EXPECT_EQ(Modules::totalSkis, 9999);

  // A kind that is neither keys nor boards must change neither stock.
  Modules::itemBonusViewAds = "Coins";
  const int keys = Modules::totalKey, skis = Modules::totalSkis;
  Modules::RewardKeysSkis();
  EXPECT_EQ(Modules::totalKey, keys);
  EXPECT_EQ(Modules::totalSkis, skis);
  Modules::totalKey = 10;
  Modules::totalSkis = 5;
}

// ---- the weekly prize -------------------------------------------------------------------------------

TEST_F(ScoreAndStock, AWeeklyPrizeIsCreditedOnceAndItsBannerShowsRankAndAmount) {
  struct Case {
    int type;
    int amount;
    const char* rank;
  } cases[] = {{2, 150000, "2"}, {1, 250000, "1"}, {3, 50000, "3"}, {7, 0, "1"}};
  // The type 7 row is a rank outside the three prizes: it credits nothing, yet the banner still
  // opens and shows rank 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int wallet = Modules::totalCoin, credited = RunLedger::Current().reward;
    Modules::typeWeekReward = c.type;
    // The page picks the type up while frames run and clears it to 0. The second frame is there to
    // expose a prize credited twice.
    Frames(2);
    EXPECT_EQ(Modules::typeWeekReward, 0);
    EXPECT_EQ(Modules::totalCoin, wallet + c.amount) << "credited once";
    EXPECT_EQ(RunLedger::Current().reward, credited + c.amount);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(Modules::totalCoin));
    SceneObject* banner = Page().mesWeekReward.Get();
    ASSERT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(banner->GetChild(1)->GetComponent<mz::Text>()->text, c.rank);
    EXPECT_EQ(banner->GetChild(2)->GetComponent<mz::Text>()->text, AllLanguages::Text(AllLanguages::menuTitleWeekReward, 0));
    const std::string detail = banner->GetChild(3)->GetComponent<mz::Text>()->text;
    EXPECT_NE(detail.find(std::to_string(c.amount)), std::string::npos) << detail;
    // A question mark left in the text would mean that a placeholder was not filled in.
    EXPECT_EQ(detail.find('?'), std::string::npos) << detail;
  }
  Seconds(9.8f);
  EXPECT_TRUE(Page().mesWeekReward->activeSelf());
  Seconds(0.3f);
  EXPECT_FALSE(Page().mesWeekReward->activeSelf()) << "10 s after it opened";
}

// ---- the stock pop-ups of the menu ----------------------------------------------------------------

TEST_F(ScoreAndStock, AChangedStockRisesAsAPopUpOverItsPillAndTheLabelFollows) {
  Seconds(2.5f);  // the first look at the stock has passed
  auto popUp = [](const Modules::ObjectRef& pill) -> std::string {
    // Searches from the last child back, so the newest pop-up wins. One that is already being
    // destroyed is skipped, since it can remain a child for a while after its time is up.
    for (int i = pill->childCount() - 1; i >= 0; --i)
      if (SceneObject* t = pill->GetChild(i)->GetChild("TextXPoint"); t && !pill->GetChild(i)->isDestroying())
        return t->GetComponent<mz::Text>()->text;
    return "";
  };
  const int boards = Modules::totalSkis, keys = Modules::totalKey;
  Modules::totalSkis += 2;
  Modules::totalKey -= 1;
  Until([&] { return !popUp(Page().parentSkis).empty(); }, 2.1f);
  EXPECT_EQ(popUp(Page().parentSkis), "+2");
  EXPECT_EQ(popUp(Page().parentKey), "-1");
  EXPECT_EQ(Page().textSkis->text, std::to_string(boards)) << "the label waits for the pop-up";
  Seconds(0.35f);
  EXPECT_EQ(Page().textSkis->text, std::to_string(boards + 2));
  EXPECT_EQ(Page().textKey->text, std::to_string(keys - 1));
  EXPECT_EQ(popUp(Page().parentSkis), "") << "the pop-up is gone after 0.3 s";
}

// ---- the double-diamond reward ------------------------------------------------------------------

TEST_F(ScoreAndStock, ADoubleDiamondVideoCountsTheRunsDiamondsTwiceOnlyWhileTheResultsPageIsShown) {
  SceneObject* results = Modules::containAchievement.Get();
  auto* page = results->GetComponent<PageRunResults>();
  Modules::coinPlayer = 40;
  // 1000 from before plus the run's 40. The video adds the 40 once more, giving 1080 in the wallet
  // and 80 on the results page.
  Modules::totalCoin = 1040;  // the run's 40 banked already
  page->CallStart();
  Seconds(1);
  page->RewardPlayer();
  EXPECT_EQ(Modules::totalCoin, 1080);
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "1080");
  Seconds(0.5f);
  EXPECT_EQ(results->GetComponentInChildren<EffectUpScore>()->myText->text, "80");
  EXPECT_FALSE(page->buttonDoubleCoin->interactable) << "spent";

  // Hiding the page stands for the player leaving it while the video runs; a reward that arrives
  // then must not touch the wallet.
  results->SetActive(false);
  page->RewardPlayer();
  EXPECT_EQ(Modules::totalCoin, 1080) << "the page was left";
}

// ---- the counting-up number ---------------------------------------------------------------------

TEST(EffectUpScore, CountsUpSwellingToThePeakAndBackThenShowsTheExactNumber) {
  mz::test::UiWorld world;
  mz::SceneObject* o = mz::CreateObject("Label", &world.canvas->gameObject()->transform());
  auto* label = o->AddComponent<mz::Text>();
  label->fontSize = 20;
  label->color = mz::Color::white();
  auto* effect = o->AddComponent<EffectUpScore>();
  // The target of 100 is counted in tens. The eleventh step overshoots to 110 and the twelfth
  // writes the exact target, so the last number is right however the steps divide it.
  effect->StartEffect(100);
  // Step by step: the count shown and the font size. The peak is the 5th step, the 6th holds it.
  const struct {
    const char* text;
    int size;
  } steps[] = {{"10", 21}, {"20", 22}, {"30", 23},  {"40", 24},  {"50", 25},  {"60", 25},
               {"70", 24}, {"80", 23}, {"90", 22}, {"100", 21}, {"110", 20}, {"100", 20}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    // FixedUpdate is called by hand, so one call is exactly one step and the table does not depend
    // on frame timing.
    effect->FixedUpdate();
    EXPECT_EQ(label->text, steps[i].text) << "step " << i + 1;
    EXPECT_EQ(label->fontSize, steps[i].size) << "step " << i + 1;
    if (i == 4) {
      EXPECT_NEAR(label->color.b, effect->colorEffect.b, 1e-4) << "the peak colour";
    }
  }
  EXPECT_FALSE(effect->mesEffect);
  // Compared exactly: the label must get its own colour back, not one close to it left over from
  // the fade.
  EXPECT_EQ(label->color, mz::Color::white());
  effect->FixedUpdate();
  EXPECT_EQ(label->text, "100") << "done";

  // One step of effect leaves no phase to divide over: it is held to two.
  auto* quick = mz::CreateObject("Quick", &world.canvas->gameObject()->transform());
  auto* quickLabel = quick->AddComponent<mz::Text>();
  auto* q = quick->AddComponent<EffectUpScore>();
  q->timeEffect = 1;
  q->StartEffect(10);
  for (int i = 0; i < 4; ++i) q->FixedUpdate();
  EXPECT_FALSE(q->mesEffect);
  EXPECT_EQ(quickLabel->text, "10");
}

}  // namespace
}  // namespace runtest
