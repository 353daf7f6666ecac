// The run's multiplier, made of three parts: the base (1 and a step per score booster used), a secret
// box's bonus for a while, and the multiplier item, which doubles what the label shows until its
// timer runs out. The label shows "x" and the number; the item reads its value back from it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/run/run_ledger.h"
#include "tests/game/run/run_fixture.h"

namespace runtest {
namespace {

class Multiplier : public RunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(Play());
    Modules::timeUseXPoint = {1, 1};
  }

  static mz::Text* PopUp() {
    mz::SceneObject* holder = Modules::containEffectAddPoint.Get();
    for (int i = holder->childCount() - 1; i >= 0; --i) {
      mz::SceneObject* pop = holder->GetChild(i);
      if (pop->isDestroying()) continue;
      if (mz::SceneObject* t = pop->GetChild("TextXPoint")) return t->GetComponent<mz::Text>();
    }
    return nullptr;
  }
  static const std::string& Label() { return Modules::textXPointPlay->text; }
};

TEST_F(Multiplier, TheItemDoublesThreeToSixAndItsEndLeavesBasePlusSecretBox) {
  Modules::countScoreUse = 3;
  Modules::xPointPlayer = 3;
  Modules::UpdateXPointText();
  Hero().RunFunctionItem(TypeItems::xpoint, 0, false);
  EXPECT_EQ(Modules::xPointPlayer, 6);
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(PopUp()->text, "+3") << "the pop-up shows what the item added";
  EXPECT_EQ(Label(), "x3") << "the label follows a moment later";
  Seconds(0.35f);
  EXPECT_EQ(Label(), "x6");
  EXPECT_FALSE(PopUp()) << "the pop-up is gone after 0.3 s";
  Seconds(0.1f);
  EXPECT_GE(RunLedger::Current().xmax, 6);

  // Meanwhile a booster raises the base and a secret box adds its bonus.
  Modules::countScoreUse = 4;
  Modules::xPointPlayer += 1;
  Modules::xPointSecretBox = 30;
  Modules::xPointPlayer += 30;
  Seconds(0.8f);
  EXPECT_FALSE(Modules::useXPoint);
  EXPECT_EQ(Modules::xPointPlayer, 34) << "base 4 and the box's 30";
  EXPECT_EQ(Label(), "x34");

  Hero().RemoveXPointSecretBox();
  EXPECT_EQ(Modules::xPointPlayer, 4);
  EXPECT_EQ(Modules::xPointSecretBox, 0);
  EXPECT_EQ(Label(), "x4");
}

TEST_F(Multiplier, TheSecretBoxBonusIsKeptWhenTakingItOffWouldLeaveNothing) {
  Modules::xPointPlayer = 5;
  Modules::xPointSecretBox = 5;
  Hero().RemoveXPointSecretBox();
  EXPECT_EQ(Modules::xPointPlayer, 5);
  EXPECT_EQ(Modules::xPointSecretBox, 5);
}

TEST_F(Multiplier, TheLabelIsReadBackAsTheNumberAfterTheX) {
  struct Case {
    const char* label;
    int value;
  };
  for (const Case& c : {Case{"", 0}, Case{"x", 0}, Case{"x1", 1}, Case{"x30", 30}, Case{"x150", 150}}) {
    Modules::textXPointPlay->text = c.label;
    EXPECT_EQ(Modules::GetXScoreNow(), c.value) << '"' << c.label << '"';
  }
  Modules::TextRef label = Modules::textXPointPlay;
  Modules::textXPointPlay = Modules::TextRef{};
  EXPECT_EQ(Modules::GetXScoreNow(), 0) << "no label";
  Modules::textXPointPlay = label;
}

TEST_F(Multiplier, APopUpOfALossReadsMinus) {
  Modules::ShowPanelEffectAddPoint(-5, {0, 0, 0}, Modules::containEffectAddPoint.Get(), 0.3f);
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(PopUp()->text, "-5");
}

}  // namespace
}  // namespace runtest
