// Obstacles at a pass and while they come towards the runner.
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/objects/item_information.h"
#include "objects_fixture.h"

namespace objectstest {
namespace {

using mz::SceneObject;

// Takes obstacles through the pass that shows or hides them, the frames in which they approach,
// and the moment they are counted or hidden behind the runner. A test first sets the shared state
// in Modules, then builds an obstacle with MakeObstacle and calls CallStart, which decides from
// that state whether it goes live; engine frames do the rest. The runner stands at the origin
// unless a test moves it, so an obstacle's local z is its distance ahead, and its ends lie half a
// length either side.
class BarrierControllerTest : public ObjectsTest {};

// Asks for both flags, since an object can stay active while its barrier takes no part in the
// game, as after ResetBarrier.
bool Live(BarrierController* b) { return b->gameObject()->activeSelf() && b->startNow; }

struct PassCase {
  const char* name;
  StatusGame status;
  bool useBonus;
  float z;
  float speedMove;
  bool shown;
};

TEST_F(BarrierControllerTest, PassFollowsTheGameStateAndTheClearZone) {
  // The distances lie on both sides of the clear zone: 60 and 80 around the 70 of a standing
  // obstacle, 110 and 125 around the 120 of one moving at -0.5. The rows at 500 show that pause,
  // over and stop hide an obstacle however far away it is.
  const PassCase cases[] = {
      {"play has no clear zone", StatusGame::play, false, 20, 0, true},
      {"menu inside the zone", StatusGame::menu, false, 60, 0, false},
      {"menu beyond the zone", StatusGame::menu, false, 80, 0, true},
      {"intro inside the zone", StatusGame::start, false, 60, 0, false},
      {"after a flight, beyond", StatusGame::flyScene, false, 80, 0, true},
      {"bonus effect off the road", StatusGame::bonusEffect, false, 60, 0, false},
      {"bonus effect on the road", StatusGame::bonusEffect, true, 60, 0, true},
      {"a mover needs 120 at half speed", StatusGame::menu, false, 110, -0.5f, false},
      {"a mover beyond its zone", StatusGame::menu, false, 125, -0.5f, true},
      {"pause", StatusGame::pause, false, 500, 0, false},
      {"over", StatusGame::over, false, 500, 0, false},
      {"stop", StatusGame::stop, false, 500, 0, false},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The pass reads this state, so it must be set before CallStart. Both values are written for
    // each row because nothing resets Modules between rows.
    Modules::statusGame = c.status;
    Modules::useBonus = c.useBonus;
    BarrierController* b = MakeObstacle(c.z, 1);
    b->speedMove = c.speedMove;
    b->CallStart();
    EXPECT_EQ(Live(b), c.shown);
    // Live is also false when only startNow is off, so this makes sure that a refused obstacle is
    // really inactive.
    EXPECT_EQ(b->gameObject()->activeSelf(), c.shown);
  }
}

TEST_F(BarrierControllerTest, ClearZoneGrowsWithTheOwnSpeed) {
  BarrierController* standing = MakeObstacle(0);
  BarrierController* mover = MakeObstacle(0);
  mover->speedMove = -0.5f;
  // Half a unit of speed adds 50 to the zone, whichever way the obstacle stands; a moving one
  // needs the extra room because it closes in by itself.
  EXPECT_FLOAT_EQ(standing->ClearZone(), 70);
  EXPECT_FLOAT_EQ(mover->ClearZone(), 120);
}

TEST_F(BarrierControllerTest, TutorialDeliveryAndShortObstaclesUnderFlightsAreHidden) {
  Modules::statusGame = StatusGame::play;
  struct Case {
    const char* name;
    // Run after the loop has cleared the flags, so that each row has just one condition in force.
    void (*set)();
    // Lengths 3 and 2 are hidden under their flights while 3.5 stays under its own. The tutorial
    // and delivery rows use 10 to show that length does not save an obstacle there.
    float length;
    bool shown;
  } cases[] = {
      {"tutorial", [] { Modules::gameGuide = "YES"; }, 10, false},
      {"delivery bag", [] { Modules::useTakeBag = true; }, 10, false},
      {"jetpack, short", [] { Modules::useRocket = true; }, 3, false},
      {"hoverbike, short", [] { Modules::useCable = true; }, 2, false},
      {"jet ball, long", [] { Modules::useJetBall = true; }, 3.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Modules::gameGuide = "NO";
    // Without this the delivery flag of the second row would still hide the long obstacle that the
    // last row expects to see.
    Modules::useTakeBag = Modules::useRocket = Modules::useCable = Modules::useJetBall = false;
    c.set();
    BarrierController* b = MakeObstacle(30, c.length);
    b->CallStart();
    EXPECT_EQ(Live(b), c.shown);
  }
}

TEST_F(BarrierControllerTest, ShowChanceTakesTheObstacleOrItsReplacements) {
  Modules::statusGame = StatusGame::play;
  // At 0 and 100 the roll leaves no room for chance, so all 20 passes must agree.
  for (int percent : {0, 100}) {
    SCOPED_TRACE(percent);
    for (int pass = 0; pass < 20; ++pass) {
      BarrierController* b = MakeObstacle(30);
      b->percentShow = percent;
      SceneObject* other = scene().CreateObject("Other", &chunk_->transform());
      SceneObject* more = scene().CreateObject("More", &chunk_->transform());
      // Both start inactive, so if one is active afterwards the pass must have switched it on.
      other->SetActive(false);
      more->SetActive(false);
      // A group of pickups as companion: its children are restarted as pickups.
      SceneObject* coin = scene().CreateObject("Coin", &more->transform());
      auto* item = coin->AddComponent<ItemInformation>();
      coin->SetActive(false);
      b->objectOther = {other};
      b->objectMore = {more};
      b->CallStart();
      EXPECT_EQ(Live(b), percent == 100);
      EXPECT_EQ(more->activeSelf(), percent == 100);
      // activeSelf is the coin's own flag and ignores its parent, so showing the group alone would
      // not make this true.
      EXPECT_EQ(coin->activeSelf(), percent == 100);
      EXPECT_EQ(other->activeSelf(), percent == 0);
      (void)item;
    }
  }
}

TEST_F(BarrierControllerTest, MovingObstacleComesTowardsTheRunnerOnlyWithinRange) {
  Modules::statusGame = StatusGame::play;
  Modules::speedGameNow = 1.2f;
  // With length 20 the near ends stand at 90 and 190, and the range in which an obstacle starts to
  // move ends somewhere between.
  BarrierController* near = MakeObstacle(100, 20, 0, "GroundTrain");
  BarrierController* far = MakeObstacle(200, 20, 5, "GroundTrain");
  for (BarrierController* b : {near, far}) {
    b->speedMove = -0.5f;
    b->CallStart();
  }
  // One frame is worth 1/60 x 0.5 x 1.2 x 50 = 0.5, so the near train goes from 100 to 99.5; the
  // negative speedMove brings it closer.
  RunFrames(1);
  // frame time x speedMove x speedGameNow x 50
  EXPECT_NEAR(near->transform()->localPosition().z, 100 - (1.0f / 60.0f) * 0.5f * 1.2f * 50, 1e-4);
  EXPECT_FLOAT_EQ(far->transform()->localPosition().z, 200);
  // Once the game is over the train must stay at 99.5; another step would take it to 99.
  Modules::statusGame = StatusGame::over;
  RunFrames(1);
  EXPECT_NEAR(near->transform()->localPosition().z, 100 - (1.0f / 60.0f) * 0.5f * 1.2f * 50, 1e-4);
}

TEST_F(BarrierControllerTest, PassedObstacleIsCountedOnceByItsTagAndHidden) {
  struct Case {
    const char* tag;
    int page;
    // Index in countVar of the task that the page counts: page 1 feeds 14, page 6 feeds 63.
    int task;
    bool counts;
  } cases[] = {
      {"Barrier", 1, 14, true},     {"Barrier", 6, 63, true},     {"Barrier", 14, 149, true},
      {"GroundTrain", 11, 115, true}, {"MonoTrain", 11, 115, true}, {"Untagged", 1, 14, false},
  };
  Modules::statusGame = StatusGame::play;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.task));
    // The reset clears the counts of the row before and must come before the page is set, as it
    // puts all of TaskData back to its initial values.
    TaskData::ResetToInitialValues();
    TaskData::pageTask = c.page;
    // Length 2, hidden 10 behind plus 3 more: passed once its near end is at -15.
    BarrierController* b = MakeObstacle(-13.9f, 2, 0, c.tag);
    // The near end is 1 in front of the centre. At -13.9 it is at -14.9, just short of -15; at
    // -14.1 it is at -15.1 and the obstacle has passed.
    b->farMoreHide = 3;
    b->CallStart();
    RunFrames(1);
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "not yet passed";
    b->transform()->SetLocalPosition({0, 0, -14.1f});
    // Three frames, so that counting in each frame would give 3 instead of 1.
    RunFrames(3);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(TaskData::countVar[static_cast<size_t>(c.task)], c.counts ? 1 : 0);
  }
}

