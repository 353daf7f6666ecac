// A new player's first launch, played as a player plays it: a fresh profile, the play button, the
// guide's swipes one after another, then the first real run to its crash, the save-me offer and the
// first-run bonus; the next run comes without the guide.
#include <string>

#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/state/save_load_data.h"
#include "run_fixture.h"

namespace runtest {
namespace {

std::string GuideText() {
  const mz::Ref<mz::SceneObject>& panel = PageMainGame::Get()->panelGameGuide;
  mz::SceneObject* label = panel ? panel->FindInChildren("TextGuide") : nullptr;
  auto* text = label ? label->GetComponent<mz::Text>() : nullptr;
  return text ? text->text : "<none>";
}

std::string English(const AllLanguages::LangText& t) { return t[0]; }

TEST_F(RunTest, AFreshProfileIsGuidedThroughItsMovesThenRunsToACrashTheOfferAndTheFirstRunBonus) {
  Boot(/*tutorialDone=*/false);
  ASSERT_EQ(Modules::gameGuide, "YES") << "a fresh profile starts with the guide";
  Play();
  ASSERT_TRUE(Shown(Page().panelGameGuide));
  EXPECT_EQ(GuideText(), English(AllLanguages::playSwipeLeft));

  // Each swipe the guide asks for shows the next hint; the roll is the last one there is for now
  // (no drone to catch, no board to ride yet), and the guide is over.
  struct Move {
    mz::Vector2 drag;
    const AllLanguages::LangText* next;  // null: the guide has ended
  };
  const Move moves[] = {{{-120, 0}, &AllLanguages::playSwipeRight},
                        {{120, 0}, &AllLanguages::playSwipeUp},
                        {{0, 200}, &AllLanguages::playSwipeDown},
                        {{0, -200}, nullptr}};
  for (const Move& m : moves) {
    EXPECT_EQ(Modules::scorePlayer, 0) << "no score while the guide runs";
    DragBy(m.drag);
    if (m.next) {
      EXPECT_EQ(GuideText(), English(*m.next));
    }
    Seconds(0.6f);
  }
  EXPECT_FALSE(Shown(Page().panelGameGuide));
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_EQ(SaveLoadData::LoadData("SaveGameGuide", true), "NO") << "saved as played";

  // The first real run: obstacles on the track, a score, and the runner runs into one.
  ASSERT_LT(Until([] { return Modules::statusGame == StatusGame::over; }, 90), 90) << "no crash after the guide";
  EXPECT_GT(Modules::scorePlayer, 0);
  ASSERT_LT(Until([] { return Shown(Page().mesSaveMeBox); }, 4), 4) << "no save-me offer";
  // No keys yet: the offer runs out, and the profile's first crash brings its bonus.
  ASSERT_LT(Until([] { return Shown(Page().bonusFirstBox); }, 5), 5) << "no first-run bonus";
  EXPECT_FALSE(Shown(Page().mesSaveMeBox));
  EXPECT_EQ(Modules::totalCoin, 5000);
  Click("ButtonOkay");

  // Through the pages after the run back to the menu, and the next run is a plain one.
  if (Shown(Page().containHighScore)) PressKey(mz::KeyCode::Escape);
  ASSERT_TRUE(Shown(Page().containAchievement));
  Click("ButtonHome");
  Play();
  EXPECT_FALSE(Shown(Page().panelGameGuide)) << "the guide is played once";
}

}  // namespace
}  // namespace runtest
