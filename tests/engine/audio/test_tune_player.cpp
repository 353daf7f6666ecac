// TunePlayer: a tune loops on the music group, a new tune comes in after a fade through silence,
// the tune already playing keeps going, and a stop fades out first; all on real time.
#include "audio_fixture.h"
#include "engine/audio/tune_player.h"

namespace mz::test {
namespace {

class TunePlayerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    AudioSystem::Open({.silent = true});
    player_ = holder_->AddComponent<TunePlayer>();
    player_->fadeSeconds = 0.4f;  // 0.2 s out, 0.2 s in
  }
  AudioSource* source() { return player_->source(); }
  TunePlayer* player_ = nullptr;
  AudioClipHandle menu_ = ToneClip("Menu", 3);
  AudioClipHandle run_ = ToneClip("Run", 3);
};

TEST_F(TunePlayerTest, LoopsOnTheMusicGroupAndFadesIn) {
  player_->PlayTune(menu_);
  ASSERT_NE(source(), nullptr);
  EXPECT_EQ(source()->group(), AudioGroup::kMusic);
  EXPECT_TRUE(source()->loop());
  EXPECT_EQ(source()->volume(), 0) << "a tune starting from silence fades in";
  Step();
  EXPECT_NEAR(source()->volume(), 0.5f, 1e-4f);
  Step();
  EXPECT_EQ(source()->volume(), 1);
  Step(40);
  EXPECT_TRUE(source()->isPlaying()) << "loops past its 3 s";
}

TEST_F(TunePlayerTest, ChangesTuneThroughSilenceEvenWhileThePauseHoldsGameTime) {
  player_->PlayTune(menu_);
  Step(5);
  Time::timeScale = 0;
  player_->PlayTune(run_);
  EXPECT_EQ(player_->currentTune(), run_);
  Step();
  EXPECT_EQ(source()->clip(), menu_) << "the old tune fades out first";
  EXPECT_NEAR(source()->volume(), 0.5f, 1e-4f);
  Step();
  EXPECT_EQ(source()->clip(), run_);
  EXPECT_EQ(source()->time(), 0);
  Step(2);
  EXPECT_EQ(source()->volume(), 1);
}

TEST_F(TunePlayerTest, SameTuneAgainKeepsItsPlace) {
  player_->PlayTune(menu_);
  Step(10);
  float at = source()->time();
  player_->PlayTune(menu_);
  Step();
  EXPECT_NEAR(source()->time(), at + 0.1f, 1e-4f);
  EXPECT_EQ(source()->volume(), 1);
}

TEST_F(TunePlayerTest, StopFadesOutThenStops) {
  player_->PlayTune(menu_);
  Step(5);
  player_->StopTune();
  Step();
  EXPECT_TRUE(source()->isPlaying());
  Step();
  EXPECT_FALSE(source()->isPlaying());
  EXPECT_EQ(player_->currentTune(), nullptr);
}

}  // namespace
}  // namespace mz::test
