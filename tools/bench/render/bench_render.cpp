// Frames per second of the renderer on the stress scene. Each frame is the engine's whole frame
// (components, culling, grouping, drawing) drawn to its last pixel, so the rate includes llvmpipe's
// rasterisation, not only the submission: finished one by one (glFinish), and presented as the game
// does it, with one frame rasterising while the next is prepared.
//   LP_NUM_THREADS=2 taskset -c 0,1 ./bench_render
// Knobs for finding where the time goes (all optional): MZ_BENCH_SCALE=0.5 (draw the world at that
// share of the window, as on large screens), MZ_BENCH_FAR=150 (camera far plane), MZ_BENCH_SKY=0,
// MZ_BENCH_FOG=0, MZ_BENCH_BEND=0, MZ_BENCH_PARTICLES=0, MZ_BENCH_EMPTY=1 (a camera and nothing else).
// MZ_BENCH_FRAMES=N draws N frames after the warm-up and stops, untimed: for instruction counts
// (valgrind --tool=callgrind), which a busy machine does not disturb as it does the rate, or for
// timing the whole process (finished frames; MZ_BENCH_PRESENTED=1 for one frame in flight).
// MZ_BENCH_SHOT=FILE saves the warmed-up frame as PNG. MZ_BENCH_HIDE=Track,Building hides the root
// objects of those names (what a kind of object costs).
#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/framebuffer_png.h"
#include "engine/render/render_system.h"
#include "offscreen_window.h"
#include "tools/bench/bench_min_time.h"
#include "tools/bench/frame_timing.h"
#include "toy_city.h"

namespace mz {
namespace {

constexpr int kWidth = 540, kHeight = 960;


struct StressScene {
  OffscreenWindow window{kWidth, kHeight, true};
  std::unique_ptr<Engine> engine;
  std::unique_ptr<RenderSystem> render;
  ToyCityStats stats;

  StressScene() {
    if (!window.ok()) return;
    engine = std::make_unique<Engine>();
    render = RenderSystem::CreateGl();
    if (!render) return;
    engine->AddModule(render.get());
    ToyCityOptions o;
    o.length = 400;
    o.blockSpacing = 8;
    o.diamondRows = 25;  // brings the scene to about 600 objects and 50,000 triangles
    if (const char* v = std::getenv("MZ_BENCH_PARTICLES")) o.particles = std::atoi(v) != 0;
    if (const char* v = std::getenv("MZ_BENCH_FOG")) o.fog = std::atoi(v) != 0;
    if (const char* v = std::getenv("MZ_BENCH_BEND")) o.bend = std::atoi(v) != 0;
    if (std::getenv("MZ_BENCH_EMPTY")) {
      engine->activeScene().CreateObject("Camera")->AddComponent<Camera>()->clearFlags = CameraClear::kSolidColor;
    } else {
      stats = BuildToyCity(engine->activeScene(), o);
    }
    if (const char* v = std::getenv("MZ_BENCH_HIDE")) {
      const std::string hide = std::string(",") + v + ",";
      Scene& scene = engine->activeScene();
      for (int i = 0; i < scene.rootCount(); ++i)
        if (hide.find("," + scene.GetRoot(i)->name() + ",") != std::string::npos) scene.GetRoot(i)->SetActive(false);
    }
    if (const char* v = std::getenv("MZ_BENCH_SKY"); v && std::atoi(v) == 0) Camera::main()->clearFlags = CameraClear::kSolidColor;
    if (const char* v = std::getenv("MZ_BENCH_FAR")) Camera::main()->farClipPlane = static_cast<float>(std::atof(v));
    if (const char* v = std::getenv("MZ_BENCH_SCALE")) {
      float f = static_cast<float>(std::atof(v));
      render->SetResolution({static_cast<int>(kWidth * f), static_cast<int>(kHeight * f)});
    }
    for (int i = 0; i < 10; ++i) Frame();  // uploads and particle warm-up stay out of the timing
    if (const char* shot = std::getenv("MZ_BENCH_SHOT")) SaveFramebufferPng(shot, kWidth, kHeight);
  }
  /// One whole frame. Finished: the frame is done on the GPU before this returns, so no work of it
  /// overlaps the next one. Otherwise up to one frame stays in flight, as in the game's window
  /// loop: the previous frame is waited for, and this one rasterises while the next is prepared.
  /// Either way every frame is drawn to its last pixel; the second is the rate a player sees.
  void Frame(bool finished = true) {
    engine->Frame(1.0f / 60);
    pacing.EndFrame(finished);
    window.Swap();
  }
  /// Waits for the frame still in flight, so the next measurement starts from an idle GPU.
  void Drain() { pacing.Drain(); }
  bench::FramePacing pacing;
  static StressScene& Get() {
    static StressScene s;
    return s;
  }
};

void Measure(benchmark::State& state, bool finished) {
  StressScene& s = StressScene::Get();
  if (!s.render) {
    state.SkipWithError("no GL context");
    return;
  }
  double cpuBefore = bench::ProcessCpuSeconds();
  for (auto _ : state) s.Frame(finished);
  s.Drain();
  double cpu = bench::ProcessCpuSeconds() - cpuBefore;
  const RenderStats& st = s.render->stats();
  // CPU time of every thread (llvmpipe's too) per frame: unlike the rate it hardly moves when other
  // work shares the machine. Two cores give 16.7 ms of it for 120 frames per second.
  state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = s.stats.objects;
  state.counters["scene_tris"] = static_cast<double>(s.stats.triangles);
  state.counters["drawn_tris"] = static_cast<double>(st.triangles);
  state.counters["draws"] = st.drawCalls;
  state.counters["visible"] = st.visibleRenderers;
}

/// Every frame finished before the next begins: the strict figure.
void BM_StressSceneFrame(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_StressSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(mz::bench::MinTime(3.0))->UseRealTime();

/// One frame in flight, as the game presents its frames.
void BM_StressScenePresented(benchmark::State& state) { Measure(state, false); }
BENCHMARK(BM_StressScenePresented)->Unit(benchmark::kMillisecond)->MinTime(mz::bench::MinTime(3.0))->UseRealTime();

}  // namespace
}  // namespace mz

int main(int argc, char** argv) {
  mz::StressScene& s = mz::StressScene::Get();
  if (const char* v = std::getenv("MZ_BENCH_FRAMES")) {
    if (!s.render) return 1;
    const bool finished = !std::getenv("MZ_BENCH_PRESENTED");
    for (int i = std::atoi(v); i > 0; --i) s.Frame(finished);
    s.Drain();
    return 0;
  }
  if (s.render) {
    benchmark::AddCustomContext("gl_renderer", s.render->rendererName());
    std::printf("GL renderer: %s\n", s.render->rendererName().c_str());
    // What the window's framebuffer turned out to be: a stencil part, samples or sRGB would each
    // slow llvmpipe's pixel work.
    GLint depth = 0, stencil = 0, samples = 0, encoding = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                          &encoding);
    glGetIntegerv(GL_SAMPLES, &samples);
    char fb[128];
    std::snprintf(fb, sizeof(fb), "depth %d, stencil %d, samples %d, %s colour, sRGB writes %s", depth, stencil,
                  samples, encoding == GL_SRGB ? "sRGB" : "linear", glIsEnabled(GL_FRAMEBUFFER_SRGB) ? "on" : "off");
    benchmark::AddCustomContext("framebuffer", fb);
    std::printf("Framebuffer: %s\n", fb);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
