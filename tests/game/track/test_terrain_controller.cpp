// Laying chunks: the resume point, the end of a scene, substitutes and their skipped window, the
// replay of a saved code list, the tutorial loop, the water fog, recycling, and the resume query.
#include <gtest/gtest.h>

#include <set>

#include "game/track/modules_track.h"
#include "tests/game/track/track_fixture.h"

namespace tracktest {
namespace {

class Streaming : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    Modules::gameGuide = "NO";
  }

  /// Index in the scene's pool of every laid chunk.
  std::vector<int> LaidIndexes(const TerrainController& t, int scene = 0) {
    std::vector<int> out;
    const auto& pool = poolLoader_->listUseTerrain[static_cast<size_t>(scene)].listTerrain;
    for (const auto& c : t.listShowTerrain)
      for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i].Get() == c.Get()) out.push_back(static_cast<int>(i));
    return out;
  }

  void ExpectAbutting(const TerrainController& t) {
    for (size_t i = 1; i < t.listShowTerrain.size(); ++i) {
      const auto& a = t.listShowTerrain[i - 1];
      const auto& b = t.listShowTerrain[i];
      EXPECT_NEAR(ChunkZ(b) - ChunkZ(a), 0.5f * (a->lengthTerrain + b->lengthTerrain), 1e-3f) << i;
    }
  }

  TerrainController* Track(const std::vector<std::vector<std::string>>& scenes, std::vector<int> normal = {0},
                           std::vector<int> bonus = {}, std::vector<int> temple = {}) {
    poolLoader_ = BuildPools(scenes);
    return MakeTrack(std::move(normal), std::move(bonus), std::move(temple));
  }

  CreatePoolTerrains* poolLoader_ = nullptr;
};

TEST_F(Streaming, ResetLaysAbuttingChunksFromTheResumePoint) {
  TerrainController* t = Track({{"U00", "U01", "U02", "U03", "U04", "U13", "U08"}});
  Modules::indexTypeTerrain = 0;
  Modules::indexRunTerrain = 2;
  Modules::pointRunTerrain = -10;
  t->ResetTerrain();
  EXPECT_EQ(LaidCodes(*t), (std::vector<std::string>{"U02", "U03", "U04", "U13"}));
  EXPECT_FLOAT_EQ(ChunkZ(t->listShowTerrain[0]), -10);
  ExpectAbutting(*t);
  EXPECT_EQ(t->runCodeTerrain, 6);
  EXPECT_TRUE(t->IsInvoking(&TerrainController::UpdateSpeedMap));
  for (const auto& c : t->listShowTerrain) EXPECT_TRUE(c->gameObject()->activeSelf());
}

TEST_F(Streaming, SavedPointOfAnotherSceneKindStartsANormalScene) {
  TerrainController* t = Track({{"B00", "B01", "B02", "B03", "B04", "B05"}, {"U00", "U01", "U02", "U03", "U04"}}, {1}, {0});
  Modules::indexTypeTerrain = 0;  // a bonus road: never a place for the menu
  Modules::indexRunTerrain = -3;
  t->ResetTerrain();
  EXPECT_EQ(t->indexScenesNow, 1);
  EXPECT_EQ(LaidCodes(*t), (std::vector<std::string>{"U00", "U01", "U02", "U03"}));
}

TEST_F(Streaming, EndOfANormalSceneWrapsAndABonusOrTempleRunStops) {
  struct Case {
    bool bonus, temple;
    std::vector<std::string> laidAfter;
  };
  const Case cases[] = {
      {false, false, {"U03", "U04", "U00", "U01", "U02"}},
      {true, false, {"U03", "U04"}},
      {false, true, {"U03", "U04"}},
  };
  TerrainController* t = Track({{"U00", "U01", "U02", "U03", "U04"}});
  for (const Case& c : cases) {
    Modules::useBonus = false;
    Modules::useTemple = false;
    Modules::indexRunTerrain = 3;
    Modules::pointRunTerrain = 0;
    t->maxShowTerrainFront = 2;
    t->originMaxShowFront = 2;
    t->ResetTerrain();
    Modules::useBonus = c.bonus;
    Modules::useTemple = c.temple;
    for (int i = 0; i < 3; ++i) t->AddNewTerrain(false);
    EXPECT_EQ(LaidCodes(*t), c.laidAfter) << c.bonus << c.temple;
  }
}

