// A chunk's own objects: which are shown and hidden on every pass, and how a pass brings them back,
// at once or spread over the frames after the chunk was laid.
#include <gtest/gtest.h>

#include "game/objects/barrier_controller.h"
#include "game/objects/item_information.h"
#include "tests/game/track/track_fixture.h"

namespace tracktest {
namespace {

// Every restart, in order, by object name and kind.
std::vector<std::string> gRestarts;

// This CallStart replaces the base one, so a restart of this obstacle leaves only a line in
// gRestarts. The prefix "barrier " or "item " tells which component was restarted when one object
// carries both.
class LoggingBarrier : public BarrierController {
  MZ_COMPONENT(LoggingBarrier)
 public:
  void CallStart() override { gRestarts.push_back("barrier " + gameObject()->name()); }
};

class LoggingItem : public ItemInformation {
  MZ_COMPONENT(LoggingItem)
 public:
  void CallStart() override { gRestarts.push_back("item " + gameObject()->name()); }
};

/// A small chunk with every kind of holder:
///   Displays: Sign (obstacle), Coin (pickup)    Insteads: Spare
///   Coins: Row/A, Row/B (pickups)               CoinsAlt: Alt/C (pickup)
///   Extra (listObjectChilds): Train (obstacle and pickup); Group (a plain group of X and Y)
class ChunkFixture : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    // The log is a global that outlives a test, so each test has to begin with it empty or the
    // restarts of the previous one would be counted too.
    gRestarts.clear();
    root_ = scene().CreateObject("Chunk");
    info_ = root_->AddComponent<TerrainInformation>();
    // The z given here is the object's mark: the leaves get 1 to 9, one value each, so an origin
    // point can be traced back to one object. Holders stand at 0 and add nothing to it.
    auto make = [&](const char* name, mz::SceneObject* parent, float z) {
      mz::SceneObject* o = scene().CreateObject(name, &parent->transform());
      o->transform().SetLocalPosition({0, 0, z});
      return o;
    };
    mz::SceneObject* displays = make("Displays", root_, 0);
    make("Sign", displays, 1)->AddComponent<LoggingBarrier>();
    make("Coin", displays, 2)->AddComponent<LoggingItem>();
    mz::SceneObject* insteads = make("Insteads", root_, 0);
    make("Spare", insteads, 3);
    mz::SceneObject* coins = make("Coins", root_, 0);
    mz::SceneObject* row = make("Row", coins, 0);
    make("A", row, 4)->AddComponent<LoggingItem>();
    make("B", row, 5)->AddComponent<LoggingItem>();
    mz::SceneObject* alt = make("Alt", make("CoinsAlt", root_, 0), 0);
    make("C", alt, 6)->AddComponent<LoggingItem>();
    // Train has both component kinds on one object. It is there to show that such an object is
    // collected once and restarted once, not once for each component.
    mz::SceneObject* train = make("Train", root_, 7);
    train->AddComponent<LoggingBarrier>();
    train->AddComponent<LoggingItem>();
    mz::SceneObject* group = make("Group", root_, 0);
    make("X", group, 8)->AddComponent<LoggingItem>();
    make("Y", group, 9)->AddComponent<LoggingItem>();
    info_->containDisplays = displays;
    info_->containInsteads = insteads;
    info_->coinDisplays = coins;
    info_->coinInsteads = root_->GetChild("CoinsAlt");
    info_->listObjectChilds = {train, group};
    // GetStart fills the display and alternate lists and their origin points from the holders, so
    // it must come after the five assignments above and after the leaves have their positions.
    info_->GetStart();
  }

  std::vector<std::string> Names(const std::vector<mz::Ref<mz::SceneObject>>& list) {
    std::vector<std::string> out;
    for (auto& o : list) out.push_back(o->name());
    return out;
  }

  /// Moves every collected object away and flips its visibility, as a pass of the runner does.
  void MessUp() {
    // The point (3, 3, 3) is nobody's origin, and the visibility set here is the opposite of the
    // right one for each list. Restored() is therefore false for all collected objects until a
    // restart reaches them, which lets a test see exactly how far a spread reset has come.
    for (auto& o : info_->listDisplays) {
      o->transform().SetLocalPosition({3, 3, 3});
      o->SetActive(false);
    }
    for (auto& o : info_->listInsteads) {
      o->transform().SetLocalPosition({3, 3, 3});
      o->SetActive(true);
    }
  }

  // Index i must be the object's place in its own list, because the origin points lie in a
  // parallel list in the same order. A display counts as restored when it is shown, an alternate
  // when it is hidden, both at their origin.
  bool Restored(const mz::Ref<mz::SceneObject>& o, size_t i, bool display) {
    auto& points = display ? info_->listOriginPointDisplays : info_->listOriginPointInsteads;
    return o->activeSelf() == display && o->transform().localPosition() == points[i];
  }

  mz::SceneObject* root_ = nullptr;
  TerrainInformation* info_ = nullptr;
};

TEST_F(ChunkFixture, CollectsDisplaysAndAlternatesInOrder) {
  // The order is Displays, then the coins inside each row, then listObjectChilds. Row and Group
  // are not listed themselves, their children are, while Train, which has components of its own,
  // is listed as one object.
  EXPECT_EQ(Names(info_->listDisplays), (std::vector<std::string>{"Sign", "Coin", "A", "B", "Train", "X", "Y"}));
  EXPECT_EQ(Names(info_->listInsteads), (std::vector<std::string>{"Spare", "C"}));
  // Index 2 is A, laid at z = 4, and alternate 1 is C at z = 6. The points are local ones, taken
  // before anything moved.
  EXPECT_EQ(info_->listOriginPointDisplays[2], (mz::Vector3{0, 0, 4}));
  EXPECT_EQ(info_->listOriginPointInsteads[1], (mz::Vector3{0, 0, 6}));
}

