// Diamonds on a real chunk: the runner takes each coin of a row it runs through once, for what a
// coin is worth at that moment, and the coins of a row show only when they come near.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/objects/coin_taken.h"
#include "game/objects/item_information.h"
#include "game/objects/magnet_controller.h"
#include "game/objects/move_to_magnet.h"
#include "game/state/task_data.h"
#include "game/track/terrain_information.h"
#include "tests/support/scene_count.h"
#include "tests/game/runner/runner_fixture.h"

namespace runnertest {
namespace {

class HeroPickups : public RunnerTest {
 protected:
  /// U00 carries one row of 9 coins in lane 0, from 20 to 44 beyond its start.
  static constexpr int kRowCoins = 9;

  /// Lays a chunk (U00 unless told) from `zStart`, starts the run and passes the chunk as the track
  /// does when it lays it.
  mz::SceneObject* LayRowAndStart(float zStart, const char* code = "U00") {
    mz::SceneObject* chunk = LayRoad({code}, zStart)[0];
    conveyor_->chunks.clear();  // still while the run starts
    StartRun();
    auto* info = chunk->GetComponent<TerrainInformation>();
    info->GetStart();
    info->Restart(false);
    conveyor_->chunks.emplace_back(chunk);
    return chunk;
  }

  std::vector<ItemInformation*> Coins(mz::SceneObject* chunk) {
    std::vector<ItemInformation*> coins;
    chunk->GetComponentsInChildren(coins, true);
    return coins;
  }

