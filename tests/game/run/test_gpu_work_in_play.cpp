// What the render device makes (programs, meshes and textures uploaded, streaming buffers grown,
// targets, the interface's pictures and glyph pages) is made behind the loading bar: a frame of the
// menu or of a run that uploads a mesh or grows a buffer stalls the drawing. The null device counts
// what the GL one would upload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/ui/ui_module.h"
#include "game/run/auto_player.h"
#include "tests/game/run/run_fixture.h"

namespace runtest {
namespace {

class GpuWorkInPlay : public RunTest {
 protected:
  const mz::DeviceCounters& Counters() { return runtime_->render()->device().counters(); }
  static std::string Describe(const mz::DeviceCounters& c) {
    return "programs " + std::to_string(c.programsBuilt) + ", meshes " + std::to_string(c.meshUploads) +
           ", textures " + std::to_string(c.textureUploads) + ", buffers grown " + std::to_string(c.bufferGrowths) +
           ", targets " + std::to_string(c.targetsMade) + ", interface textures " + std::to_string(c.uiTextureUploads);
  }
};

TEST_F(GpuWorkInPlay, TheMenuAndTwoRunsMakeNothingOnTheGpu) {
  AutoPlayer::Options options;
  options.maxRuns = 2;
  options.percentMistake = 10;  // runs of some length, through many chunks
  AutoPlayer player(options);
  runtime_->engine().AddModule(&player);
  runtime_->ui().InitRenderer(runtime_->render()->device());  // the interface draws through it too
  Modules::gameGuide = "NO";
  runtime_->engine().scenes().LoadScene("Boot");

  // Up to the frame before the menu's first: the pools and the main scene's build prepare all.
  mz::DeviceCounters beforeMenu = Counters();
  const float took = Until([&] {
    if (scene().name() == "MainGame") return true;
    beforeMenu = Counters();
    return false;
  }, 30);
  ASSERT_LT(took, 30) << "the main scene never came";
  EXPECT_GT(beforeMenu.meshUploads, 50u) << "the pools' meshes were uploaded while loading";

  std::vector<std::string> madeInPlay;
  // The interface's textures too once the first run is over (its results page, every later run):
  // a glyph first drawn in play writes atlas rows mid-run, a picture made in play is uploaded.
  // The first run's start still draws the in-run buy buttons' label for the first time: those
  // buttons are built as a run starts.
  uint64_t uiBefore = 0;  // the interface's uploads up to the first run's end
  auto total = [&] {
    if (player.runsDone() < 1) uiBefore = Counters().uiTextureUploads;
    return Counters().Total() + Counters().uiTextureUploads - uiBefore;
  };
  uint64_t last = total();
  int frame = 0;
  Until([&] {
    ++frame;
    if (total() != last) {
      madeInPlay.push_back("frame " + std::to_string(frame) + " of the main scene: " + Describe(Counters()));
      last = total();
    }
    return player.runsDone() >= 2;
  }, 240);
  runtime_->engine().RemoveModule(&player);
  EXPECT_EQ(player.runsDone(), 2);
  EXPECT_TRUE(madeInPlay.empty()) << "before the menu: " << Describe(beforeMenu) << "\n"
                                  << ::testing::PrintToString(madeInPlay);
}

}  // namespace
}  // namespace runtest
