// A run through the real scenes, as the executable plays it: boot, loading, the main scene with the
// streamed track and the runner; then swipes through the input, as a player would give them.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "game/runner/hero_controller.h"
#include "tests/game/game_runtime_fixture.h"

namespace {

class HelloRun : public mztest::GameRuntimeTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameRuntimeTest::SetUp());
    RegisterGameScenes();
  }
};

TEST_F(HelloRun, FromBootToRunningAcrossTheLanes) {
  runtime_->engine().scenes().LoadScene("Boot");
  for (int i = 0; i < 4000 && scene().name() != "MainGame"; ++i) Frames(1);
  ASSERT_EQ(scene().name(), "MainGame");
  Frames(1);

  mz::SceneObject* character = Modules::mainCharacter.Get();
  ASSERT_TRUE(character);
  HeroController* hero = character->GetComponent<HeroController>();
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->idHero, "001");

  // What the run's start does: the camera moves behind the runner, who turns to the track.
  mz::Camera* cam = mz::Camera::main();
  ASSERT_TRUE(cam);
  cam->GetComponent<mz::Animator>()->SetTrigger("TriPlay");
  Frames(90);
  Modules::gameGuide = "NO";
  Modules::statusGame = StatusGame::play;
  character->transform().SetEulerAngles({0, 0, 0});
  hero->ReStart(0);
  Frames(10);
  EXPECT_NEAR(character->transform().position().y, 0, 0.1f) << "on the track's ground";

  DragBy({120, 0});
  Frames(20);
  EXPECT_NEAR(character->transform().position().x, 5, 1e-3f);
  DragBy({-120, 0});
  DragBy({-120, 0});
  Frames(20);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(hero->numberLaneNew, -1);
  EXPECT_NEAR(character->transform().position().x, -5, 1e-3f);

  DragBy({0, 200});
  EXPECT_EQ(hero->statusHero, StatusHero::jump);
  Frames(60);
  EXPECT_TRUE(hero->doneJumpHero) << "landed within a second";
}

}  // namespace