  mz::Text* CoinLabel() {
    mz::SceneObject* o = scene().CreateObject("TextCoinPlay");
    Modules::textCoinPlay = o->AddComponent<mz::Text>();
    return Modules::textCoinPlay.Get();
  }
};

struct CoinWorth {
  const char* name;
  bool useDouble;
  int factor;  // the secret box's coin factor
  int perCoin;
  friend void PrintTo(const CoinWorth& c, std::ostream* os) { *os << c.name; }
};

class CoinWorths : public HeroPickups, public ::testing::WithParamInterface<CoinWorth> {};

TEST_P(CoinWorths, ARowRunThroughGivesEachCoinOnceForWhatItIsWorth) {
  const CoinWorth& c = GetParam();
  Modules::useDouble = c.useDouble;
  Modules::xDiamondSecretBox = c.factor;
  EXPECT_EQ(CoinValue(), c.perCoin);
  mz::Text* label = CoinLabel();
  TaskData::countScoreNoDiamond = 500;
  mz::SceneObject* chunk = LayRowAndStart(0);
  Seconds(2.2f);  // 44 units of track at 30 a second: the whole row passes the runner
  EXPECT_EQ(Modules::coinPlayer, kRowCoins * c.perCoin);
  EXPECT_EQ(label->text, std::to_string(kRowCoins * c.perCoin));
  EXPECT_FLOAT_EQ(TaskData::countVar[0], static_cast<float>(kRowCoins * c.perCoin)) << "the coin task heard it";
  EXPECT_EQ(TaskData::countScoreNoDiamond, 0) << "the streak without diamonds ends";
  for (ItemInformation* coin : Coins(chunk)) EXPECT_FALSE(coin->gameObject()->activeSelf()) << "taken, gone";
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinWorths,
                         ::testing::Values(CoinWorth{"plain", false, 1, 2}, CoinWorth{"double", true, 1, 4},
                                           CoinWorth{"double_box_factor_2", true, 2, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPickups, ACoinWhoseModelIsHiddenGivesNothing) {
  mz::SceneObject* chunk = LayRowAndStart(0);
  for (ItemInformation* coin : Coins(chunk)) {
    coin->checkShowItems = false;  // never revealed
    coin->gameObject()->GetChild(0)->SetActive(false);
  }
  Seconds(2.2f);
  EXPECT_EQ(Modules::coinPlayer, 0);
}

TEST_F(HeroPickups, CoinsShowWhenTheyComeWithinFiftyAheadAndHighPickupsOnlyToARunnerUpHigh) {
  mz::SceneObject* chunk = LayRowAndStart(40);  // the row from 60 to 84 ahead
  ItemInformation* first = Coins(chunk)[0];
  mz::SceneObject* model = first->gameObject()->GetChild(0);
  ASSERT_NEAR(first->transform()->position().z, 60, 0.5f);
  EXPECT_TRUE(first->checkShowItems);
  EXPECT_FALSE(model->activeSelf()) << "60 ahead: still hidden";
  ItemInformation* high = Coins(chunk)[1];
  high->heightItem = true;  // the same coin as a high pickup
  while (first->transform()->position().z > 50.5f) {
    EXPECT_FALSE(model->activeSelf()) << first->transform()->position().z;
    Frames(1);
  }
  Frames(2);
  EXPECT_TRUE(model->activeSelf()) << "within 50: shown";
  EXPECT_FALSE(first->checkShowItems);
  Seconds(0.5f);
  EXPECT_FALSE(high->gameObject()->GetChild(0)->activeSelf()) << "a high pickup waits for a runner up high";
  Modules::useJumper = true;
  Frames(1);
  EXPECT_TRUE(high->gameObject()->GetChild(0)->activeSelf());
}

// The magnet power-up on the runner, in the middle lane of U03 (4 coins in each of the three lanes).
struct MagnetPull {
  const char* name;
  bool useDouble;
  int factor;
  int perCoin;
  friend void PrintTo(const MagnetPull& c, std::ostream* os) { *os << c.name; }
};

class MagnetPulls : public HeroPickups, public ::testing::WithParamInterface<MagnetPull> {};

TEST_P(MagnetPulls, TakeEveryCoinOfThreeLanesOnceAndNeverCircleTheRunner) {
  constexpr int kCoins = 12;
  Modules::useDouble = GetParam().useDouble;
  Modules::xDiamondSecretBox = GetParam().factor;
  Modules::useMagnet = true;
  AddMagnet(hero().gameObject(), TypeMagnet::magnet);
  mz::SceneObject* chunk = LayRowAndStart(0, "U03");
  std::vector<ItemInformation*> coins = Coins(chunk);
  ASSERT_EQ(coins.size(), static_cast<size_t>(kCoins));
  std::vector<float> lastDistance(coins.size(), 1e9f);
  std::vector<int> flightFrames(coins.size(), 0);
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    for (size_t i = 0; i < coins.size(); ++i) {
      if (!coins[i]->GetComponent<MoveToMagnet>() || !coins[i]->gameObject()->activeSelf()) continue;
      const float d = (coins[i]->transform()->position() - hero().transform()->position()).Magnitude();
      EXPECT_LT(d, lastDistance[i]) << "coin " << i << " flies ever nearer";
      lastDistance[i] = d;
      ++flightFrames[i];
    }
  }
  EXPECT_EQ(Modules::coinPlayer, kCoins * GetParam().perCoin) << "each coin once";
  for (size_t i = 0; i < coins.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(coins[i]->gameObject()->activeSelf());
    EXPECT_FALSE(coins[i]->GetComponent<MoveToMagnet>()) << "the flight ended";
    EXPECT_TRUE(coins[i]->GetComponent<mz::Collider>()->enabled());
    EXPECT_TRUE(coins[i]->transform()->IsChildOf(&chunk->transform())) << "back on its chunk";
    EXPECT_GT(flightFrames[i], 0) << "pulled, not run into";
    EXPECT_LE(flightFrames[i], 24) << "a pull takes about 0.3 s, at most 0.4";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MagnetPulls,
                         ::testing::Values(MagnetPull{"plain", false, 1, 2},
                                           MagnetPull{"double_box_factor_2", true, 2, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace runnertest

namespace runnertest {
namespace {

// A power-up pickup met by the runner's body: it goes from the track and the item starts; a second
// one of the same kind keeps the one worn model.
class HeroPowerUps : public RunnerTest {
 protected:
  mz::SceneObject* PickupAtRunner(TypeItems kind) {
    mz::SceneObject* o = scene().CreateObject("PowerUp");
    o->transform().SetPosition(hero().transform()->position() + mz::Vector3{0, 1, 0});
    auto* box = o->AddComponent<mz::BoxCollider>();
    box->SetSize({1.8f, 1.8f, 1.8f});
    box->SetTrigger(true);
    o->AddComponent<ItemInformation>()->typeItem = kind;
    return o;
  }
  int Models(const char* name) {
    return testsupport::LiveDescendantsNamed(hero().gameObject(), name);
  }
};

TEST_F(HeroPowerUps, AMagnetTouchedIsWornOnceWithItsPull) {
  StartRun();
  TaskData::countScoreNoItem = 9;
  mz::SceneObject* first = PickupAtRunner(TypeItems::magnet);
  Frames(3);
  EXPECT_FALSE(first->activeSelf()) << "taken from the track";
  EXPECT_TRUE(Modules::useMagnet);
  ASSERT_EQ(Models("Magnet"), 1);
  mz::SceneObject* worn = hero().GetModelUseItem("Magnet");
  ASSERT_TRUE(worn->GetComponent<MagnetController>());
  EXPECT_EQ(worn->GetComponent<MagnetController>()->typeMagnet, TypeMagnet::magnet);
  EXPECT_EQ(TaskData::countScoreNoItem, 0) << "a power-up ends the streak without items";

  PickupAtRunner(TypeItems::magnet);
  Frames(3);
  EXPECT_EQ(Models("Magnet"), 1) << "a second pick-up wears no second magnet";
  hero().RemoveMagnetItem(true);
  Frames(1);
  EXPECT_FALSE(Modules::useMagnet);
  EXPECT_EQ(Models("Magnet"), 0);
}

TEST_F(HeroPowerUps, DoubleCoinsMakeEachDiamondWorthFour) {
  StartRun();
  PickupAtRunner(TypeItems::doubleCoin);
  Frames(3);
  EXPECT_TRUE(Modules::useDouble);
  EXPECT_EQ(CoinValue(), 4);
  hero().RemoveDoubleCoinItem(true);
  EXPECT_EQ(CoinValue(), 2);
}

}  // namespace
}  // namespace runnertest
