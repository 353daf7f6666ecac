// The timers of the power-ups in a real run: each item in use has one panel beside the track, the
// panels take slots in two columns and drop a row when one below them goes, a second pick-up of a
// kind restarts its panel, the seconds of a kind stand still during a flight, and at time-out each
// kind ends its item.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/objects/item_time_use.h"
#include "game/run/panel_show_use_item.h"
#include "game/run/run_ledger.h"
#include "tests/game/run/run_fixture.h"
#include "tests/support/scene_count.h"

namespace runtest {
namespace {

class ItemPanels : public RunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(Play());
    // Short timers keep the runs short: a window of whole seconds at level 0.
    Modules::timeUseMagnet = {1, 1};
    Modules::timeUseDouble = {1, 1};
    Modules::timeUseXPoint = {1, 1};
    Modules::timeUseRocket = {1, 1};
  }

  void Take(TypeItems kind) { Hero().RunFunctionItem(kind, 0, false); }

  static std::vector<PanelShowUseItem*> Panels() {
    std::vector<PanelShowUseItem*> out;
    mz::SceneObject* holder = Modules::containMesItems.Get();
    for (int i = 0; i < holder->childCount(); ++i)
      if (auto* p = holder->GetChild(i)->GetComponent<PanelShowUseItem>(); p && !p->gameObject()->isDestroying())
        out.push_back(p);
    return out;
  }

  static int Models(const char* name) {
    return testsupport::LiveDescendantsNamed(Modules::mainCharacter.Get(), name);
  }
};

TEST_F(ItemPanels, ASecondPickUpRestartsTheTimerWithOneModel) {
  Take(TypeItems::magnet);
  Frames(1);
  ASSERT_EQ(Panels().size(), 1u);
  EXPECT_TRUE(Modules::useMagnet);
  EXPECT_EQ(Models("Magnet"), 1);
  Seconds(0.5f);
  PanelShowUseItem* panel = Panels()[0];
  EXPECT_GT(panel->runTimeCool, 0);
  auto* bar = panel->gameObject()->GetChild("RunTime")->GetComponent<mz::Image>();
  EXPECT_LT(bar->fillAmount, 0.7f) << "the bar drains with the time";

  Take(TypeItems::magnet);
  Frames(1);
  EXPECT_EQ(Panels().size(), 1u) << "the same panel, restarted";
  EXPECT_EQ(Panels()[0], panel);
  EXPECT_LE(panel->runTimeCool, 2);
  EXPECT_EQ(Models("Magnet"), 1) << "one magnet in the hand";

  Seconds(1.2f);
  EXPECT_FALSE(Modules::useMagnet) << "the restarted time ran out";
  EXPECT_EQ(Models("Magnet"), 0);
  Seconds(0.4f);
  EXPECT_TRUE(Panels().empty());
  // The ledger heard both draws of the magnet's timer, each with its seconds.
  int magnets = 0;
  for (const RunLedger::ItemDrawn& d : RunLedger::Current().items)
    if (d.kind == TypeItems::magnet) {
      ++magnets;
      EXPECT_FLOAT_EQ(d.seconds, 1);
    }
  EXPECT_EQ(magnets, 2);
}

TEST_F(ItemPanels, TimeOutEndsEachKindAndAnEarlyCloseCanLeaveTheItem) {
  Modules::countScoreUse = 2;
  Modules::xPointPlayer = 2;
  Modules::UpdateXPointText();
  Take(TypeItems::doubleCoin);
  Take(TypeItems::xpoint);
  Take(TypeItems::magnet);
  Frames(1);
  EXPECT_TRUE(Modules::useDouble);
  EXPECT_EQ(Modules::xPointPlayer, 4);
  ASSERT_EQ(Panels().size(), 3u);

  RemoveProgress(TypeItems::magnet, false);  // closed without its ending: the magnet stays on
  Seconds(1.5f);
  EXPECT_TRUE(Modules::useMagnet);
  EXPECT_FALSE(Modules::useDouble);
  EXPECT_FALSE(Modules::useXPoint);
  EXPECT_EQ(Modules::xPointPlayer, 2);
  EXPECT_EQ(Modules::textXPointPlay->text, "x2");
  EXPECT_TRUE(Panels().empty());
}

