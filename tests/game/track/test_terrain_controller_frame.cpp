// The track's frame step and world speed: the ramp, the boosts and the cap, the score marks, the
// score shown, task reports and milestone texts, the crossroads turn, the knock-back at the end of
// a run and the bonus road's run-back.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/state/task_data.h"
#include "tests/game/track/track_fixture.h"

namespace tracktest {
namespace {

// Drives a TerrainController one frame at a time over a small set of chunks and checks what each
// step does to the state it shares through the Modules and TaskData statics. A test lays a track
// first, then sets speed, score or boosts, then advances frames and reads chunk positions, speeds
// and scores back. The order matters, because the frame step reads those statics afresh and some
// of them, such as the score, carry over from one frame to the next. Callbacks are replaced by
// lambdas that record what would have been shown.
class FrameStep : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    TaskData::ResetToInitialValues();
    Modules::gameGuide = "NO";
  }

  // The pools are built before the controller because ResetTerrain lays chunks taken from them.
  // The codes become scene 0, the only one the controller is given, so the chunks come from this
  // list.
  TerrainController* CityTrack(std::vector<std::string> codes = {"U00", "U01", "U02", "U03", "U04", "U05"}) {
    BuildPools({codes});
    TerrainController* t = MakeTrack({0});
    t->ResetTerrain();
    return t;
  }

  /// One frame of exactly `dt` during a run.
  void PlayFrame(float dt = 1.0f / 60.0f) {
    Modules::statusGame = StatusGame::play;
    RunFrames(1, dt);
  }
};

TEST_F(FrameStep, SpeedRampStepsPastTheCapOnceThenSettlesOnIt) {
  TerrainController* t = CityTrack();
  t->stepSpeedMove = 0.01f;
  Modules::statusGame = StatusGame::play;
  Modules::maxSpeedGame = 1.58f;
  Modules::speedGame = 1.58f;  // equal to the cap still takes a step
  // Drops the timer already pending, so that the IsInvoking check below can only be true if this
  // direct call armed a new one.
  t->CancelInvoke();
  t->UpdateSpeedMap();
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.59f);
  EXPECT_TRUE(t->IsInvoking(&TerrainController::UpdateSpeedMap));
  t->CancelInvoke();
  // The speed is now 1.59, above the cap of 1.58, so this call sets it back to the cap and arms no
  // timer. The previous call started at exactly 1.58, which is not above the cap, and so still
  // added 0.01.
  t->UpdateSpeedMap();
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.58f);
  EXPECT_FALSE(t->IsInvoking(&TerrainController::UpdateSpeedMap)) << "the ramp is over until the next reset";

  // Outside a run the ramp holds but keeps its timer.
  Modules::statusGame = StatusGame::menu;
  // Well below the cap, so only the status can be what holds the speed at 1.0.
  Modules::speedGame = 1.0f;
  t->UpdateSpeedMap();
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.0f);
  EXPECT_TRUE(t->IsInvoking(&TerrainController::UpdateSpeedMap));
}

TEST_F(FrameStep, SpeedRampRunsOnItsTimer) {
  TerrainController* t = CityTrack();
  Modules::speedGame = 0.75f;
  Modules::statusGame = StatusGame::play;
  // This is 183 frames, or 3.05 s: past the first step at 3 s and well short of a second one at 6
  // s.
  RunFrames(int(3.05f * 60));  // one step after timeChangeSpeed (3 s)
  EXPECT_FLOAT_EQ(Modules::speedGame, 0.75f + t->stepSpeedMove);
}

