// Render checks of the streamed track: the real chunks of every scene kind drawn from the run camera
// with the GL back-end on SDL's offscreen driver, read back and compared loosely (sky above, road
// below, a many-coloured city in between). With MZ_RENDER_CHECK_DIR set the frames are saved there
// as PNG for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/framebuffer_png.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "tests/game/track/track_fixture.h"
#include "tests/support/gl_test_window.h"

namespace tracktest {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// One hidden window and GL context for the whole program.
mztest::GlTestWindow& Window() {
  static mztest::GlTestWindow w("track checks", kWidth, kHeight);
  return w;
}

class TrackRender : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    ASSERT_TRUE(Window().ok()) << Window().error();
    mz::RenderSettings::Reset();
    std::string error;
    render_ = mz::RenderSystem::CreateGl(&error);
    ASSERT_TRUE(render_) << error;
    render_->SetScreenSize({kWidth, kHeight});
    engine().AddModule(render_.get());

    // The first chunks of every scene of the catalogue, in their scene order.
    std::vector<std::vector<std::string>> scenes;
    for (const auto& s : catalogue().scenes) scenes.emplace_back(s.codes.begin(), s.codes.begin() + std::min<size_t>(s.codes.size(), 16));
    BuildPools(scenes);
    std::string why;
    track_ = AddTrackToScene(scene(), &why);
    ASSERT_TRUE(track_) << why;
    mz::SceneObject* cam = scene().CreateObject("MainCamera");
    cam->transform().SetPosition({0, 6.4f, -9.5f});
    cam->transform().SetEulerAngles({15, 0, 0});
    auto* camera = cam->AddComponent<mz::Camera>();
    camera->fieldOfView = 62;
    camera->farClipPlane = 400;
    RunFrames(1);
  }
  void TearDown() override {
    if (render_) engine().RemoveModule(render_.get());
    TrackTest::TearDown();
    mz::RenderSettings::Reset();
  }

  mz::Picture Draw(const std::string& name) {
    RunFrames(1);
    mz::Picture p = mz::ReadFramebuffer(kWidth, kHeight);
    if (const char* dir = std::getenv("MZ_RENDER_CHECK_DIR")) mz::SavePng(std::string(dir) + "/" + name + ".png", p);
    Window().Swap();
    return p;
  }

  /// The menu's track of a normal scene from pool index `run`; with `live` the obstacles are laid as
  /// in a run (the menu leaves those near the runner out).
  mz::Picture DrawMenu(int sceneIndex, int run, const std::string& name, bool live = false) {
    Modules::statusGame = live ? StatusGame::play : StatusGame::menu;
    Modules::indexTypeTerrain = sceneIndex;
    Modules::indexRunTerrain = run;
    Modules::pointRunTerrain = 0;
    Modules::listCodeTerrain.clear();
    Modules::gameGuide = "NO";  // the tutorial would loop over the first chunks
    track_->ResetTerrain();
    Modules::statusGame = StatusGame::menu;
    return Draw(name);
  }

  static void ExpectAToyCity(const mz::Picture& p) {
    ASSERT_EQ(p.width, kWidth);
    auto top = p.At(kWidth / 2, 4);
    EXPECT_GT(top.b, top.r) << "sky at the top";
    auto road = p.At(kWidth / 2, kHeight - 10);
    EXPECT_FALSE(road.b > road.r + 40 && road.b > 150) << "the track under the camera, not sky";
    std::set<int> colours;
    for (int y = 0; y < p.height; y += 4)
      for (int x = 0; x < p.width; x += 4) {
        auto c = p.At(x, y);
        colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
      }
    EXPECT_GT(colours.size(), 60u) << "a lively picture, not a few flat areas";
  }

  std::unique_ptr<mz::RenderSystem> render_;
  TerrainController* track_ = nullptr;
};

TEST_F(TrackRender, CitiesAtTheMenuReadAsBrightToyCities) {
  ExpectAToyCity(DrawMenu(0, 0, "track_city1_start"));
  ExpectAToyCity(DrawMenu(0, 5, "track_city1_trains"));
  ExpectAToyCity(DrawMenu(1, 0, "track_city2_start"));
  ExpectAToyCity(DrawMenu(1, 10, "track_city2_bridge"));
  // Obstacles as a run lays them: trains, ramps, barriers, the wide yards, a canal.
  ExpectAToyCity(DrawMenu(0, 5, "track_city1_run_trains", true));
  ExpectAToyCity(DrawMenu(0, 9, "track_city1_run_yard", true));
  ExpectAToyCity(DrawMenu(1, 8, "track_city2_run_lanes", true));
  ExpectAToyCity(DrawMenu(1, 11, "track_city2_run_canal", true));
}

TEST_F(TrackRender, SkyRoadAndTempleHaveTheirOwnLook) {
  DrawMenu(0, 0, "unused");
  Modules::useTemple = true;
  track_->SetTempleScene();
  mz::Picture temple = Draw("track_temple");
  auto tsky = temple.At(kWidth / 2, 4);
  EXPECT_GT(tsky.r, tsky.b) << "a warm sky over the temple";

  // The sky road is laid backwards from its end at the start; look at its first stretch forward.
  Modules::useTemple = false;
  track_->listIndexScenesTemple = track_->listIndexScenesBonus;
  track_->SetTempleScene();
  track_->ApplySceneLook(SceneLook::bonusRoad, false);
  mz::Picture road = Draw("track_sky_road");
  auto rsky = road.At(kWidth / 2, 4);
  EXPECT_GT(rsky.b, rsky.g) << "a violet sky over the road";
  auto below = road.At(8, kHeight / 2 + 40);
  EXPECT_GT(below.r + below.g + below.b, 400) << "bright air and clouds beside the road, no city";
}

}  // namespace
}  // namespace tracktest
