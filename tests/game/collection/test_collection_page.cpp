// The collection page as a new player meets it: opened from the menu's hero button on a fresh
// profile, pressed through the pointer, with runs played between visits.
#include <string>

#include "engine/net/web_request.h"
#include "engine/ui/text.h"
#include "game/collection/collection_items.h"
#include "game/collection/collection_rules.h"
#include "game/collection/page_construct_hero.h"
#include "game/lang/all_languages.h"
#include "game/run/run_ledger.h"
#include "game/runner/runner_hooks.h"
#include "game/state/save_load_data.h"
#include "game/state/task_data.h"
#include "tests/game/run/run_fixture.h"

namespace runtest {
namespace {

using collection::Kind;

class CollectionPage : public RunTest {
 protected:
  void TearDown() override {
    RunLedger::OnRunDone(nullptr);
    RunTest::TearDown();
  }

  static PageConstructHero& Collection() {
    return *Modules::containHeroConstruct->GetComponent<PageConstructHero>();
  }

  /// From the menu through the hero button, until the hero list is built.
  void Open() {
    Click("ButtonHeroClick");
    ASSERT_TRUE(Shown(Modules::containHeroConstruct));
    WaitForList();
  }
  void WaitForList() {
    ASSERT_LT(Until([] { return !Collection().mesLoadList[static_cast<size_t>(Collection().openKind)]; }, 2), 2);
    Frames(1);
  }
  void Tab(Kind kind) {
    static const char* tabs[] = {"ButtonBuyHeroClick", "ButtonBuySkisClick", "ButtonBuyJetpackClick", "ButtonBuyBoatClick"};
    Click(tabs[static_cast<int>(kind)]);
    WaitForList();
  }
  /// A list entry: tapped when it is in the list's window, else chosen as the tap would.
  void View(Kind kind, const std::string& code) {
    const std::string name = PageConstructHero::EntryName(kind, code);
    mz::SceneObject* entry = Collection().Entry(code);
    ASSERT_TRUE(entry) << name;
    const mz::Rect at = entry->GetComponent<mz::RectTransform>()->screenBounds();
    const mz::Rect window = entry->transform().parent()->parent()->gameObject()->GetComponent<mz::RectTransform>()->screenBounds();
    if (at.xMax() <= window.xMax() && at.xMin() >= window.xMin()) Click(name.c_str());
    else Collection().ButtonItemClick(kind, code);
    ASSERT_EQ(Collection().codeChoose[static_cast<size_t>(kind)], code);
  }
  void PriceButton(Kind kind) {
    static const char* names[] = {"ButtonCoinHeroClick", "ButtonCoinSkisClick", "ButtonCoinJetpackClick", "ButtonCoinBoatClick"};
    Click(names[static_cast<int>(kind)]);
  }
  void TrialButton(Kind kind) {
    static const char* names[] = {"ButtonTrialHeroClick", "ButtonTrialSkisClick", "ButtonTrialJetpackClick", "ButtonTrialBoatClick"};
    Click(names[static_cast<int>(kind)]);
  }
  static std::string PriceLabel(Kind kind) { return Collection().textValue[static_cast<size_t>(kind)]->text; }
  static bool TrialShown(Kind kind) { return Shown(Collection().butTrial[static_cast<size_t>(kind)]); }
  static bool LockShown(const std::string& code) {
    mz::SceneObject* entry = Collection().Entry(code);
    mz::SceneObject* lock = entry ? entry->GetChild("Lock") : nullptr;
    return lock && lock->activeSelf();
  }
  static std::string Text(const AllLanguages::LangText& t) { return t[0]; }