TEST_F(FrameStep, StumbleSlowsTheWorldUntilTheSlowDownIsRemovedAndARebirthClearsAnyMultiplier) {
  TerrainController::SlowDown(0.5f);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 0.5f);
  TerrainController::RemoveSlowDown();
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);

  Modules::speedAddMoreUse = 1.5f;  // an item's speed-up is no slow-down
  TerrainController::RemoveSlowDown();
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.5f);
  TerrainController::ClearSpeedMultiplier();
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);

  Modules::maxSpeedGame = 2;
  Modules::speedGame = 1.9f;
  // A multiplier of 0 makes the distance of a frame 0 whatever the base speed is, so a restart
  // that left it in place would leave the world standing still.
  TerrainController::SlowDown(0);
  TerrainController::ResetRunSpeed();
  EXPECT_FLOAT_EQ(Modules::maxSpeedGame, Modules::maxSpeedOrigin);
  EXPECT_FLOAT_EQ(Modules::speedGame, 0.75f);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
}

TEST_F(FrameStep, FrameSpeedAddsEveryBoostFromTheSameBaseAndCapsIt) {
  TerrainController* t = CityTrack();
  // Without this the ramp timer could change speedGame while the cases run.
  t->CancelInvoke();
  struct Case {
    const char* what;
    float base;
    bool skis;
    float shares;  // spread over the six boost fractions
    int runFront;
    float now;
  };
  const Case cases[] = {
      {"plain", 1.0f, false, 0, 1, 1.0f},
      {"skis", 1.0f, true, 0, 1, 1.18f},
      {"skis and boosts", 1.0f, true, 0.3f, 1, 1.48f},
      {"capped", 1.5f, true, 0, 1, 1.58f},
      {"reverse takes no boost and no cap", 2.0f, true, 0.6f, -1, 2.0f},
  };
  for (const Case& c : cases) {
    Modules::speedGame = c.base;
    Modules::useSkis = c.skis;
    // An even split makes the expected value depend on the sum: 0.3 gives 0.05 to each of the six,
    // and 1.0 + 0.18 for skis + 0.3 = 1.48. Multiplying the boosts one after another would give a
    // higher speed, 1.18 * 1.3 = 1.534 even with the shares taken together.
    for (float* share : {&Modules::speedPercentSkis, &Modules::speedPercentHero, &Modules::speedPercentJetpack,
                         &Modules::speedBoatUp, &Modules::speedSneakerJump, &Modules::speedBuleArrow})
      *share = c.shares / 6;
    t->runFront = c.runFront;
    PlayFrame();
    EXPECT_NEAR(Modules::speedGameNow, c.now, 1e-5f) << c.what;
  }
}

TEST_F(FrameStep, TrackMovesBySpeedAndScoresTheDistance) {
  TerrainController* t = CityTrack();
  Modules::speedGame = 1.0f;
  Modules::xPointPlayer = 3;
  Modules::speedAddMoreUse = 2.0f;
  t->pointBySpeed = 0.5f;
  const float z0 = ChunkZ(t->listShowTerrain[0]);
  PlayFrame(0.1f);
  // Comes to 8 units, which at 0.5 points a unit and a score multiplier of 3 makes 12 points. The
  // chunks move towards smaller z, and both task counters grow by the same 12.
  const float step = 40 * 1.0f * 2.0f * 0.1f;
  EXPECT_NEAR(ChunkZ(t->listShowTerrain[0]), z0 - step, 1e-4f);
  EXPECT_NEAR(Modules::scorePlayer, step * 0.5f * 3, 1e-4f);
  EXPECT_NEAR(TaskData::countScoreNoDiamond, step * 0.5f * 3, 1e-4f);
  EXPECT_NEAR(TaskData::countVar[1], step * 0.5f * 3, 1e-4f) << "the 1000-score task of the first page";
}

