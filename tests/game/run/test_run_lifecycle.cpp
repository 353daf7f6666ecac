// The run from the menu to the end: the start sequence, the save-me offer with its price, rebirth,
// the score label, the first-run bonus, the pages after a run, pause with its countdown, and Escape.
#include <string>

#include "engine/ui/dialog_animator.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/run/message_save_me.h"
#include "game/state/save_load_data.h"
#include "run_fixture.h"

namespace runtest {
namespace {

std::string Label(const mz::Ref<mz::SceneObject>& box, const char* child) {
  mz::SceneObject* o = box ? box->FindInChildren(child) : nullptr;
  auto* t = o ? o->GetComponent<mz::Text>() : nullptr;
  return t ? t->text : "<none>";
}

TEST(ScoreLabel, IsTheScoreRoundedToTheNearestWholeInAtLeastEightDigits) {
  const std::pair<float, const char*> cases[] = {
      {1234.4f, "00001234"}, {1234.6f, "00001235"}, {0, "00000000"}, {123456784.0f, "123456784"}};
  for (auto [score, text] : cases) EXPECT_EQ(FormatScoreLabel(score), text) << score;
}

TEST_F(RunTest, HelloRunFromTheMenuThroughACrashAndTheEndOfRunPagesBackToTheMenu) {
  Boot();
  ASSERT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_FALSE(Shown(Page().containUIPlay));

  // The play button: the page's transition, the intro walk, then the run.
  Click("ButtonPlay");
  EXPECT_FALSE(Shown(Page().containUIMenu));
  EXPECT_LT(Until([] { return Modules::statusGame == StatusGame::start; }, 2), 2);
  EXPECT_LT(Until([] { return Modules::statusGame == StatusGame::play; }, 3), 3);
  EXPECT_TRUE(Shown(Page().containUIPlay));

  // The runner runs straight on in its lane until something stops it.
  ASSERT_LT(Until([] { return Modules::statusGame == StatusGame::over; }, 120), 120) << "no crash in two minutes";
  EXPECT_GT(Modules::scorePlayer, 0);
  EXPECT_EQ(Page().textScorePlay->text, FormatScoreLabel(Modules::scorePlayer)) << "the in-run layer shows the score";
  ASSERT_LT(Until([] { return Shown(Page().mesSaveMeBox); }, 4), 4);
  EXPECT_FALSE(Shown(Page().mesSaveMeFullBox)) << "no video is ever ready here";
  EXPECT_EQ(Label(Page().mesSaveMeBox, "TextKey"), "1");

  // Letting the offer run out: the first crash of the profile brings its bonus first.
  const int coinsOfTheRun = Modules::coinPlayer;
  const float expiry = Until([] { return Shown(Page().bonusFirstBox); }, 5);
  EXPECT_NEAR(expiry, 3, 0.1f);
  EXPECT_FALSE(Shown(Page().mesSaveMeBox));
  EXPECT_EQ(Modules::totalCoin, 5000);
  Click("ButtonOkay");
  EXPECT_EQ(Modules::totalCoin, 5000 + coinsOfTheRun) << "the run's diamonds reach the wallet once";
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(5000 + coinsOfTheRun));

  // A best score over the profile's 100 shows the high-score page; a tap goes on to the results.
  ASSERT_GT(Modules::scorePlayer, 100);
  EXPECT_TRUE(Shown(Page().containHighScore));
  EXPECT_FALSE(Page().gameObject()->activeInHierarchy()) << "the main page is hidden behind it";
  EXPECT_FLOAT_EQ(Modules::totalScore, Modules::scorePlayer);
  PressKey(mz::KeyCode::Escape);  // as a tap does
  EXPECT_FALSE(Shown(Page().containHighScore));
  ASSERT_TRUE(Shown(Page().containAchievement));
  Click("ButtonHome");

  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_TRUE(Shown(Page().containUIMenu));
  EXPECT_FALSE(Shown(Page().containAchievement));
  EXPECT_EQ(Page().textTotalCoin->text, std::to_string(5000 + coinsOfTheRun));
  EXPECT_EQ(Modules::coinPlayer, 0);
  EXPECT_EQ(Modules::totalCoin, 5000 + coinsOfTheRun) << "nothing banked twice on the way back";
}

TEST_F(RunTest, SaveMePriceDoublesAndFiveKeysBuyTwoOfThem) {
  Boot();
  Modules::bonusFirst = 1;
  Modules::totalKey = 5;
  Play();
  struct Step {
    const char* price;
    int keysAfter;
    bool revived;
  } steps[] = {{"1", 4, true}, {"2", 2, true}, {"4", 2, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.price);
    CrashAndWaitForOffer();
    EXPECT_EQ(Label(Page().mesSaveMeBox, "TextKey"), s.price);
    EXPECT_EQ(Label(Page().mesSaveMeBox, "TotalTextKey"), std::to_string(Modules::totalKey));
    Click("ButtonSaveMe");
    EXPECT_EQ(Modules::totalKey, s.keysAfter);
    EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), std::to_string(s.keysAfter));
    if (s.revived) {
      EXPECT_EQ(Modules::statusGame, StatusGame::play);
      EXPECT_EQ(int(Modules::distanceEnemy), 2);
      Seconds(1);
    } else {
      EXPECT_TRUE(Shown(Page().mesNotEnoughKey));
      EXPECT_EQ(Modules::statusGame, StatusGame::over);
    }
  }
  EXPECT_EQ(Modules::timeSaveMe, 2);
  EXPECT_NE(Page().textNeedKeys->text.find('4'), std::string::npos);
  EXPECT_EQ(Page().textTotalKeySave->text, "2");
  // Cancel ends the run: no bonus any more, no better score, so the results page.
  Modules::totalScore = 1e9f;
  Click("ButtonCancel");
  EXPECT_FALSE(Shown(Page().mesNotEnoughKey));
  EXPECT_TRUE(Shown(Page().containAchievement));
}

