// Frames of the main scene while a run is on, drawn in a 540x960 window (the offscreen driver when
// there is no display), with the autoplayer playing. Every frame is finished on the GPU before the
// next starts, so the rate is what llvmpipe really draws, not what is queued; with --presented one
// frame stays in flight, as in the game's own window loop. Reports the frame
// period at the median, 95th and 99th percentiles, the rate 95 % of frames reach (the 5th
// percentile of the frame rate) and the game logic with physics per frame.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 mizzletrek-run-frames --seconds 60 --json /tmp/run_frames.json
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/game/frame_stats.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_module.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_system.h"
#include "game/run/auto_player.h"
#include "game/run/page_main_game.h"
#include "game/scenes/game_runtime.h"
#include "game/state/modules.h"
#include "tools/bench/frame_timing.h"

int main(int argc, char** argv) {
  double seconds = 60;
  int width = 540, height = 960;
  uint64_t seed = 5;
  std::string jsonPath;
  bool hideHud = false;
  bool presented = false;
  CLI::App cli{"Frames per second of the main scene while running, drawn and finished.", "mizzletrek-run-frames"};
  cli.add_option("--seconds", seconds, "Seconds of running to measure");
  cli.add_option("--width", width, "Window width");
  cli.add_option("--height", height, "Window height");
  cli.add_option("--seed", seed, "Seed of the game and of the autoplayer");
  cli.add_option("--json", jsonPath, "Write the figures as JSON to FILE");
  cli.add_flag("--hide-hud", hideHud, "Hide the in-run layer while running (what drawing it costs)");
  cli.add_flag("--presented", presented,
               "Keep one frame in flight, as the game's window loop does, instead of finishing each frame");
  CLI11_PARSE(cli, argc, argv);

  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string dir = (std::filesystem::temp_directory_path() / ("mz-frames-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  mz::PreferenceStore::Open(dir + "/prefs.json");
  mz::Random::Seed(seed);

  std::string error;
  mz::Window::Options wo;
  wo.width = width;
  wo.height = height;
  wo.hidden = true;
  wo.vsync = false;
  std::unique_ptr<mz::Window> window = mz::Window::Open(wo, &error);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 2;
  }
  std::printf("renderer: %s\n", window->rendererName().c_str());

  mz::app::FrameStats::Histogram period;  // running frames only
  double cpuMs = 0;  // CPU time of every thread (llvmpipe's too) per running frame
  mz::app::FrameStats logic(0, false);
  {
    GameRuntime runtime({.drawing = true});
    RegisterGameComponents();
    RegisterGameScenes();
    mz::Engine& engine = runtime.engine();
    engine.scenes().LoadScene("Boot");
    AutoPlayer::Options options;
    options.seed = seed;
    AutoPlayer player(options);
    engine.AddModule(&player);
    engine.AddModule(&logic);

    mz::UiModule::Stats ui;
    struct {
      size_t triangles = 0, drawCalls = 0, visible = 0, sprites = 0;
    } scene;  // summed over the running frames
    double cpu = 0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    mz::bench::FramePacing pacing;
    double measured = 0;
    while (measured < seconds) {
      const auto start = Clock::now();
      mz::Input::BeginFrame();
      if (!window->PollEvents()) break;
      const bool running = Modules::statusGame == StatusGame::play && mz::Time::timeScale > 0;
      // Frames before the run (boot, loading, menu, intro) are not measured: they step 1/60 s each,
      // as fast as they draw, so the start-up's waits need not pass in real time.
      const float dt = running ? std::chrono::duration<float>(start - last).count() : 1.0f / 60.0f;
      last = start;
      if (hideHud && running)
        if (PageMainGame* page = PageMainGame::Get())
          if (mz::SceneObject* hud = page->containUIPlay.Get()) hud->SetActive(false);
      const double cpuBefore = mz::bench::ProcessCpuSeconds();
      engine.Frame(dt);
      pacing.EndFrame(!presented);
      window->Swap();
      if (running) cpu += mz::bench::ProcessCpuSeconds() - cpuBefore;
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (running) {
        if (mz::RenderSystem* r = runtime.render()) {
          const mz::RenderStats& rs = r->stats();
          scene.triangles += rs.triangles;
          scene.drawCalls += static_cast<size_t>(rs.drawCalls);
          scene.visible += static_cast<size_t>(rs.visibleRenderers);
          scene.sprites += static_cast<size_t>(rs.sprites);
        }
        if (period.count == 0) ui = runtime.ui().stats();
        period.Add(ms);
        measured += ms / 1000.0;
      }
    }
    pacing.Drain();
    cpuMs = period.count == 0 ? 0 : 1000.0 * cpu / static_cast<double>(period.count);
    std::printf("interface while running: %zu vertices, %zu triangles, %zu batches, %d draw calls\n", ui.vertices,
                ui.triangles, ui.batches, ui.drawCalls);
    if (period.count > 0) {
      const double n = static_cast<double>(period.count);
      std::printf("world while running, per frame: %.0f triangles, %.0f draw calls, %.0f visible renderers, %.0f sprites\n",
                  static_cast<double>(scene.triangles) / n, static_cast<double>(scene.drawCalls) / n,
                  static_cast<double>(scene.visible) / n, static_cast<double>(scene.sprites) / n);
    }
    engine.RemoveModule(&logic);
    engine.RemoveModule(&player);
  }
  const double p50 = period.Percentile(0.5), p95 = period.Percentile(0.95), p99 = period.Percentile(0.99);
  const auto s = logic.Summarize();
  std::printf("running frames %zu: period p50 %.2f ms, p95 %.2f ms, p99 %.2f ms; fps at the 5th percentile %.1f\n",
              period.count, p50, p95, p99, p95 > 0 ? 1000.0 / p95 : 0.0);
  std::printf("CPU time of all threads per running frame: %.2f ms (two cores give 33.3 ms per 60 Hz frame)\n", cpuMs);
  std::printf("game logic with physics per frame (all frames): mean %.3f ms, p95 %.3f ms (10 %% of 60 Hz: 1.67 ms)\n",
              s.logicMeanMs, s.logicP95Ms);
  if (!jsonPath.empty()) {
    std::ofstream out(jsonPath, std::ios::trunc);
    out << "{\"frames\": " << period.count << ", \"periodP50Ms\": " << p50 << ", \"periodP95Ms\": " << p95
        << ", \"periodP99Ms\": " << p99 << ", \"fpsAtP5\": " << (p95 > 0 ? 1000.0 / p95 : 0.0)
        << ", \"cpuMsPerFrame\": " << cpuMs << ", \"logicMeanMs\": " << s.logicMeanMs << ", \"logicP95Ms\": " << s.logicP95Ms << "}\n";
  }
  mz::PreferenceStore::Close();
  std::filesystem::remove_all(dir);
  return 0;
}
