// The delivery cycle with the real runner on a real chunk: how long each phase lasts at a world
// speed, what pauses it and what sends it back, who hands the bag over, and the clock that holds
// while the world stands still. The track does not move here (the world speed is set by the test),
// so the runner stays on its road for the whole cycle; the delivery point is laid on that road.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/objects/item_information.h"
#include "game/runner/bag_controller.h"
#include "game/runner/game_guide.h"
#include "tests/game/runner/runner_fixture.h"

namespace runnertest {
namespace {

class BagDelivery : public RunnerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunnerTest::SetUp());
    conveyor_->speed = 0;
    LayRoad({"U00", "U00", "U00"}, -30);  // ground from 30 behind to 150 ahead
    mz::Canvas* canvas = mz::UiFactory::CreateCanvas(scene(), "CanvasMain");
    bag_ = BagController::Build(canvas->transform());
    Modules::speedGameNow = 1;
    StartRun();
    bag_->SetCooldown(60, 30);
  }

  /// Frames until the cycle is in `state`; the seconds it took.
  float UntilState(StateBag state, float limit) {
    return Until([&] { return bag_->stateBag == state; }, limit);
  }
  float Fill() const { return bag_->coolImg->fillAmount; }
  std::string Km() const { return bag_->textLeftKm->text; }
  bool LockShown() const { return bag_->iconLock->activeSelf() && !bag_->iconBag->activeSelf(); }

  /// The couriers in the world (copies of the templates, at the top of the scene).
  std::vector<HeroGiveBag*> Couriers() {
    std::vector<HeroGiveBag*> out;
    for (int i = 0; i < scene().rootCount(); ++i)
      if (auto* g = scene().GetRoot(i)->GetComponent<HeroGiveBag>(); g && !g->gameObject()->isDestroying()) out.push_back(g);
    return out;
  }

  /// The delivery points made on the laid road.
  std::vector<ItemInformation*> DeliveryPoints() {
    std::vector<ItemInformation*> out;
    for (mz::Ref<mz::SceneObject>& chunk : conveyor_->chunks) {
      std::vector<ItemInformation*> items;
      chunk->GetComponentsInChildren(items, true);
      for (ItemInformation* item : items)
        if (item->typeItem == TypeItems::endBag && !item->gameObject()->isDestroying()) out.push_back(item);
    }
    return out;
  }

  BagController* bag_ = nullptr;
};

class BagPhases : public BagDelivery, public ::testing::WithParamInterface<float> {};

// Every phase is a length at speed 1 divided by the world speed: at 1.5 the cooldown of 60 lasts 40 s.
TEST_P(BagPhases, LastTheirLengthDividedByTheWorldSpeed) {
  const float speed = GetParam();
  Modules::speedGameNow = speed;
  const float tolerance = 2 * kFrame;

  EXPECT_NEAR(UntilState(StateBag::takeBag, 100), 60 / speed, tolerance) << "cooldown";
  EXPECT_NEAR(Fill(), 60.0f / 75, 0.01f) << "the ring counts the cooldown and the hand-over together";
  EXPECT_NEAR(UntilState(StateBag::runPlay, 30), 15 / speed, tolerance) << "hand-over";
  const double carryFrom = mz::Time::time;
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_FALSE(Modules::useTakeBag);
  Frames(1);
  char want[16];
  std::snprintf(want, sizeof want, "%.1f Km", static_cast<double>(40 / speed / 10));
  EXPECT_EQ(Km(), want) << "carrying and the final stretch, in tenths of the seconds left";

  // The courier runs up from behind and hands the bag over.
  ASSERT_EQ(Couriers().size(), 1u);
  EXPECT_LT(Couriers()[0]->transform()->position().z, -9);
  Until([&] { return hero().useBag; }, 5);
  EXPECT_TRUE(hero().useBag);
  EXPECT_TRUE(hero().myBagTake->activeSelf()) << "in the hand during the hand-over clip";
  Until([&] { return !hero().takeBag; }, 3);
  EXPECT_TRUE(hero().myBagUse->activeSelf()) << "carried once the clip is over";
  EXPECT_FALSE(hero().myBagTake->activeSelf());
  Until([&] { return Couriers().empty(); }, 5);
  EXPECT_TRUE(Couriers().empty()) << "the courier ran back out of sight and went";

  UntilState(StateBag::endBag, 40);
  EXPECT_NEAR(mz::Time::time - carryFrom, 30 / speed, tolerance) << "carrying";
  EXPECT_TRUE(Modules::useTakeBag) << "the chunks laid now show only the delivery point";
  EXPECT_TRUE(DeliveryPoints().empty());
  EXPECT_NEAR(UntilState(StateBag::nothing, 20), 10 / speed, tolerance) << "the final stretch";
  EXPECT_FALSE(Modules::useTakeBag);
  EXPECT_FALSE(bag_->textLeftKm->transform()->parent()->gameObject()->activeSelf());
  const std::vector<ItemInformation*> points = DeliveryPoints();
  ASSERT_EQ(points.size(), 1u) << "the delivery point stands on the road 100 ahead";
  EXPECT_NEAR(points[0]->transform()->position().z, 100, 0.01f);
  EXPECT_TRUE(points[0]->startNow);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BagPhases, ::testing::Values(1.0f, 1.5f),
                         [](const auto& info) { return info.param == 1.0f ? std::string("One") : std::string("OneAndAHalf"); });

