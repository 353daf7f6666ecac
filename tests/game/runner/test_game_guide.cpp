// The guided first run: the runner's four moves advance its first steps; the drone, the board and
// the head start advance the others when their modules are there, and are passed over when not.
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/runner/game_guide.h"
#include "game/state/save_load_data.h"
#include "runner_fixture.h"

namespace runnertest {
namespace {

class GuideTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    LayRoad({"U03", "U01"}, -25);
    conveyor_->speed = 0;
    Modules::gameGuide = "YES";
    Modules::stepGuide = 0;
    // The guide panel as the main page builds it: its text, the pointer, the key hints and the icon
    // of the item button it points at.
    panel_ = scene().CreateObject("PanelGameGuide");
    text_ = scene().CreateObject("TextGuide", &panel_->transform())->AddComponent<mz::Text>();
    arrow_ = scene().CreateObject("ArrowGuide", &panel_->transform());
    for (const char* name : {"KeyLeft", "KeyRight", "KeyUp", "KeyDown", "KeySpace"})
      keys_.push_back(scene().CreateObject(name, &panel_->transform()));
    keys_.back()->SetActive(false);  // the space key shows from the board's step on
    icon_ = scene().CreateObject("IconItemBuy", &panel_->transform())->AddComponent<mz::Image>();
    icon_->SetEnabled(false);
    Modules::panelGameGuide = panel_;
    Modules::containButtonBuy = scene().CreateObject("ContainButtonBuy");
    StartRun();
  }

  /// The four moves the guide asks for, with a wrong one first.
  void MakeTheFourMoves() {
    hero().MoveRight(true);
    Seconds(0.4f);
    hero().MoveLeft(true);
    Seconds(0.4f);
    hero().MoveRight(true);
    hero().MoveUp(true);
    hero().MoveDown(true);
  }

  /// What the module of a step does when the player does that step.
  static void ModuleDoes(int step) {
    if (step == 4) GameGuide::CatchFlyCamDone();
    if (step == 5) GameGuide::UseSkisDone();
    if (step == 6) GameGuide::HeadStartDone();
  }

  static std::string English(const AllLanguages::LangText& t) { return t[0]; }
  bool Ended() const {
    return Modules::gameGuide == "NO" && SaveLoadData::LoadData("SaveGameGuide", true) == "NO" && !panel_->activeSelf();
  }

  mz::SceneObject* panel_ = nullptr;
  mz::Text* text_ = nullptr;
  mz::SceneObject* arrow_ = nullptr;
  std::vector<mz::SceneObject*> keys_;
  mz::Image* icon_ = nullptr;
};

TEST_F(GuideTest, EachOfTheFourMovesAdvancesItsStepOnlyWhenItIsTheExpectedOne) {
  // A drone stand-in, so the guide stops at its step.
  int flyCams = 0;
  RunnerHooks::startFlyCamNow = [&] { ++flyCams; };
  RunnerHooks::catchFlyCam = [](HeroController&) {};

  hero().MoveRight(true);  // not the expected command: carried out, no step
  EXPECT_EQ(Modules::stepGuide, 0);
  Seconds(0.4f);
  struct Step {
    void (HeroController::*move)(bool);
    const AllLanguages::LangText& text;
    float arrowAngle;
  };
  const Step steps[] = {{&HeroController::MoveLeft, AllLanguages::playSwipeRight, 180},
                        {&HeroController::MoveRight, AllLanguages::playSwipeUp, 270},
                        {&HeroController::MoveUp, AllLanguages::playSwipeDown, 90}};
  for (int i = 0; i < 3; ++i) {
    (hero().*steps[i].move)(true);
    EXPECT_EQ(Modules::stepGuide, i + 1);
    EXPECT_EQ(text_->text, English(steps[i].text));
    EXPECT_NEAR(arrow_->transform().localEulerAngles().z, steps[i].arrowAngle, 1e-3f);
    if (i == 0) Seconds(0.4f);
  }
  hero().MoveDown(true);
  EXPECT_EQ(Modules::stepGuide, 4);
  EXPECT_EQ(text_->text, "Jump to catch the drone!");
  EXPECT_EQ(flyCams, 1) << "the roll calls a drone at once";
  EXPECT_FALSE(arrow_->activeSelf());
  for (mz::SceneObject* k : keys_) EXPECT_FALSE(k->activeSelf()) << k->name();
  hero().MoveLeft(true);
  EXPECT_EQ(Modules::stepGuide, 4) << "only the drone's catch moves it on";
  EXPECT_EQ(Modules::gameGuide, "YES");
}

// Which of the later modules are in the game decides where the guide stands after the roll; each
// module that is there moves its own step on, and the guide always ends.
TEST_F(GuideTest, LaterStepsWaitForTheirModulesAndArePassedOverWithoutThem) {
  struct Case {
    const char* name;
    bool drone, board, itemButton;
    int headStarts;
    int stepAfterRoll;  // 7: the guide has ended
    const char* textAfterRoll;
  };
  const std::string board = English(AllLanguages::playUseHoverboard), bike = English(AllLanguages::playUseHoverbike);
  const Case cases[] = {
      {"none of them yet", false, false, false, 0, 7, ""},
      {"a drone", true, false, false, 0, 4, "Jump to catch the drone!"},
      {"a board ride", false, true, false, 0, 5, board.c_str()},
      {"a board ride and head starts without their button", false, true, false, 2, 5, board.c_str()},
      {"a board ride and the head-start button", false, true, true, 2, 5, board.c_str()},
      {"only the head-start button", false, false, true, 2, 6, bike.c_str()},
      {"everything", true, true, true, 2, 4, "Jump to catch the drone!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.drone) {
      RunnerHooks::startFlyCamNow = [] {};
      RunnerHooks::catchFlyCam = [](HeroController&) {};
    }
    if (c.board) RunnerHooks::useSkis = [](HeroController&) {};
    if (c.itemButton) scene().CreateObject("ButtonItemBuyHeadStart", &Modules::containButtonBuy->transform());
    Modules::totalHeadStart = c.headStarts;

    MakeTheFourMoves();
    if (c.stepAfterRoll == 7) {
      EXPECT_TRUE(Ended()) << "the roll was the last step there is";
      EXPECT_TRUE(Modules::useDouble) << "a guide with nothing left to teach ends in double coins";
      continue;
    }
    EXPECT_EQ(Modules::stepGuide, c.stepAfterRoll);
    EXPECT_EQ(text_->text, c.textAfterRoll);
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(keys_.back()->activeSelf(), c.stepAfterRoll == 5) << "the space key beckons for the board";
    EXPECT_EQ(icon_->enabled(), c.stepAfterRoll == 6) << "the item icon lights for the head start";

    // The modules that are there do their steps in turn; out of turn they change nothing.
    for (int turn = 0; turn < 3 && Modules::gameGuide == "YES"; ++turn) {
      const int step = Modules::stepGuide;
      for (int other : {4, 5, 6})
        if (other != step) ModuleDoes(other);
      ASSERT_EQ(Modules::stepGuide, step);
      ModuleDoes(step);
      EXPECT_TRUE(Modules::stepGuide > step || Modules::gameGuide == "NO");
    }
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Modules::useDouble, c.headStarts == 0) << "double coins when the guide ends short of the head start";
  }
}

}  // namespace
}  // namespace runnertest