TEST_F(ChunkFixture, RestartAtOnceBringsEveryObjectBackAndRestartsEachDisplayOnce) {
  MessUp();
  info_->Restart(false);
  for (size_t i = 0; i < info_->listDisplays.size(); ++i) EXPECT_TRUE(Restored(info_->listDisplays[i], i, true)) << i;
  for (size_t i = 0; i < info_->listInsteads.size(); ++i) EXPECT_TRUE(Restored(info_->listInsteads[i], i, false)) << i;
  // The train carries both kinds and is restarted as an obstacle only.
  EXPECT_EQ(gRestarts, (std::vector<std::string>{"barrier Sign", "item Coin", "item A", "item B", "barrier Train",
                                                 "item X", "item Y"}));
  EXPECT_FALSE(info_->startReset);
}

TEST_F(ChunkFixture, SpreadResetTakesTwoStepsAFrameAlternatesFirst) {
  RunFrames(1);
  MessUp();
  info_->Restart(true);
  const size_t n = info_->listInsteads.size(), d = info_->listDisplays.size();
  // Adding 1 before halving rounds an odd step count up. Here n = 2 and d = 7, so 11 steps need
  // (11 + 1) / 2 = 6 frames, the last of which has one step to spare.
  const int frames = static_cast<int>((n + d + 2 + 1) / 2);  // n + d + 2 steps, two a frame
  for (int f = 1; f <= frames; ++f) {
    RunFrames(1);
    const size_t steps = static_cast<size_t>(2 * f);
    // After s steps: min(s, n) alternates, then (the switch used one step) s - n - 1 displays.
    const size_t insteadsDone = std::min(steps, n);
    // The test against n + 1 comes first because these are unsigned: after frame 1, 2 - 2 - 1
    // would wrap round to a huge number. After frame 2 it gives 4 - 3 = 1 display, after frame 5
    // all 7.
    const size_t displaysDone = steps > n + 1 ? std::min(steps - n - 1, d) : 0;
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(Restored(info_->listInsteads[i], i, false), i < insteadsDone) << f << " " << i;
    for (size_t i = 0; i < d; ++i) EXPECT_EQ(Restored(info_->listDisplays[i], i, true), i < displaysDone) << f << " " << i;
    // All displays are back after frame 5, yet 10 steps are fewer than 11, so the reset still
    // counts as running. It ends in frame 6, since the closing step is counted as well.
    EXPECT_EQ(info_->startReset, steps < n + d + 2) << "frame " << f;
  }
  EXPECT_EQ(gRestarts.size(), d);
}

TEST_F(ChunkFixture, SpreadResetWaitsWhileTheChunkIsHidden) {
  RunFrames(1);
  MessUp();
  info_->Restart(true);
  RunFrames(1);
  root_->SetActive(false);
  RunFrames(5);
  // One visible frame took two steps, and the five hidden frames added none. The 9 steps left of
  // 11 then fit in the 5 frames after the chunk is shown again.
  EXPECT_EQ(info_->runReset, 2);
  root_->SetActive(true);
  RunFrames(5);
  EXPECT_FALSE(info_->startReset);
  EXPECT_EQ(gRestarts.size(), info_->listDisplays.size());
}

TEST_F(ChunkFixture, DecorationFollowsTheEffectsLevelAndTheCrossroadsFacesForward) {
  mz::SceneObject* twoSide = scene().CreateObject("TwoSide", &root_->transform());
  mz::SceneObject* water = scene().CreateObject("Water", &root_->transform());
  mz::SceneObject* turn = scene().CreateObject("Turn", &root_->transform());
  info_->objectTwoSide = twoSide;
  info_->objectWater = water;
  info_->objectRotate = turn;
  struct Case {
    int level;
    bool twoSide, water;
  };
  // Water goes at level 1 and the two-sided decoration only at level 2, so a higher level shows
  // less.
  for (Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, false}}) {
    Modules::reducedEffect = c.level;
    // The turn is set askew before each restart, so that the identity found below must come from
    // this restart and not from the one before.
    turn->transform().SetLocalEulerAngles({0, 270, 0});
    info_->Restart(false);
    EXPECT_EQ(twoSide->activeSelf(), c.twoSide) << c.level;
    EXPECT_EQ(water->activeSelf(), c.water) << c.level;
    EXPECT_EQ(turn->transform().localRotation(), mz::Quaternion::identity());
  }
}

using RealChunk = TrackTest;

TEST_F(RealChunk, EveryCoinTakenOnTheLastPassShowsAgainAfterASpreadReset) {
  CreatePoolTerrains* pool = BuildPools({{"U05", "U01", "U02", "U03", "U04", "U00"}});
  TerrainInformation* chunk = pool->listUseTerrain[0].listTerrain[0].Get();
  ASSERT_TRUE(chunk);
  chunk->gameObject()->SetActive(true);
  std::vector<ItemInformation*> coins;
  chunk->coinDisplays->GetComponentsInChildren(coins, true);
  ASSERT_GT(coins.size(), 10u);
  for (auto* c : coins) c->gameObject()->SetActive(false);  // all taken
  // A pass during a run, ahead of the runner (outside a run, or in the tutorial, coins near the runner
  // stay hidden; in a run, coins behind it are passed and go).
  Modules::statusGame = StatusGame::play;
  chunk->transform()->SetPosition({0, 0, 100});
  Modules::gameGuide = "NO";
  chunk->Restart(true);
  const int frames = static_cast<int>(chunk->listInsteads.size() + chunk->listDisplays.size() + 3) / 2;
  RunFrames(frames);
  EXPECT_FALSE(chunk->startReset);
  for (auto* c : coins) EXPECT_TRUE(c->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tracktest