TEST_F(BarrierControllerTest, ClearedObstacleIsNeitherMovedNorCounted) {
  Modules::statusGame = StatusGame::play;
  Modules::speedGameNow = 1;
  TaskData::pageTask = 1;
  BarrierController* b = MakeObstacle(-20, 2);
  b->speedMove = -1;
  b->CallStart();
  // Has to follow CallStart, which would set the obstacle going again. Left live, it would move by
  // 1/60 x 1 x 1 x 50, about 0.83, in each of the two frames.
  b->ResetBarrier();
  RunFrames(2);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(b->transform()->localPosition().z, -20);
  EXPECT_FLOAT_EQ(TaskData::countVar[14], 0);
}

TEST_F(BarrierControllerTest, WarningIsDecidedOnceWhenTheObstacleComesWithinItsDistance) {
  Modules::statusGame = StatusGame::play;
  auto makeTrain = [&](float x) {
    BarrierController* b = MakeObstacle(60, 20, x, "GroundTrain");
    SceneObject* lights = scene().CreateObject("Lights", &b->transform()->gameObject()->transform());
    // Switched on first, so that the check after the pass proves that CallStart turned the lights
    // off.
    lights->SetActive(true);
    b->listLights = lights;
    b->CallStart();
    EXPECT_FALSE(lights->activeSelf()) << "a pass switches the lights off";
    return b;
  };
  BarrierController* otherLane = makeTrain(5);
  BarrierController* ownLane = makeTrain(0);
  RunFrames(1);
  EXPECT_FALSE(ownLane->statusPlay) << "near end at 50 is beyond 40";

  // The near end is now at 49 - 10 = 39, inside the warning distance of 40.
  otherLane->transform()->SetLocalPosition({5, 0, 49});
  ownLane->transform()->SetLocalPosition({0, 0, 49});
  RunFrames(1);
  // statusPlay records that the decision was taken, not that the lights are on; it is also set for
  // a train that stays silent.
  EXPECT_TRUE(otherLane->statusPlay);
  EXPECT_FALSE(otherLane->listLights->activeSelf()) << "the runner is a lane away";
  EXPECT_TRUE(ownLane->listLights->activeSelf());

  // The runner moves into the silent train's lane: the warning stays decided.
  runner_->transform().SetPosition({5, 0, 0});
  RunFrames(2);
  EXPECT_FALSE(otherLane->listLights->activeSelf());

  // A warning chance of 0 keeps a train silent even in the runner's lane.
  BarrierController* silent = makeTrain(5);
  // The chance can still be changed after the pass, because it is used only in the frame that
  // finds the train within its distance.
  silent->percentPlay = 0;
  silent->transform()->SetLocalPosition({5, 0, 45});
  RunFrames(1);
  EXPECT_TRUE(silent->statusPlay);
  EXPECT_FALSE(silent->listLights->activeSelf());
}