TEST_F(FrameStep, CapRisesAtEachScoreMarkOnceAFrame) {
  TerrainController* t = CityTrack();
  t->CancelInvoke();
  Modules::speedGame = 1.0f;
  Modules::maxSpeedGame = 1.58f;
  Modules::scorePlayer = 99999.9f;
  // At 1/60 s and speed 1 the track moves 0.667 units, worth 200000 points at a score multiplier
  // of 1, so the score lands near 300000 with two marks behind it.
  t->pointBySpeed = 300000;  // this frame passes 260000
  PlayFrame();
  EXPECT_GT(Modules::scorePlayer, 260000);
  EXPECT_EQ(t->indexMarkPoint, 1);
  EXPECT_FLOAT_EQ(Modules::maxSpeedGame, 1.58f * 1.1f);
  // Nothing is scored in the second frame, so the second rise comes from the mark that was already
  // passed. The cap goes 1.58, 1.738, then about 1.912.
  t->pointBySpeed = 0;
  PlayFrame();
  EXPECT_EQ(t->indexMarkPoint, 2);
  EXPECT_FLOAT_EQ(Modules::maxSpeedGame, 1.58f * 1.1f * 1.1f);

  // With skis at base 1.5 the frame moves at the raised cap.
  t->indexMarkPoint = 0;
  // A score exactly on the mark already counts as reaching it. As pointBySpeed is still 0 the
  // score stays here, so the second frame below meets no further mark and the cap remains 1.738.
  Modules::scorePlayer = 100000;
  Modules::maxSpeedGame = 1.58f;
  Modules::speedGame = 1.5f;
  Modules::useSkis = true;
  PlayFrame();
  EXPECT_FLOAT_EQ(Modules::maxSpeedGame, 1.738f);
  PlayFrame();
  EXPECT_FLOAT_EQ(Modules::speedGameNow, 1.738f);
}

TEST_F(FrameStep, ScoreIsShownOnceAFrameAfterItHasGrownButNotInTheTutorial) {
  CityTrack();
  std::vector<float> shown;
  // The hook is static and captures a local vector by reference, so it has to be cleared before
  // the test returns.
  TerrainController::showScore = [&] { shown.push_back(Modules::scorePlayer); };
  Modules::scorePlayer = 1234.4f;
  PlayFrame();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GT(shown[0], 1234.4f);
  EXPECT_FLOAT_EQ(shown[0], Modules::scorePlayer) << "shown with this frame's distance in it";
  Modules::speedGame = 0;
  PlayFrame();
  EXPECT_EQ(shown.size(), 2u) << "a frame that adds nothing still shows the score";
  Modules::gameGuide = "YES";
  PlayFrame();
  EXPECT_EQ(shown.size(), 2u);
  TerrainController::showScore = nullptr;
}

TEST_F(FrameStep, MilestoneTextsComeOneAFrameInOrder) {
  CityTrack();
  mz::SceneObject* parent = scene().CreateObject("ParentTextEffect");
  Modules::parentTextEffect = parent;
  // Stands for a text left from before, so the child count at the end also proves that texts the
  // test did not start are removed.
  scene().CreateObject("OldEffect", &parent->transform());
  auto effects = [&](const char* name) {
    Modules::ObjectList list;
    for (const char* lang : {"EN", "VI"}) {
      mz::SceneObject* e = scene().CreateObject(std::string(name) + lang);
      e->SetActive(false);
      list.emplace_back(e);
    }
    return list;
  };
  Modules::textGood = effects("Good");
  Modules::textAwesome = effects("Awesome");
  Modules::indexLanguage = 1;
  std::vector<std::string> played;
  TerrainController::playTextEffect = [&](mz::SceneObject* e, mz::SceneObject*) { played.push_back(e->name()); };
  // With no distance added the score stays at 800, and the second text can only come from the
  // first frame having left it for later. The two flags record which texts have been played.
  Modules::speedGame = 0;
  Modules::scorePlayer = 800;  // past Good and Awesome at once
  PlayFrame();
  EXPECT_EQ(played, (std::vector<std::string>{"GoodVI"}));
  EXPECT_TRUE(Modules::mesNormalTextGood);
  EXPECT_FALSE(Modules::mesNormalTextAwesome);
  PlayFrame();
  EXPECT_EQ(played, (std::vector<std::string>{"GoodVI", "AwesomeVI"}));
  RunFrames(1);
  ASSERT_EQ(parent->childCount(), 1) << "earlier texts are taken down";
  EXPECT_EQ(parent->GetChild(0)->name(), "AwesomeVI");
  EXPECT_TRUE(parent->GetChild(0)->activeSelf()) << "the copy of a sleeping template plays";
  TerrainController::playTextEffect = nullptr;
}