TEST_F(RunTest, VideoReviveIsFreeButTheNextKeyPriceHasStillDoubled) {
  int videosShown = 0;
  RunHooks::hasRewardVideo = [] { return true; };
  RunHooks::showRewardedVideo = [&videosShown](int kind) {
    EXPECT_EQ(kind, 3);
    ++videosShown;
    // Watched to the end at once.
    Modules::mesSaveMeFullBox->GetComponent<MessageSaveMe>()->RewardPlayer();
  };
  Boot();
  Modules::bonusFirst = 1;
  Modules::totalKey = 10;
  Play();
  CrashAndWaitForOffer();
  ASSERT_TRUE(Shown(Page().mesSaveMeFullBox));
  EXPECT_EQ(Modules::runTimeShowAdsSaveMe, 1);
  Click("ButtonSaveMeAds");
  EXPECT_EQ(videosShown, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::totalKey, 10) << "a video costs no keys";
  Seconds(1);

  CrashAndWaitForOffer();
  EXPECT_EQ(Label(Page().mesSaveMeFullBox, "TextKey"), "2");
  Click("ButtonSaveMe");
  EXPECT_EQ(Modules::totalKey, 8);

  // Three video offers per run (the second was taken with keys); the fourth is the key-only box.
  Seconds(1);
  CrashAndWaitForOffer();
  EXPECT_TRUE(Shown(Page().mesSaveMeFullBox));
  Click("ButtonSaveMeAds");
  EXPECT_EQ(Modules::runTimeShowAdsSaveMe, 3);
  Seconds(1);
  CrashAndWaitForOffer();
  EXPECT_TRUE(Shown(Page().mesSaveMeBox));
  EXPECT_FALSE(Shown(Page().mesSaveMeFullBox));
}

TEST_F(RunTest, FirstRunBonusComesOncePerProfileWhicheverWayTheOfferIsDeclined) {
  Boot();
  Modules::totalScore = 1e9f;
  Play();
  CrashAndWaitForOffer();
  ClickAt({270, 900});  // a tap beside the offer declines it
  EXPECT_FALSE(Shown(Page().mesSaveMeBox));
  ASSERT_TRUE(Shown(Page().bonusFirstBox));
  EXPECT_EQ(Modules::totalCoin, 5000);
  EXPECT_EQ(Modules::listSkisUnlock.back(), Modules::codeSkisReward);
  EXPECT_EQ(SaveLoadData::LoadData("SaveBonusWinFirst", true).substr(0, 2), "1;");
  Click("ButtonOkay");
  EXPECT_TRUE(Shown(Page().containAchievement));
  Click("ButtonPlay");  // the results page's play button starts the next run at once
  ASSERT_LT(Until([] { return Modules::statusGame == StatusGame::play; }, 5), 5);

  CrashAndWaitForOffer();
  EXPECT_LT(Until([] { return !Shown(Page().mesSaveMeBox); }, 5), 5);
  EXPECT_FALSE(Shown(Page().bonusFirstBox)) << "the bonus is given once";
  EXPECT_TRUE(Shown(Page().containAchievement)) << "straight on to the results";
  EXPECT_EQ(Modules::totalCoin, 5000 + Modules::coinPlayer);
}

