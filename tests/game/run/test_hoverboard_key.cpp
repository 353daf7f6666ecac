// The board key (Space) and the double tap during a run: before there are boards to ride they say
// so; with the board ride in the game they put a board from the stock on the runner.
#include <string>

#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/runner/runner_hooks.h"
#include "run_fixture.h"

namespace runtest {
namespace {

class HoverboardKey : public RunTest {
 protected:
  /// The cue on screen now, or null.
  mz::Text* Cue() {
    mz::SceneObject* o = FindActive("MesBoardsComing");
    mz::SceneObject* label = o ? o->GetChild("TextComing") : nullptr;
    return label ? label->GetComponent<mz::Text>() : nullptr;
  }
  void DoubleTap() {
    ClickAt({270, 480});
    Frames(4);
    ClickAt({270, 480});
  }
};

TEST_F(HoverboardKey, BeforeBoardsCanBeRiddenTheKeyAndTheDoubleTapSayTheyAreComing) {
  Boot();
  Play();
  ASSERT_EQ(Cue(), nullptr);
  PressKey(mz::KeyCode::Space);
  ASSERT_TRUE(Cue()) << "the key does something a player can see";
  EXPECT_EQ(Cue()->text, AllLanguages::playBoardsComing[0]);
  EXPECT_EQ(Modules::totalSkis, 5) << "no board is taken from the stock";
  EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the run goes on";
  EXPECT_LT(Until([&] { return Cue() == nullptr; }, 3), 3) << "the cue is brief";

  DoubleTap();
  ASSERT_TRUE(Cue());
  PressKey(mz::KeyCode::Space);  // again while it shows: one cue, started over
  Frames(1);
  int shown = 0;
  for (int i = 0; i < Page().containUIPlay->childCount(); ++i) {
    mz::SceneObject* c = Page().containUIPlay->GetChild(i);
    shown += c->name() == "MesBoardsComing" && c->activeSelf();
  }
  EXPECT_EQ(shown, 1);

  // In the player's language.
  Modules::indexLanguage = 2;
  PressKey(mz::KeyCode::Space);
  ASSERT_TRUE(Cue());
  EXPECT_EQ(Cue()->text, AllLanguages::playBoardsComing[2]);
}

TEST_F(HoverboardKey, WithTheBoardRideTheKeyPutsOnABoardWhileTheStockLasts) {
  int rides = 0;
  RunnerHooks::useSkis = [&](HeroController& hero) {
    EXPECT_EQ(&hero, &Hero());
    ++rides;
  };
  Boot();
  Play();
  PressKey(mz::KeyCode::Space);
  EXPECT_EQ(rides, 1);
  EXPECT_EQ(Cue(), nullptr);
  Modules::totalSkis = 0;  // none left: the quick-buy box's turn, not the ride's
  DoubleTap();
  EXPECT_EQ(rides, 1);
  ASSERT_TRUE(Shown(Page().mesBuyHoverMore));
  Click("ButtonCancel");  // closed without buying: the countdown, and the run goes on
  EXPECT_LT(Until([] { return mz::Time::timeScale == 1; }, 5), 5);
  Modules::useSkis = true;  // one worn: the ride is asked (and changes nothing itself)
  const int before = rides;
  PressKey(mz::KeyCode::Space);
  EXPECT_EQ(rides, before + 1);
}

}  // namespace
}  // namespace runtest
