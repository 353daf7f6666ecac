// Frames per second of the renderer on the stress scene. Each frame is the engine's whole frame
// (components, culling, grouping, drawing) plus glFinish, so the rate includes llvmpipe's
// rasterisation, not only the submission.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "offscreen_window.h"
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
    if (const char* v = std::getenv("MZ_BENCH_PARTICLES")) o.particles = std::atoi(v) != 0;
    if (const char* v = std::getenv("MZ_BENCH_FOG")) o.fog = std::atoi(v) != 0;
    if (const char* v = std::getenv("MZ_BENCH_BEND")) o.bend = std::atoi(v) != 0;
    stats = BuildToyCity(engine->activeScene(), o);
    if (const char* v = std::getenv("MZ_BENCH_SKY"); v && std::atoi(v) == 0) Camera::main()->clearFlags = CameraClear::kSolidColor;
    if (const char* v = std::getenv("MZ_BENCH_SCALE")) {
      float f = static_cast<float>(std::atof(v));
      render->SetResolution({static_cast<int>(kWidth * f), static_cast<int>(kHeight * f)});
    }
    for (int i = 0; i < 10; ++i) Frame();  // uploads and particle warm-up stay out of the timing
  }
  void Frame() {
    engine->Frame(1.0f / 60);
    glFinish();
    window.Swap();
  }
  static StressScene& Get() {
    static StressScene s;
    return s;
  }
};

void BM_StressSceneFrame(benchmark::State& state) {
  StressScene& s = StressScene::Get();
  if (!s.render) {
    state.SkipWithError("no GL context");
    return;
  }
  for (auto _ : state) s.Frame();
  const RenderStats& st = s.render->stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = s.stats.objects;
  state.counters["scene_tris"] = static_cast<double>(s.stats.triangles);
  state.counters["drawn_tris"] = static_cast<double>(st.triangles);
  state.counters["draws"] = st.drawCalls;
  state.counters["visible"] = st.visibleRenderers;
}
BENCHMARK(BM_StressSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace mz

int main(int argc, char** argv) {
  mz::StressScene& s = mz::StressScene::Get();
  if (s.render) {
    benchmark::AddCustomContext("gl_renderer", s.render->rendererName());
    std::printf("GL renderer: %s\n", s.render->rendererName().c_str());
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