TEST_F(BagDelivery, AJumpOrRideItemPausesTheCooldownAndSendsADueHandOverBackSevenSeconds) {
  Seconds(20);
  const float cool = bag_->runCool, fill = Fill();
  EXPECT_FALSE(LockShown());
  Modules::useJumper = true;
  Seconds(10);
  EXPECT_FLOAT_EQ(bag_->runCool, cool) << "the cooldown stands still while the item is on";
  EXPECT_FLOAT_EQ(Fill(), fill);
  EXPECT_TRUE(LockShown());
  Modules::useJumper = false;
  EXPECT_NEAR(UntilState(StateBag::takeBag, 60), 40, 2 * kFrame) << "the rest of the cooldown";
  EXPECT_FALSE(LockShown());

  // An item on when the hand-over is due: back to the cooldown, 7 seconds short of its end.
  Modules::useRocket = true;
  EXPECT_NEAR(UntilState(StateBag::cooldown, 20), 15, 2 * kFrame);
  EXPECT_NEAR(bag_->runCool, 53, 0.05f);
  EXPECT_LT(Fill(), 0.75f) << "the ring shows less than full";
  EXPECT_TRUE(Couriers().empty());
  EXPECT_FALSE(hero().useBag);
  Modules::useRocket = false;
  EXPECT_NEAR(UntilState(StateBag::takeBag, 20), 7, 2 * kFrame);
}

TEST_F(BagDelivery, OnlyACharacterOtherThanTheHeroInUseHandsTheBagOver) {
  // The list of two templates, cut down to one each time.
  const std::vector<mz::Ref<mz::SceneObject>> all = bag_->listHeroGiveBag;
  auto only = [&](const std::string& id) {
    bag_->listHeroGiveBag.clear();
    for (const auto& o : all)
      if (o->GetComponent<HeroGiveBag>()->idHero == id) bag_->listHeroGiveBag.push_back(o);
    ASSERT_EQ(bag_->listHeroGiveBag.size(), 1u) << id;
  };
  bag_->timeTake = 1;

  // A list of the hero in use only: nobody can hand the bag over, so the cycle goes back.
  only("002");
  Modules::codeHeroUse = "002";
  bag_->SetCooldown(10, 30);
  UntilState(StateBag::takeBag, 20);
  UntilState(StateBag::cooldown, 3);
  EXPECT_EQ(bag_->stateBag, StateBag::cooldown);
  EXPECT_NEAR(bag_->runCool, 3, 0.05f);
  Frames(2);
  EXPECT_TRUE(Couriers().empty());
  EXPECT_FALSE(hero().useBag);

  // A list of one other character: that one comes, whoever is drawn.
  only("003");
  bag_->SetCooldown(1, 30);
  UntilState(StateBag::runPlay, 5);
  ASSERT_EQ(Couriers().size(), 1u);
  EXPECT_EQ(Couriers()[0]->idHero, "003");
  Until([&] { return hero().useBag; }, 5);
  EXPECT_TRUE(hero().useBag);
}

TEST_F(BagDelivery, AWorldStandingStillHoldsTheClocks) {
  bag_->timeTake = 1;
  bag_->SetCooldown(4, 30);
  Seconds(2);
  const float cool = bag_->runCool, ring = bag_->runBag, fill = Fill();
  Modules::speedGameNow = 0;
  Seconds(3);
  EXPECT_EQ(bag_->stateBag, StateBag::cooldown);
  EXPECT_FLOAT_EQ(bag_->runCool, cool);
  EXPECT_FLOAT_EQ(bag_->runBag, ring);
  EXPECT_FLOAT_EQ(Fill(), fill) << "no jump of the ring";

  Modules::speedGameNow = 1;
  UntilState(StateBag::runPlay, 5);
  Seconds(1);
  const std::string km = Km();
  const float carried = bag_->runKm;
  Modules::speedGameNow = -0.5f;
  Seconds(2);
  EXPECT_EQ(bag_->stateBag, StateBag::runPlay);
  EXPECT_EQ(Km(), km);
  EXPECT_FLOAT_EQ(bag_->runKm, carried);
  Modules::speedGameNow = 1;
  Seconds(1);
  EXPECT_NEAR(std::stof(Km()), std::stof(km) - 0.1f, 0.051f) << "the distance goes on from where it stood";
}

TEST_F(BagDelivery, TheGuidesBoardLessonEndsWithADeliveryOnItsWay) {
  Modules::gameGuide = "YES";
  Modules::stepGuide = 5;
  Modules::totalHeadStart = 0;
  Seconds(3);
  EXPECT_TRUE(LockShown()) << "no deliveries during the guide";
  GameGuide::UseSkisDone();
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_FLOAT_EQ(bag_->timeCoolNow, 5);
  EXPECT_FLOAT_EQ(bag_->timePlayNow, 1);
  EXPECT_NEAR(UntilState(StateBag::takeBag, 10), 5, 2 * kFrame);
}

}  // namespace
}  // namespace runnertest