TEST_F(RunTest, EscapePausesResumesOpensTheSettingsAndIsIgnoredWhileABoxIsOpen) {
  Boot();
  // In the menu: the settings.
  PressKey(mz::KeyCode::Escape);
  EXPECT_TRUE(Shown(Page().mesSetting));
  // A box is open: Escape changes nothing, and the play button is not reachable either.
  PressKey(mz::KeyCode::Escape);
  EXPECT_TRUE(Shown(Page().mesSetting));
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  Click("ButtonClose");
  EXPECT_LT(Until([] { return !Shown(Page().mesSetting); }, 1), 1);

  Play();
  // In play: the pause box, with game time frozen.
  PressKey(mz::KeyCode::Escape);
  EXPECT_TRUE(Shown(Page().mesPauseGame));
  EXPECT_EQ(mz::Time::timeScale, 0);
  EXPECT_FALSE(Shown(Page().mesCountTime)) << "the press that paused does not also resume";
  // While paused: the 3-2-1 resume.
  Frames(5);
  PressKey(mz::KeyCode::Escape);
  EXPECT_TRUE(Shown(Page().mesCountTime));
  EXPECT_EQ(mz::Time::timeScale, 0);
  EXPECT_LT(Until([] { return mz::Time::timeScale == 1; }, 4), 4);
  EXPECT_FALSE(Shown(Page().mesPauseGame));
  EXPECT_FALSE(Shown(Page().mesCountTime));
  EXPECT_EQ(Modules::statusGame, StatusGame::play);

  // With the save-me box open, Escape neither pauses nor touches the offer.
  CrashAndWaitForOffer();
  PressKey(mz::KeyCode::Escape);
  EXPECT_FALSE(Shown(Page().mesPauseGame));
  EXPECT_TRUE(Shown(Page().mesSaveMeBox));
}

TEST_F(RunTest, ResumeCountdownRunsOnRealTimeWhileGameTimeStaysFrozen) {
  Boot();
  Play();
  Seconds(0.5f);
  Click("ButtonPause");
  ASSERT_EQ(mz::Time::timeScale, 0);
  const double gameTime = mz::Time::time;
  const float score = Modules::scorePlayer;
  Click("ButtonResume");
  ASSERT_TRUE(Shown(Page().mesCountTime));
  // Each second of real time shows the next number; the game stands still meanwhile.
  std::string seen;
  const float took = Until([&] {
    for (const char* n : {"3", "2", "1"})
      if (mz::SceneObject* box = Page().mesCountTime.Get())
        for (int i = 0; i < box->childCount(); ++i) {
          mz::SceneObject* c = box->GetChild(i);
          auto* t = c->activeSelf() ? c->GetComponent<mz::Text>() : nullptr;
          if (t && c->name() != "TextStartIn" && t->text == n && (seen.empty() || seen.back() != n[0])) seen += n;
        }
    return mz::Time::timeScale == 1;
  }, 5);
  EXPECT_NEAR(took, 3, 0.1f);
  EXPECT_EQ(seen, "321");
  EXPECT_NEAR(mz::Time::time, gameTime, 0.05) << "no game time passed during the countdown";
  EXPECT_FLOAT_EQ(Modules::scorePlayer, score);
  Seconds(0.5f);
  EXPECT_GT(Modules::scorePlayer, score) << "the run goes on afterwards";
}

TEST_F(RunTest, HomeFromThePauseBanksTheRunAndReturnsToTheMenu) {
  Boot();
  Play();
  Seconds(1);
  Modules::coinPlayer = 37;
  Modules::totalScore = 0;
  Click("ButtonPause");
  const float score = Modules::scorePlayer;
  Click("ButtonHome");
  EXPECT_EQ(mz::Time::timeScale, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_TRUE(Shown(Page().containUIMenu));
  EXPECT_EQ(Modules::totalCoin, 37);
  EXPECT_FLOAT_EQ(Modules::totalScore, score);
  EXPECT_FLOAT_EQ(Modules::totalScoreWeek, score);
  EXPECT_EQ(Modules::coinPlayer, 0);
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

TEST_F(RunTest, PageAndDialogLabelsTakeTheCurrentLanguage) {
  Boot();
  for (int language : {1, 6, 9, 0}) {
    SCOPED_TRACE(AllLanguages::listLanguage[static_cast<size_t>(language)]);
    Modules::indexLanguage = language;
    Page().ChangeAllLanguage();
    EXPECT_EQ(Page().textButPlay->text, AllLanguages::Text(AllLanguages::menuPlay, language));
    EXPECT_EQ(Page().textTapToPlay->text, AllLanguages::Text(AllLanguages::menuTapToPlay, language));
    EXPECT_EQ(Page().textButPlay->font, AllLanguages::FontA(language));
    EXPECT_EQ(Label(Page().mesPauseGame, "Title"), AllLanguages::Text(AllLanguages::playPause, language))
        << "the pause box is relabelled with the page";
  }
  // A box opened later speaks the language of that moment.
  Modules::indexLanguage = 2;
  Play();
  CrashAndWaitForOffer();
  EXPECT_EQ(Page().mesSaveMeBox->GetComponent<MessageSaveMe>()->textSaveMe->text,
            AllLanguages::Text(AllLanguages::playSaveMe, 2));
}

}  // namespace
}  // namespace runtest
