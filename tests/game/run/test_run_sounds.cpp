// The run's sounds come from the loading screen: made a slice a frame behind its bar, so no frame of
// it waits for a whole tune, and in the run's clip fields when the menu comes; the menu's music then
// plays on the main camera through a real sound player.
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/tunes.h"
#include "engine/render/camera.h"
#include "game/state/audio_sound_player.h"
#include "run_fixture.h"

namespace {

using runtest::RunTest;

TEST_F(RunTest, TheLoadingScreenMakesTheSoundsASliceAFrameThenTheMenuPlaysItsMusic) {
  if (mz::TuneClipProgress(mz::TuneId::kMenu) > 0 || mz::TuneClipProgress(mz::TuneId::kRunning) > 0)
    GTEST_SKIP() << "an earlier test of this process made the tunes";
  runtime_->engine().scenes().LoadScene("Boot");
  int framesMaking = 0;
  Until(
      [&] {
        for (mz::TuneId t : mz::AllTunes()) {
          const float made = mz::TuneClipProgress(t);
          if (made > 0 && made < 1) ++framesMaking;
        }
        PageMainGame* page = PageMainGame::Get();
        return page && page->containUIMenu && page->containUIMenu->activeInHierarchy();
      },
      30);
  ASSERT_TRUE(PageMainGame::Get()) << "the menu never came";
  EXPECT_GT(framesMaking, 30) << "the tunes were made in a few big frames";

  EXPECT_EQ(Modules::audioBGMenu, mz::TuneClip(mz::TuneId::kMenu));
  EXPECT_EQ(Modules::audioBackgrond, mz::TuneClip(mz::TuneId::kRunning));
  EXPECT_EQ(Modules::audioSwipeMove, mz::SoundEffectClip(mz::SoundEffect::kSwipe));
  EXPECT_EQ(Modules::audioColliderDie, mz::SoundEffectClip(mz::SoundEffect::kCrash));

  mz::Camera* camera = mz::Camera::main();
  ASSERT_TRUE(camera);
  auto* player = camera->GetComponent<AudioSoundPlayer>();
  ASSERT_TRUE(player) << "the menu's music has no sound player that sounds";
  mz::AudioSource* music = player->source();
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), mz::TuneClip(mz::TuneId::kMenu));
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->group(), mz::AudioGroup::kMusic);
}

}  // namespace