TEST_F(FrameStep, CrossroadsSlidesToTheRunnerThenTurnsToTheExactAngle) {
  struct Case {
    bool left;
    float yaw;
  };
  // A right turn ends at 270 degrees, which is -90 as a signed angle, and a left turn at 90.
  for (Case c : {Case{false, 270}, Case{true, 90}}) {
    SCOPED_TRACE(c.left ? "left" : "right");
    TerrainController* t = CityTrack({"U00", "U12", "U01", "U02", "U03", "U04"});
    TerrainInformation* cross = t->listShowTerrain[1].Get();
    ASSERT_EQ(cross->codeTerrain, "U12");
    // What the runner hands over when a swipe meets the crossroads marker.
    Modules::terrainCrossroads = cross->gameObject();
    Modules::rotateCrossroads = cross->objectRotate.Get();
    // The distance left to slide: the z of the crossroads chunk, second in the track and so still
    // ahead of the runner at the origin.
    Modules::detalTerrain = ChunkZ(t->listShowTerrain[1]);
    Modules::leftCrossroads = c.left;
    Modules::moveCrossroads = true;
    Modules::runCrossroads = true;
    const float before2 = ChunkZ(t->listShowTerrain[2]);
    Modules::speedGame = 1.0f;
    Modules::scorePlayer = 0;
    int frames = 0;
    // The frame limit turns a slide that never ends into a failed check instead of a hang. The
    // counter runs on into the turn, so the limit of 1200 covers both phases.
    while (Modules::moveCrossroads && frames < 600) {
      PlayFrame();
      ++frames;
    }
    // Compared exactly: the last slide step has to land on the origin without overshooting,
    // whatever remainder the frame time leaves.
    EXPECT_EQ(cross->transform()->position(), mz::Vector3::zero());
    EXPECT_FLOAT_EQ(ChunkZ(t->listShowTerrain[2]), before2 - Modules::detalTerrain) << "the track keeps its shape";
    EXPECT_NEAR(frames, Modules::detalTerrain / 80 * 60, 2) << "80 units a second";
    while (Modules::runCrossroads && frames < 1200) {
      PlayFrame();
      ++frames;
    }
    EXPECT_FALSE(Modules::runCrossroads);
    EXPECT_NEAR(cross->objectRotate->transform().localEulerAngles().y, c.yaw, 1e-3f);
    EXPECT_EQ(Modules::scorePlayer, 0) << "a turning frame does nothing else";
    // The next pass of the chunk faces forward again.
    cross->Restart(false);
    EXPECT_EQ(cross->objectRotate->transform().localRotation(), mz::Quaternion::identity());
    // The next case builds its own pools and controller, so this pair is removed first, and one
    // frame is run before the loop goes on.
    mz::Destroy(Modules::poolTerrains.Get());
    mz::Destroy(t->gameObject());
    RunFrames(1);
  }
}

TEST_F(FrameStep, KnockBackSlidesTheTrackAFixedStepAFrameUntilItHasGoneFarEnough) {
  TerrainController* t = CityTrack();
  Modules::statusGame = StatusGame::over;
  const float z0 = ChunkZ(t->listShowTerrain[0]);
  // Twelve steps of 0.25 reach exactly 3.0, which is not yet far enough; the thirteenth gives 3.25
  // and ends the slide. The movement is towards larger z, opposite to a run.
  for (int f = 1; f <= 12; ++f) {
    RunFrames(1, f % 2 ? 0.01f : 0.05f);  // the frame time does not matter
    EXPECT_FLOAT_EQ(ChunkZ(t->listShowTerrain[0]), z0 + 0.25f * f);
    EXPECT_FALSE(Modules::runGameOverEffect) << f;
  }
  RunFrames(1);
  EXPECT_TRUE(Modules::runGameOverEffect) << "3.25 is past 3";
  EXPECT_TRUE(Modules::getPointFirst);
  RunFrames(5);
  EXPECT_FLOAT_EQ(ChunkZ(t->listShowTerrain[0]), z0 + 3.25f);
}