  /// A run from the menu to its end: a crash, the offer left to run out, the results page, Home.
  void PlayARunToTheEnd() {
    Modules::bonusFirst = 1;       // the first-crash bonus box is not what this is about
    Modules::totalScore = 1e9f;    // nor the high-score page
    Play();
    CrashAndWaitForOffer();
    ASSERT_LT(Until([] { return Modules::showScorePlay; }, 6), 6) << "the run never ended";
    ASSERT_LT(Until([] { return Shown(Page().containAchievement); }, 3), 3);
    Click("ButtonHome");
    ASSERT_EQ(Modules::statusGame, StatusGame::menu);
  }
};

TEST_F(CollectionPage, ANewPlayersTabsShowWhatIsOwnedSelectedAndLocked) {
  Boot();
  Open();
  struct Case {
    Kind kind;
    size_t count;
    const char* selected;
    std::vector<std::string> owned;
    float offset;  // the selected entry in view
    bool rocket, boat;
  };
  const Case cases[] = {
      {Kind::hero, 7, "001", {"001"}, 0, false, false},
      {Kind::skis, 20, "003", {"003", "018"}, -280, false, false},
      {Kind::jetpack, 8, "001", {"001"}, 0, true, false},
      {Kind::boat, 16, "001", {"001"}, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(collection::KindName(c.kind));
    if (c.kind != Kind::hero) Tab(c.kind);
    EXPECT_EQ(Collection().listEntries.size(), c.count);
    EXPECT_EQ(Collection().codeChoose[static_cast<size_t>(c.kind)], c.selected);
    EXPECT_EQ(PriceLabel(c.kind), Text(AllLanguages::heroSelected));
    EXPECT_FALSE(TrialShown(c.kind));
    EXPECT_FLOAT_EQ(Collection().ListOffset(c.kind), c.offset);
    EXPECT_EQ(Modules::useRocket, c.rocket);
    EXPECT_EQ(Modules::useBoat, c.boat);
    for (const mz::Ref<mz::SceneObject>& e : Collection().listEntries) {
      const std::string code = e->GetComponent<ChangeImageClick>()->codeObject;
      const bool owned = std::find(c.owned.begin(), c.owned.end(), code) != c.owned.end();
      EXPECT_EQ(LockShown(code), !owned) << code;
      EXPECT_EQ(e->name(), PageConstructHero::EntryName(c.kind, code));
    }
  }
  // Only the open tab's panel is shown.
  for (Kind k : collection::kKinds)
    EXPECT_EQ(Shown(Collection().panel[static_cast<size_t>(k)]), k == Kind::boat);
}

TEST_F(CollectionPage, PriceLabelReadsThePriceSelectedOrUnlockedAndTheSpeedBonusShows) {
  Boot();
  Modules::listSkisUnlock = {"003", "018", "009"};
  Open();
  Tab(Kind::skis);
  struct Case {
    const char* code;
    std::string label;
    bool trial;
  };
  const Case cases[] = {
      {"003", Text(AllLanguages::heroSelected), false},
      {"009", Text(AllLanguages::heroUnlocked), false},  // owned, not selected
      {"007", "4000", true},                             // locked and on the trial list
      {"004", "2000", false},                            // locked, no trial
  };
  for (const Case& c : cases) {
    View(Kind::skis, c.code);
    EXPECT_EQ(PriceLabel(Kind::skis), c.label) << c.code;
    EXPECT_EQ(TrialShown(Kind::skis), c.trial) << c.code;
  }
  // Board "007" is +2 %: the description ends with the bonus; "004" has none.
  View(Kind::skis, "007");
  const std::string note = Collection().textNote[1]->text;
  EXPECT_EQ(note.substr(note.rfind('\n') + 1), "Speed: +2%");
  View(Kind::skis, "004");
  EXPECT_EQ(Collection().textNote[1]->text.find("Speed:"), std::string::npos);
  // The item on trial keeps its price on the button (it is not owned).
  View(Kind::skis, "007");
  TrialButton(Kind::skis);
  EXPECT_EQ(PriceLabel(Kind::skis), "4000");
  EXPECT_FALSE(TrialShown(Kind::skis));
}

TEST_F(CollectionPage, HeroTwoIsTriedForOneRunOnlyAndTheTriedHeroRunsIt) {
  Boot();
  Open();
  View(Kind::hero, "002");
  EXPECT_EQ(PriceLabel(Kind::hero), "12000");
  ASSERT_TRUE(TrialShown(Kind::hero));
  EXPECT_TRUE(LockShown("002"));
  TrialButton(Kind::hero);
  EXPECT_FALSE(TrialShown(Kind::hero));
  EXPECT_FALSE(LockShown("002"));
  EXPECT_EQ(Modules::codeHeroTrying, "002");
  EXPECT_EQ(Modules::totalCoin, 0) << "nothing is charged";

  // Home: the runner is rebuilt as the tried hero, and that is who runs.
  Click("ButtonGoHomeClick");
  ASSERT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_EQ(Hero().idHero, "002");
  EXPECT_EQ(Hero().codeBody, "002");
  PlayARunToTheEnd();

  // The run consumed the trial: "002" is no longer offered, and the runner is "001" again.
  EXPECT_EQ(Modules::codeHeroTrying, "");
  EXPECT_EQ(SaveLoadData::LoadData("SaveHeroTrial", true), "xxx;003;004;007");
  EXPECT_EQ(Hero().idHero, "001");
  Open();
  View(Kind::hero, "002");
  EXPECT_FALSE(TrialShown(Kind::hero));
  EXPECT_TRUE(LockShown("002"));
}

TEST_F(CollectionPage, TryingThreeThenFourConsumesOnlyFour) {
  Boot();
  Open();
  View(Kind::hero, "003");
  TrialButton(Kind::hero);
  EXPECT_FALSE(LockShown("003"));
  View(Kind::hero, "004");
  TrialButton(Kind::hero);
  EXPECT_TRUE(LockShown("003")) << "the earlier trial is off";
  EXPECT_FALSE(LockShown("004"));
  EXPECT_EQ(Modules::codeHeroTrying, "004");
  Click("ButtonGoHomeClick");
  PlayARunToTheEnd();
  EXPECT_EQ(Modules::listHeroTrial, (Modules::StringList{"xxx", "002", "003", "007"}));
}

TEST_F(CollectionPage, PressesDuringNotEnoughAreIgnoredAndNothingIsCharged) {
  Boot();
  Modules::totalCoin = 11999;  // hero "002" is 12000
  Open();
  View(Kind::hero, "002");
  PriceButton(Kind::hero);
  EXPECT_EQ(PriceLabel(Kind::hero), Text(AllLanguages::heroNotEnough));
  EXPECT_EQ(Collection().textValue[0]->color, Collection().colorError);
  // The player finds a diamond and presses again at once: still the error, no purchase.
  Modules::totalCoin = 12000;
  PriceButton(Kind::hero);
  Seconds(0.5f);
  PriceButton(Kind::hero);
  EXPECT_EQ(Modules::totalCoin, 12000);
  EXPECT_EQ(Modules::listHeroUnlock, (Modules::StringList{"001"}));
  // After its second the price and colour come back, and a press buys.
  Seconds(0.6f);
  EXPECT_EQ(PriceLabel(Kind::hero), "12000");
  EXPECT_EQ(Collection().textValue[0]->color, Collection().colorOriginButBuy[0]);
  PriceButton(Kind::hero);
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(PriceLabel(Kind::hero), Text(AllLanguages::heroSelected));
}

TEST_F(CollectionPage, BuyingTheBoardOnTrialEndsTheTrialAndSelectsIt) {
  Boot();
  Modules::totalCoin = 10000;
  TaskData::pageTask = collection::kTaskBuySkis / 10;  // the page the board task is on
  Open();
  Tab(Kind::skis);
  View(Kind::skis, "008");  // 5000, on the trial list
  TrialButton(Kind::skis);
  ASSERT_EQ(Modules::codeSkisTrying, "008");
  // Whatever the label says, the charge is the catalogue's price.
  Collection().textValue[1]->text = "1";
  PriceButton(Kind::skis);
  EXPECT_EQ(Modules::totalCoin, 5000);
  EXPECT_EQ(Modules::codeSkisTrying, "");
  EXPECT_EQ(Modules::codeSkisUse, "008");
  EXPECT_EQ(SaveLoadData::LoadData("SaveSkisTrial", true), "xxx;007;011;015");
  EXPECT_EQ(SaveLoadData::LoadData("SaveSkisUnlock", true), "003;018;008");
  EXPECT_EQ(SaveLoadData::LoadData("SaveSkisHero", true), "008");
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "5000");
  EXPECT_FALSE(LockShown("008"));
  EXPECT_FALSE(TrialShown(Kind::skis));
  EXPECT_EQ(TaskData::listTask[collection::kTaskBuySkis % 10], 1) << "the board task is done";
}

TEST_F(CollectionPage, BoatPurchasesReportOneTwoThreeToTheirTaskAndCompleteIt) {
  Boot();
  Modules::totalCoin = 100000;
  TaskData::pageTask = collection::kTaskBuyBoat / 10;
  Open();
  Tab(Kind::boat);
  float reported = 0;
  for (const char* code : {"002", "003", "004"}) {
    View(Kind::boat, code);
    PriceButton(Kind::boat);
    reported += static_cast<float>(Modules::listBoatUnlock.size() - 1);  // the boats owned before it
    EXPECT_FLOAT_EQ(TaskData::countVar[collection::kTaskBuyBoat], reported) << code;
    EXPECT_EQ(TaskData::listTask[collection::kTaskBuyBoat % 10], code == std::string("004") ? 1 : 0) << code;
  }
  EXPECT_FLOAT_EQ(reported, 1 + 2 + 3);
  EXPECT_EQ(Modules::totalCoin, 100000 - 3000 - 4000 - 5000);
}

TEST_F(CollectionPage, SelectingThenHomeRebuildsTheRunnerAndBanksAndPostsNothing) {
  Boot();
  Modules::listHeroUnlock = {"001", "006"};
  Modules::totalCoin = 700;
  int runsClosed = 0;
  RunLedger::OnRunDone([&](const RunLedger::Run&) { ++runsClosed; });
  const float best = Modules::totalScore;
  const size_t requests = mz::WebModule::openCount();
  Open();
  View(Kind::hero, "006");
  EXPECT_EQ(PriceLabel(Kind::hero), Text(AllLanguages::heroUnlocked));
  PriceButton(Kind::hero);
  EXPECT_EQ(PriceLabel(Kind::hero), Text(AllLanguages::heroSelected));
  EXPECT_EQ(Modules::statusGame, StatusGame::over) << "the menu is to rebuild the runner";
  Seconds(1);
  Click("ButtonGoHomeClick");
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_TRUE(Shown(Page().containUIMenu));
  EXPECT_EQ(Hero().idHero, "006");
  EXPECT_EQ(Hero().codeBody, "002");
  EXPECT_TRUE(Hero().gameObject()->GetChild("Figure/Hips/Spine/Head/Helmet")) << "the broad helmeted figure";
  EXPECT_EQ(SaveLoadData::LoadData("SaveBodyHero", true), "006");
  EXPECT_EQ(Modules::totalCoin, 700);
  EXPECT_FLOAT_EQ(Modules::totalScore, best);
  EXPECT_EQ(runsClosed, 0) << "no run was banked";
  EXPECT_EQ(mz::WebModule::openCount(), requests) << "nothing was posted";
  // The next run starts as usual from the rebuilt menu.
  Play();
}

TEST_F(CollectionPage, TheBroomTriedOrSelectedFliesAsABroom) {
  Boot();
  const collection::Item* broom = nullptr;
  for (const collection::Item& item : collection::Items(Kind::jetpack))
    if (item.isBroom) broom = &item;
  ASSERT_TRUE(broom) << "the catalogue has a broom";
  ASSERT_TRUE(RunnerHooks::jetpackIsBroom);
  EXPECT_FALSE(RunnerHooks::jetpackIsBroom()) << "the starting jetpack";
  Modules::codeJetpackTrying = broom->code;
  EXPECT_TRUE(RunnerHooks::jetpackIsBroom()) << "tried";
  Modules::codeJetpackTrying = "";
  Modules::codeJetpackUse = broom->code;
  EXPECT_TRUE(RunnerHooks::jetpackIsBroom()) << "selected";
}

TEST_F(CollectionPage, TheRankButtonSaysTheLeaderboardsAreComing) {
  Boot();
  Open();
  Click("ButtonRankClick");
  mz::SceneObject* cue = FindActive("MesRankComing");
  ASSERT_TRUE(cue);
  EXPECT_EQ(cue->GetChild("TextComing")->GetComponent<mz::Text>()->text, Text(AllLanguages::heroRankComing));
  EXPECT_LT(Until([&] { return !FindActive("MesRankComing"); }, 3), 3);
  EXPECT_TRUE(Shown(Modules::containHeroConstruct)) << "the page stays";
}

}  // namespace
}  // namespace runtest