TEST_F(Streaming, SubstituteWhoseOnlyInstanceIsShownLeavesTheDefault) {
  // U05 may be replaced by U20; with percentRan 100 it always tries.
  TerrainController* t = Track({{"U20", "U00", "U05", "U01", "U02", "U03", "U04"}});
  TerrainInformation* u05 = poolLoader_->listUseTerrain[0].listTerrain[2].Get();
  ASSERT_EQ(u05->listTerrainRan, (std::vector<std::string>{"U20"}));
  u05->percentRan = 100;

  Modules::indexRunTerrain = 0;  // U20 itself is laid first, so it is shown when U05 comes up
  t->ResetTerrain();
  EXPECT_EQ(LaidCodes(*t), (std::vector<std::string>{"U20", "U00", "U05", "U01"}));

  Modules::indexRunTerrain = 1;  // now U20 sleeps in the pool, before the window: it is taken
  t->ResetTerrain();
  EXPECT_EQ(LaidCodes(*t), (std::vector<std::string>{"U00", "U20", "U01", "U02"}));
  EXPECT_EQ(LaidIndexes(*t), (std::vector<int>{1, 0, 3, 4}));
}

TEST_F(Streaming, SubstituteInTheWindowAboutToBeLaidIsNotTaken) {
  TerrainController* t = Track({{"U00", "U05", "U01", "U20", "U02", "U03", "U04"}});
  poolLoader_->listUseTerrain[0].listTerrain[1]->percentRan = 100;
  Modules::indexRunTerrain = 1;  // window: pool 1..4, which holds U20's only instance
  t->ResetTerrain();
  EXPECT_EQ(LaidCodes(*t), (std::vector<std::string>{"U05", "U01", "U20", "U02"}));
}

TEST_F(Streaming, SavedListReplaysItsChunksThenIsUsedUp) {
  // Substitutes: U05 -> U20, U13 -> U22, U03 -> U27; the window of four keeps indexes 0..3.
  TerrainController* t = Track({{"U05", "U13", "U03", "U00", "U01", "U20", "U22", "U27"}});
  Modules::indexRunTerrain = 0;
  Modules::listCodeTerrain = "U20;U13;U27";  // U13 is no substitute of U13: its turn is still used
  t->ResetTerrain();
  EXPECT_EQ(LaidCodes(*t), (std::vector<std::string>{"U20", "U13", "U27", "U00"}));
  EXPECT_EQ(t->listCodeTerrain, "");

  // What the resume query saves replays the same chunks, substitutes included.
  Modules::TerrainResumePoint p = t->GetPointRunTerrain();
  EXPECT_EQ(p.listCodeTerrain, "U20;U13;U27;U00");
  Modules::listCodeTerrain = p.listCodeTerrain;
  Modules::indexRunTerrain = static_cast<int>(p.indexRun);
  Modules::pointRunTerrain = p.pointRun;
  t->ResetTerrain();
  EXPECT_EQ(LaidCodes(*t), (std::vector<std::string>{"U20", "U13", "U27", "U00"}));
}