TEST_F(FrameStep, NothingMovesOutsideARun) {
  TerrainController* t = CityTrack();
  const float z0 = ChunkZ(t->listShowTerrain[0]);
  for (StatusGame s : {StatusGame::menu, StatusGame::start, StatusGame::pause, StatusGame::flyScene, StatusGame::stop}) {
    Modules::statusGame = s;
    RunFrames(3);
  }
  Modules::statusGame = StatusGame::play;
  mz::SceneObject* panel = scene().CreateObject("PanelBGEffectBonus");
  // While this panel is set the track stands still even in play, until runAffterDownBonus lets it
  // move again.
  Modules::panelBGEffectBonus = panel;
  RunFrames(3);
  EXPECT_FLOAT_EQ(ChunkZ(t->listShowTerrain[0]), z0);
  Modules::runAffterDownBonus = true;
  RunFrames(1);
  EXPECT_LT(ChunkZ(t->listShowTerrain[0]), z0);
}

TEST_F(FrameStep, BonusRoadRunsBackThenForwardAtTheSavedSpeed) {
  BuildPools({{"U00", "U01", "U02", "U03", "U04", "U05"},
              {"B00", "B01", "B02", "B03", "B04", "B05", "B06", "B07", "B08", "B09", "B10", "B11"}});
  TerrainController* t = MakeTrack({0}, {1});
  t->ResetTerrain();
  // Set before SetBonusScene, since this is the speed that must return once the run back is over.
  Modules::speedGame = 1.2f;
  Modules::useBonus = true;
  Modules::statusGame = StatusGame::bonusEffect;
  t->SetBonusScene();
  EXPECT_EQ(t->runFront, -1);
  EXPECT_EQ(LaidCodes(*t), (std::vector<std::string>{"B11", "B10", "B09", "B08", "B07"}));
  EXPECT_FLOAT_EQ(ChunkZ(t->listShowTerrain[0]), 0) << "the end of the road is under the runner";
  RunFrames(60);  // 1 s: still standing
  EXPECT_FLOAT_EQ(Modules::speedGame, 0);
  int frames = 0;
  // Reverse speed may climb far above the cap of a normal run, but the check inside holds it to
  // 10.5. The limit of 6000 frames stops the loop if the direction never flips.
  while (t->runFront < 0 && frames < 6000) {
    RunFrames(1);
    ++frames;
    EXPECT_LE(Modules::speedGame, 10.5f);
  }
  ASSERT_EQ(t->runFront, 1);
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.2f) << "the saved speed comes back at once";
  EXPECT_TRUE(Modules::startBonusRoad);
  // Forward again: the road's first chunks, in order, nearest first.
  std::vector<std::string> codes = LaidCodes(*t);
  EXPECT_EQ(codes.front(), "B00");
  for (size_t i = 1; i < t->listShowTerrain.size(); ++i)
    EXPECT_GT(ChunkZ(t->listShowTerrain[i]), ChunkZ(t->listShowTerrain[i - 1]));

  // Back from the road: the city that was left.
  Modules::useBonus = false;
  // The bonus flag is cleared first. Scene 0 is the only normal scene this controller has, so it
  // is the one expected back.
  t->SetNewScene(-1);
  EXPECT_EQ(t->indexScenesNow, 0);
  EXPECT_EQ(t->runFront, 1);
}

}  // namespace
}  // namespace tracktest
