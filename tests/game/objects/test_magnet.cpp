// Magnets: which coins each kind pulls, and a flying coin that is always taken when it arrives.
#include "engine/physics/box_collider.h"
#include "game/objects/item_information.h"
#include "game/objects/magnet_controller.h"
#include "game/objects/move_to_magnet.h"
#include "tests/game/objects/objects_fixture.h"

namespace objectstest {
namespace {

using mz::SceneObject;
using mz::Vector3;

// Supplies coins that a magnet can find: each has a trigger box and an ItemInformation of kind
// coin, and rides on the chunk, the parent that a taken coin is expected to return to.
class Magnets : public ObjectsTest {
 protected:
  /// A shown coin at `at`, on the chunk, with its model as first child and a trigger box.
  SceneObject* MakeCoin(Vector3 at) {
    SceneObject* o = scene().CreateObject("Coin", &chunk_->transform());
    o->transform().SetLocalPosition(at);
    scene().CreateObject("Model", &o->transform());
    auto* box = o->AddComponent<mz::BoxCollider>();
    box->SetSize({1.4f, 1.4f, 1.4f});
    box->SetTrigger(true);
    o->AddComponent<ItemInformation>()->typeItem = TypeItems::coin;
    return o;
  }
};

// The rows change one condition at a time from a coin that is pulled: at (0.3, 1, -3) the shoes
// take it, but not when it is ahead, a lane aside or above the runner's height of 4. The magnet
// ignores lane and direction, yet has a limit: 12 ahead is pulled, 30 is not.
TEST_F(Magnets, ShoesAndBoardPullOnlyCoinsOfTheirLaneBelowAndBehindAndTheMagnetPullsAll) {
  struct Case {
    const char* name;
    TypeMagnet kind;
    Vector3 coin;  // the runner is up at (0, 4, 0)
    bool useMagnet, usePower;
    bool pulled;
  } cases[] = {
      {"shoes: own lane, below, behind", TypeMagnet::sneaker, {0.3f, 1, -3}, false, false, true},
      {"shoes: ahead", TypeMagnet::sneaker, {0, 1, 3}, false, false, false},
      {"shoes: the next lane", TypeMagnet::sneaker, {5, 1, -3}, false, false, false},
      {"shoes: above", TypeMagnet::sneaker, {0, 6, -3}, false, false, false},
      {"shoes: quiet while the magnet works", TypeMagnet::sneaker, {0, 1, -3}, true, false, false},
      {"board: own lane, below, behind", TypeMagnet::hoverboard, {0, 1, -3}, false, false, true},
      {"board: quiet in super sneakers", TypeMagnet::hoverboard, {0, 1, -3}, false, true, false},
      {"magnet: the next lane, ahead", TypeMagnet::magnet, {5, 1, 12}, true, false, true},
      {"magnet: out of reach", TypeMagnet::magnet, {5, 1, 30}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags are static and are written for every row, so no row inherits the previous one's
    // state.
    Modules::useMagnet = c.useMagnet;
    Modules::usePower = c.usePower;
    runner_->transform().SetPosition({0, 4, 0});
    MagnetController* magnet = AddMagnet(runner_, c.kind);
    SceneObject* coin = MakeCoin(c.coin);
    // Eight frames are about 0.13 s, enough for at least one scan.
    RunFrames(8);  // a scan comes within a tenth of a second
    // A close coin may already have been taken within those frames, so an inactive coin counts as
    // pulled just like one still carrying its MoveToMagnet.
    EXPECT_EQ(coin->GetComponent<MoveToMagnet>() != nullptr || !coin->activeSelf(), c.pulled);
    // The runner is shared by all rows; a magnet left on it would also scan for the next row's
    // coin.
    mz::Destroy(magnet);
    mz::Destroy(coin);
    RunFrames(1);
  }
}

// One step from 5 away would carry the coin about 11 past the target, far outside `radiusEnd`. A
// check of the distance after the step alone would miss it, so arrival has to be decided from the
// step's length.
TEST_F(Magnets, ACoinWhoseStepReachesItsTargetIsTakenThereInsteadOfCirclingIt) {
  Modules::statusGame = StatusGame::play;
  SceneObject* coin = MakeCoin({0, 1, 5});
  auto* fly = coin->AddComponent<MoveToMagnet>();
  fly->myMagnet = runner_;
  fly->speedMove = 1000;  // 16 units a frame, the target 5 away
  fly->radiusEnd = 0.1f;
  RunFrames(1);
  EXPECT_EQ(Modules::coinPlayer, 2);
  EXPECT_FALSE(coin->activeSelf());
  // The coin ends up under its chunk again, not under whatever it flew to.
  EXPECT_EQ(coin->transform().parent(), &chunk_->transform());
  RunFrames(5);
  EXPECT_EQ(Modules::coinPlayer, 2) << "once";
}

// Covers both ways a flight is broken off: the target is destroyed in mid-flight, or the game
// state is already `over`. Either way the coin is hidden, the counter stays at 0 and the flight
// component is removed.
TEST_F(Magnets, ACoinWhoseTargetGoesOrWhoseRunEndsIsDroppedUncounted) {
  for (bool targetGone : {true, false}) {
    Modules::statusGame = targetGone ? StatusGame::play : StatusGame::over;
    SceneObject* target = scene().CreateObject("Magnet");
    SceneObject* coin = MakeCoin({0, 1, 15});
    auto* fly = coin->AddComponent<MoveToMagnet>();
    fly->myMagnet = target;
    // At 10 a second the coin moves less than one unit in these four frames, so it cannot have
    // reached a target some 15 away and been counted.
    fly->speedMove = 10;
    RunFrames(1);
    if (targetGone) mz::Destroy(target);
    RunFrames(3);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_FALSE(coin->GetComponent<MoveToMagnet>());
  }
}

}  // namespace
}  // namespace objectstest
