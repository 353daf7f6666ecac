// A bag delivery in a real run, played by the autoplayer on a fresh profile: a courier hands the bag
// over and one of the two delivery tunes plays; the delivery point comes down the road, and running
// through it pays its prize into the wallet, puts the run's music back and starts the next cycle.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/run/auto_player.h"
#include "game/run/bonus_reward.h"
#include "game/run/run_ledger.h"
#include "game/runner/bag_controller.h"
#include "game/state/audio_sound_player.h"
#include "tests/game/run/run_fixture.h"

namespace runtest {
namespace {

const mz::AudioClip* Music() {
  mz::Camera* camera = mz::Camera::main();
  auto* player = camera ? camera->GetComponent<AudioSoundPlayer>() : nullptr;
  mz::AudioSource* source = player ? player->source() : nullptr;
  return source && source->isPlaying() ? source->clip().get() : nullptr;
}

TEST_F(RunTest, ADeliveredBagPaysItsPrizeAndTheRunsMusicComesBack) {
  AutoPlayer player;
  runtime_->engine().AddModule(&player);
  Boot();
  Until([] { return Modules::statusGame == StatusGame::play; }, 10);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  BagController* bag = BagController::Find();
  ASSERT_TRUE(bag) << "the run screen has its delivery widget";
  // A short cycle: a second of cooldown and of hand-over, two of carrying, one of final stretch.
  bag->timeTake = 1;
  bag->timeEnd = 1;
  bag->SetCooldown(1, 2);

  Until([&] { return Hero().useBag; }, 10);
  ASSERT_TRUE(Hero().useBag) << "no courier reached the runner";
  auto deliveryTune = [] {
    return std::any_of(Modules::audioDeliveryBag.begin(), Modules::audioDeliveryBag.end(),
                       [](const Modules::AudioClipRef& c) { return c.get() == Music(); });
  };
  EXPECT_TRUE(deliveryTune()) << "a delivery tune plays while the bag is carried";
  EXPECT_EQ(Modules::audioDeliveryBag.size(), 2u);
  // Double diamonds bring their own music; when they end, a delivery tune comes back, not the run's.
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, mz::Camera::main()->gameObject(), true, false);
  ASSERT_FALSE(deliveryTune());
  Hero().RemoveDoubleCoinItem(true);
  EXPECT_TRUE(deliveryTune());

  const int wallet = Modules::totalCoin;
  const int rewarded = RunLedger::Current().reward;
  Until([&] { return !Hero().useBag; }, 15);
  ASSERT_EQ(Modules::statusGame, StatusGame::play) << "the run ended before the delivery point";
  ASSERT_FALSE(Hero().useBag) << "the delivery point never came";
  const int prize = Modules::totalCoin - wallet;
  EXPECT_TRUE(prize == 200 || prize == 300 || prize == 400 || prize == 500) << prize;
  EXPECT_EQ(RunLedger::Current().reward - rewarded, prize) << "the prize is a credit of the run";
  ASSERT_TRUE(Shown(Page().panelBonus));
  EXPECT_EQ(Page().panelBonus->GetChild("TextTitle")->GetComponent<mz::Text>()->text,
            AllLanguages::Text(AllLanguages::playDeliveryComplete, Modules::indexLanguage));
  EXPECT_EQ(Page().panelBonus->GetChild("TextAmount")->GetComponent<mz::Text>()->text, "x" + std::to_string(prize));
  EXPECT_EQ(Music(), (Modules::useDouble ? Modules::audioDiamondFrenzy : Modules::audioBackgrond).get());
  EXPECT_EQ(bag->stateBag, StateBag::cooldown) << "the next cycle has begun";
  EXPECT_FLOAT_EQ(bag->timeCoolNow, bag->timeCool);
  runtime_->engine().RemoveModule(&player);
}

TEST(BonusReward, DiamondsComeInHundredsAHalfGoingToTheEvenHundred) {
  const struct {
    int amount, granted;
  } cases[] = {{0, 100}, {99, 100}, {200, 200}, {249, 200}, {250, 200}, {251, 300},
               {350, 400}, {450, 400}, {499, 500}, {1050, 1000}, {1150, 1200}};
  for (const auto& c : cases) EXPECT_EQ(bonusreward::RoundCoinReward(c.amount), c.granted) << c.amount;
}

}  // namespace
}  // namespace runtest