TEST_F(ItemPanels, APowerUpsTimeStandsStillDuringAFlightAndTheFlightsDoesNot) {
  Take(TypeItems::magnet);
  Frames(1);
  PanelShowUseItem* magnet = FindItemPanel(TypeItems::magnet);
  ASSERT_TRUE(magnet);
  SetPanelShowItem(TypeItems::jetpack, 3);
  Frames(1);
  PanelShowUseItem* jetpack = FindItemPanel(TypeItems::jetpack);
  ASSERT_TRUE(jetpack);
  Modules::useRocket = true;
  const int before = magnet->runTimeCool, rocketBefore = jetpack->runTimeCool;
  Seconds(0.5f);
  EXPECT_EQ(magnet->runTimeCool, before) << "the magnet waits for the flight to end";
  EXPECT_GT(jetpack->runTimeCool, rocketBefore + 20);
  Modules::useRocket = false;
  Seconds(0.2f);
  EXPECT_GT(magnet->runTimeCool, before);
}

TEST_F(ItemPanels, PanelsTakeSlotsByColumnAndDropARowWhenOneBelowGoes) {
  // Without the run-start buttons (this run's are taken away): 0, 1, 2 (left, right, left one row up).
  for (int i = Modules::containButtonBuy->childCount() - 1; i >= 0; --i) mz::Destroy(Modules::containButtonBuy->GetChild(i));
  Frames(1);
  SetPanelShowItem(TypeItems::magnet, 2);
  SetPanelShowItem(TypeItems::doubleCoin, 7);
  SetPanelShowItem(TypeItems::xpoint, 4);
  Frames(1);
  EXPECT_EQ(FindItemPanel(TypeItems::magnet)->numberSlot, 0);
  EXPECT_EQ(FindItemPanel(TypeItems::doubleCoin)->numberSlot, 1);
  EXPECT_EQ(FindItemPanel(TypeItems::xpoint)->numberSlot, 2);

  // With them showing, new panels take the right column only: 3, then 5.
  mz::SceneObject* button = scene().CreateObject("ButtonItemBuy", &Modules::containButtonBuy->transform());
  SetPanelShowItem(TypeItems::sneaker, 1);
  SetPanelShowItem(TypeItems::jetpack, 3);
  Frames(1);
  EXPECT_EQ(FindItemPanel(TypeItems::sneaker)->numberSlot, 3);
  EXPECT_EQ(FindItemPanel(TypeItems::jetpack)->numberSlot, 5);
  mz::Destroy(button);

  // The right column's slot 1 goes: 3 and 5 drop to 1 and 3, the left column stays.
  RemoveProgress(TypeItems::doubleCoin, false);
  Seconds(0.8f);
  EXPECT_FALSE(FindItemPanel(TypeItems::doubleCoin));
  EXPECT_EQ(FindItemPanel(TypeItems::sneaker)->numberSlot, 1);
  EXPECT_EQ(FindItemPanel(TypeItems::jetpack)->numberSlot, 3);
  EXPECT_EQ(FindItemPanel(TypeItems::magnet)->numberSlot, 0);
  EXPECT_EQ(FindItemPanel(TypeItems::xpoint)->numberSlot, 2);
  auto* rect = FindItemPanel(TypeItems::sneaker)->gameObject()->GetComponent<mz::RectTransform>();
  EXPECT_NEAR(rect->anchoredPosition.y, PanelShowUseItem::SlotPosition(1).y, 1) << "it has dropped into its row";
}

TEST_F(ItemPanels, TheRunsEndTakesThePanelsAway) {
  Take(TypeItems::magnet);
  Frames(1);
  ASSERT_EQ(Panels().size(), 1u);
  CrashAndWaitForOffer();
  EXPECT_TRUE(Panels().empty());
}

}  // namespace
}  // namespace runtest