TEST_F(Streaming, TutorialLoopsOverTheFirstChunksAndScoresNothing) {
  TerrainController* t = Track({{"U00", "U01", "U02", "U03", "U04", "U05", "U06"}});
  Modules::gameGuide = "YES";
  Modules::indexRunTerrain = 0;
  t->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1.5f;
  std::set<int> seen;
  for (int f = 0; f < 1200; ++f) {
    RunFrames(1);
    for (int i : LaidIndexes(*t)) seen.insert(i);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(Modules::scorePlayer, 0);
  ExpectAbutting(*t);
}

TEST_F(Streaming, RunningRecyclesOneChunkAFrameAndKeepsTheTrackWhole) {
  TerrainController* t = Track({{"U00", "U01", "U02", "U03", "U04", "U05", "U06"}});
  Modules::indexRunTerrain = 0;
  t->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  t->numEditSpeed = 4000;  // 100 units a frame: more than any chunk is long
  for (int f = 0; f < 20; ++f) {
    const TerrainInformation* second = t->listShowTerrain[1].Get();
    RunFrames(1, 1.0f / 30.0f);
    ASSERT_EQ(t->listShowTerrain.size(), 4u);
    EXPECT_EQ(t->listShowTerrain[0].Get(), second) << "exactly one chunk goes per frame, however far the track moved";
    ExpectAbutting(*t);
  }
}

TEST_F(Streaming, WaterFogPlaneFollowsWaterChunksAndLingersForOne) {
  // U16 and U17 are canals that want the fog plane.
  TerrainController* t = Track({{"U00", "U16", "U17", "U01", "U02", "U03", "U04"}});
  mz::SceneObject* fog = scene().CreateObject("FakeFogWater");
  fog->transform().SetPosition({0, -9, 40});
  fog->SetActive(false);
  t->fakeFogWater = fog;
  Modules::reducedEffect = 0;
  t->maxShowTerrainFront = t->originMaxShowFront = 1;
  Modules::indexRunTerrain = 0;
  t->ResetTerrain();
  const bool expected[] = {true, true, true, false};  // after laying U16, U17, U01, U02
  for (bool shown : expected) {
    t->AddNewTerrain(false);
    EXPECT_EQ(fog->activeSelf(), shown) << LaidCodes(*t).back();
  }
  EXPECT_EQ(fog->transform().position(), (mz::Vector3{0, -2.5f, 40}));

  Modules::reducedEffect = 1;
  t->ResetTerrain();
  t->AddNewTerrain(false);
  EXPECT_FALSE(fog->activeSelf());
  EXPECT_TRUE(Modules::waterTerrain) << "the last chunk laid is a canal";
}

class ResumePoint : public Streaming {};

TEST_F(ResumePoint, MenuChunkUnderTheRunnerKeepsItsPlaceAndCodes) {
  TerrainController* t = Track({{"U00", "U01", "U02", "U03", "U04", "U05"}});
  Modules::indexRunTerrain = 1;
  Modules::pointRunTerrain = -7;
  t->ResetTerrain();
  float ground = 0;
  TerrainController::getGroundNear = [&] { return ground; };
  ground = 1.5f;
  Modules::TerrainResumePoint p = t->GetPointRunTerrain();
  TerrainController::getGroundNear = nullptr;
  EXPECT_EQ(p.indexType, 0);
  EXPECT_EQ(p.indexRun, 1);
  EXPECT_FLOAT_EQ(p.pointRun, -7);
  EXPECT_FLOAT_EQ(p.pointHero, 1.5f);
  EXPECT_EQ(p.listCodeTerrain, "U01;U02;U03;U04");

  // Through the game state's routine, which saves it.
  Modules::indexRunTerrain = 0;
  Modules::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexRunTerrain, 1);
  EXPECT_EQ(Modules::listCodeTerrain, "U01;U02;U03;U04");
}

TEST_F(ResumePoint, ChunkThatCannotLieUnderTheMenuGoesBackToAnEarlierOne) {
  // U10 is a tunnel and U12 a crossroads: neither may lie under the menu.
  TerrainController* t = Track({{"U00", "U01", "U10", "U12", "U02", "U03", "U04"}});
  Modules::indexRunTerrain = 2;
  t->ResetTerrain();
  Modules::TerrainResumePoint p = t->GetPointRunTerrain();
  EXPECT_EQ(p.indexRun, 1);
  EXPECT_EQ(p.pointRun, 0);
  EXPECT_EQ(p.pointHero, 0);
  EXPECT_EQ(p.listCodeTerrain, "");
}

TEST_F(ResumePoint, NextChunkCloseAndNotForTheMenuPutsTheFirstAtTheRunner) {
  TerrainController* t = Track({{"U00", "U01", "U10", "U02", "U03", "U04", "U05"}});
  Modules::indexRunTerrain = 1;
  Modules::pointRunTerrain = -20;  // U10 starts 5 ahead: nearer than 15 + half its length
  t->ResetTerrain();
  Modules::TerrainResumePoint p = t->GetPointRunTerrain();
  EXPECT_EQ(p.indexRun, 1);
  EXPECT_EQ(p.pointRun, 0);
  EXPECT_EQ(p.listCodeTerrain, "U01;U10;U02;U03");
}

TEST_F(ResumePoint, OutsideANormalSceneEverythingIsZero) {
  TerrainController* t = Track({{"U00", "U01", "U02", "U03", "U04"}, {"T00", "T01", "T02", "T03", "T04"}}, {0}, {}, {1});
  t->ResetTerrain();
  t->indexScenesNow = 1;
  t->listCodeTerrain = "kept";
  Modules::TerrainResumePoint p = t->GetPointRunTerrain();
  EXPECT_EQ(p.indexType, 0);
  EXPECT_EQ(p.indexRun, 0);
  EXPECT_EQ(p.pointRun, 0);
  EXPECT_EQ(t->listCodeTerrain, "kept");
}

}  // namespace
}  // namespace tracktest
