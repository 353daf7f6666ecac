// The shared sound routines: the one-shot pool, the rising coin pitch and the looping players.
#include "state_fixture.h"

namespace {

using statetest::FakeClip;
using statetest::RecordingPlayer;
using statetest::StateTest;

// Puts three recording players into Modules::audioSource, the pool that PlayAudioClipFree searches
// in order. The players vector points at the same objects, so a test can mark them busy and read
// what they were told to do.
class SoundTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    engine();
    for (int i = 0; i < 3; ++i) {
      auto* p = mz::CreateObject("AudioSource" + std::to_string(i))->AddComponent<RecordingPlayer>();
      players.push_back(p);
      Modules::audioSource.emplace_back(p);
    }
  }
  void TearDown() override {
    // The pool is static, so it is emptied before the base fixture tears down.
    Modules::audioSource.clear();
    StateTest::TearDown();
  }
  // Time is set by hand and no frames run, so the gaps between sounds are exactly those a test
  // asks for.
  void At(double seconds) { mz::Time::time = seconds; }
  std::vector<RecordingPlayer*> players;
};

TEST_F(SoundTest, CoinPitchClimbsWhileCoinsComeQuicklyAndFallsBackAfterAPause) {
  const Modules::AudioClipRef coin = FakeClip();
  std::vector<float> heard;
  double t = 1.0;
  // The 0.2 second spacing lies above the tenth of a second below which coins are skipped and
  // under the half second that resets the pitch, so all 20 coins play and the climb continues.
  for (int i = 0; i < 20; ++i, t += 0.2) {
    At(t);
    Modules::PlayAudioClipFree(coin, true);
    heard.push_back(players[0]->pitches.back());
  }
  // Each coin adds 0.04 to the pitch: from 0.75, five steps reach the cap of 0.95, where it stays.
  const float climb[] = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f};
  for (size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i], i < 6 ? climb[i] : 0.95f, 1e-5f) << "sound " << i;

  // After the loop t is 5.0 and the last coin was at 4.8, so this one comes at 5.3. The limit is
  // inclusive: exactly half a second already resets the pitch.
  At(t - 0.2 + 0.5);  // a pause of exactly half a second
  Modules::PlayAudioClipFree(coin, true);
  EXPECT_FLOAT_EQ(players[0]->pitches.back(), 0.75f);
  EXPECT_EQ(players[0]->plays, 21);
}

TEST_F(SoundTest, CoinSoundsCloserThanATenthOfASecondAreSkipped) {
  const Modules::AudioClipRef coin = FakeClip();
  At(2.0);
  Modules::PlayAudioClipFree(coin, true);
  At(2.05);
  Modules::PlayAudioClipFree(coin, true);
  EXPECT_EQ(players[0]->plays, 1);
  // This is only 0.06 seconds after the skipped coin but 0.11 after the one that played. It sounds
  // only because a skipped coin leaves the stored time alone.
  At(2.11);
  Modules::PlayAudioClipFree(coin, true);
  EXPECT_EQ(players[0]->plays, 2);
  EXPECT_NEAR(players[0]->pitches.back(), 0.79f, 1e-5f) << "the skipped coin did not count as a coin time";
}

TEST_F(SoundTest, OtherSoundsPlayAtNormalPitchOnTheFirstFreePlayer) {
  At(1.0);
  players[0]->busy = true;
  Modules::PlayAudioClipFree(FakeClip(), false);
  EXPECT_EQ(players[0]->plays, 0);
  ASSERT_EQ(players[1]->plays, 1);
  // Coin sounds share these players and change their pitch, so other sounds need it at 1.
  EXPECT_FLOAT_EQ(players[1]->pitch, 1.0f);
  EXPECT_EQ(players[1]->clip, FakeClip());
}

TEST_F(SoundTest, WhenEveryPlayerIsBusyTheFirstOneIsCut) {
  At(1.0);
  for (auto* p : players) p->busy = true;
  Modules::PlayAudioClipFree(FakeClip(), false);
  // With no free player the new sound is not dropped: the first player is stopped once, then plays
  // it.
  EXPECT_EQ(players[0]->stops, 1);
  EXPECT_EQ(players[0]->plays, 1);
  EXPECT_EQ(players[1]->plays + players[2]->plays, 0);
}

TEST_F(SoundTest, NothingPlaysWithoutAClipOrWithEffectsOff) {
  At(1.0);
  Modules::PlayAudioClipFree(nullptr, false);
  Modules::volumeAction = 0;
  Modules::PlayAudioClipFree(FakeClip(), false);
  Modules::PlayAudioClipFree(FakeClip(), true);
  for (auto* p : players) EXPECT_EQ(p->plays, 0);
  // Had the coin above been counted, its long pause would have reset the pitch to 0.75.
  EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f) << "a coin sound that cannot play leaves the pitch alone";
}

TEST_F(SoundTest, LoopingSoundsGetTheirOwnPlayerWithTheRightVolume) {
  mz::SceneObject* menu = mz::CreateObject("MenuMusic");
  // The two volumes are set apart so that the player's volume shows which was used: 1 is
  // background, 0 is action.
  Modules::volumeBackground = 1;
  Modules::volumeAction = 0;
  Modules::PlayAudioClipLoop(FakeClip(), menu, true, true);
  auto* player = menu->GetComponent<SoundPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->loop);
  EXPECT_TRUE(player->playOnAwake);
  EXPECT_FLOAT_EQ(player->volume, 1);

  // A second call on the same holder updates the existing player in place; adding another would
  // leave the first one looping.
  Modules::PlayAudioClipLoop(FakeClip(), menu, false, false);
  std::vector<SoundPlayer*> all;
  menu->GetComponents(all);
  EXPECT_EQ(all.size(), 1u) << "the holder keeps its one player";
  EXPECT_FLOAT_EQ(player->volume, 0);
  EXPECT_FALSE(player->playOnAwake);

  Modules::StopAudioClipLoop(menu);
  Modules::StopAudioClipLoop(mz::CreateObject("Silent"));  // a holder without a player: nothing
  // A null holder is accepted and ignored.
  Modules::PlayAudioClipLoop(FakeClip(), nullptr, true, true);
  EXPECT_EQ(mz::FindObject("Silent")->GetComponent<SoundPlayer>(), nullptr);
}

}  // namespace