TEST_F(BarrierControllerTest, AfterTheCrashObstaclesBehindTheRunnerInItsLaneHide) {
  Modules::statusGame = StatusGame::play;
  // Half a unit to the side still counts as the runner's lane, 5 units do not. The first two have
  // their far ends at -4, behind the runner; the third reaches to 0.5 ahead.
  BarrierController* behindSameLane = MakeObstacle(-5, 2, 0.5f);
  BarrierController* behindOtherLane = MakeObstacle(-5, 2, 5);
  BarrierController* reachingPast = MakeObstacle(-0.5f, 2, 0);
  for (BarrierController* b : {behindSameLane, behindOtherLane, reachingPast}) b->CallStart();
  // Set only after the passes, since CallStart would hide all three in a game that is over.
  Modules::statusGame = StatusGame::over;
  RunFrames(1);
  EXPECT_FALSE(behindSameLane->gameObject()->activeSelf());
  EXPECT_TRUE(behindOtherLane->gameObject()->activeSelf());
  EXPECT_TRUE(reachingPast->gameObject()->activeSelf()) << "its far end is still ahead of the runner";
}

TEST_F(BarrierControllerTest, LiveTrainPaintsItsCarriagesWithOneLivery) {
  Modules::statusGame = StatusGame::play;
  auto red = std::make_shared<mz::Material>(mz::Shader::kLit, mz::Color::Hex(0xff0000));
  auto blue = std::make_shared<mz::Material>(mz::Shader::kLit, mz::Color::Hex(0x0000ff));
  Modules::listMaterTrain = {red, blue};
  BarrierController* b = MakeObstacle(100, 24, 0, "GroundTrain");
  std::vector<mz::MeshRenderer*> cars;
  for (int i = 0; i < 2; ++i) {
    SceneObject* car = scene().CreateObject("Car", &b->gameObject()->transform());
    auto* r = car->AddComponent<mz::MeshRenderer>();
    // Each carriage gets three materials of its own, so any slot the pass paints can be told from
    // the rest.
    r->SetSharedMaterials({std::make_shared<mz::Material>(), std::make_shared<mz::Material>(), std::make_shared<mz::Material>()});
    cars.push_back(r);
    b->listMaterials.emplace_back(car);
  }
  // Each pass may choose again, so either livery is accepted. If the two carriages drew separately
  // with even odds, they would agree in all 8 passes only once in 256 runs.
  for (int pass = 0; pass < 8; ++pass) {
    b->CallStart();
    const auto& livery = cars[0]->sharedMaterial(1);
    EXPECT_TRUE(livery == red || livery == blue);
    EXPECT_EQ(cars[1]->sharedMaterial(1), livery) << "one train, one livery";
    EXPECT_NE(cars[0]->sharedMaterial(0), livery) << "only the second part is painted";
  }
}

}  // namespace
}  // namespace objectstest
