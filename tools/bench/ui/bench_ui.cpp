// A page of 300 elements showing about 2,000 glyphs: 100 tiles, each a sliced image with a name and
// a score. Measured per frame on the CPU (layout and geometry, what the game's core pays) and with
// the GL draw included (llvmpipe here, so the rasteriser's threads count too); and a language
// switch that gives every label a new text and font, laid out again for the next frame.
#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_module.h"
#include "offscreen_window.h"

namespace mz {
namespace {

struct Sample {
  const char* code;
  const char* title;
  const char* note;
};
// Ten-odd characters per label in each of the eleven languages.
const Sample kSamples[] = {
    {"EN", "Play again", "Top runner"}, {"RU", "Играть еще", "Лучший бег"}, {"FR", "Rejouer !", "Le meilleur"},
    {"DE", "Nochmal!!", "Bester Lauf"}, {"ES", "Jugar otra", "Mejor carre"}, {"PT", "Jogar mais", "Melhor volta"},
    {"SA", "العب مجددا", "أفضل عداء 7"}, {"JP", "もう一度遊ぶよ", "最高のランナー"}, {"KR", "다시 플레이해", "최고의 러너야"},
    {"CN", "再玩一次吧好", "最佳跑者排行"}, {"VN", "Chơi lại nhé", "Người giỏi nhất"},
};

class Page {
 public:
  explicit Page(Vector2 screen) {
    Time::Reset();
    ui.readInput = false;
    ui.SetScreenSize(screen);
    engine.AddModule(&ui);
    Canvas* canvas = UiFactory::CreateCanvas(engine.activeScene(), "Bench");
    RectTransform* grid = UiFactory::CreateRect("Grid", canvas->transform());
    grid->Stretch({4, 4, 4, 4});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {92, 38};
    g->spacing = {3, 1.5f};
    g->constraint = GridLayoutGroup::Constraint::kFixedColumnCount;
    g->constraintCount = 5;
    auto sprite = SpriteFactory::RoundedRect(16);
    for (int i = 0; i < 100; ++i) {
      Image* tile = UiFactory::CreateImage("Tile", grid->transform(), sprite, Color::Hex(0x3D8BFF));
      Text* a = UiFactory::CreateText("Name", tile->transform(), "", nullptr, 11, Color::white());
      a->rectTransform()->Stretch({2, 2, 1, 19});
      Text* b = UiFactory::CreateText("Score", tile->transform(), "", nullptr, 11, Color::white());
      b->rectTransform()->Stretch({2, 2, 19, 1});
      labels.push_back(a);
      labels.push_back(b);
    }
    SetLanguage(0);
    engine.Frame(1.0f / 60);
  }
  ~Page() { engine.RemoveModule(&ui); }

  void SetLanguage(size_t i) {
    const Sample& s = kSamples[i % std::size(kSamples)];
    auto font = Font::ForLanguage(s.code, FontRole::kA);
    for (size_t k = 0; k < labels.size(); ++k) labels[k]->Set(k % 2 ? s.note : s.title, font);
  }
  size_t Glyphs() {
    size_t n = 0;
    for (Text* t : labels) n += t->layout().glyphs.size();
    return n;
  }

  Engine engine;
  UiModule ui;
  std::vector<Text*> labels;
};

void Report(benchmark::State& state, Page& page) {
  state.counters["elements"] = static_cast<double>(page.ui.stats().nodes);
  state.counters["glyphs"] = static_cast<double>(page.Glyphs());
  state.counters["triangles"] = static_cast<double>(page.ui.stats().triangles);
  state.counters["batches"] = static_cast<double>(page.ui.stats().batches);
}

// Layout, text quads and the vertex list of the whole page, as every frame pays it.
void BM_PageFrameCpu(benchmark::State& state) {
  Page page({540, 960});
  for (auto _ : state) {
    const UiDrawList& list = page.ui.BuildDrawList();
    benchmark::DoNotOptimize(list.vertices().data());
  }
  Report(state, page);
}
BENCHMARK(BM_PageFrameCpu)->Unit(benchmark::kMicrosecond);

// The same with the GL upload and draw, finished, into an offscreen window (cleared first by a
// world renderer with no camera, as a frame of the game would be).
void BM_PageFrameWithGlDraw(benchmark::State& state) {
  OffscreenWindow window(540, 960, true);
  if (!window.ok()) {
    state.SkipWithError(("no GL window: " + window.error()).c_str());
    return;
  }
  std::string error;
  auto render = RenderSystem::CreateGl(&error);
  if (!render) {
    state.SkipWithError(("renderer did not start: " + error).c_str());
    return;
  }
  {
    Page page({540, 960});
    page.ui.InitRenderer(render->device());
    for (auto _ : state) {
      render->Render();
      page.ui.Render();
      glFinish();
    }
    Report(state, page);
    state.counters["drawCalls"] = page.ui.stats().drawCalls;
    page.ui.ShutdownRenderer();
  }
}
BENCHMARK(BM_PageFrameWithGlDraw)->Unit(benchmark::kMicrosecond);

// Every label of the page gets the next language's text and font and is laid out again.
void BM_LanguageSwitch(benchmark::State& state) {
  Page page({540, 960});
  for (size_t i = 0; i < std::size(kSamples); ++i) {  // the atlas holds every language once
    page.SetLanguage(i);
    page.ui.BuildDrawList();
  }
  size_t lang = 0;
  for (auto _ : state) {
    page.SetLanguage(++lang);
    page.ui.BuildDrawList();
  }
  Report(state, page);
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

// The first switch into a language: the glyphs are rasterised too.
void BM_LanguageSwitchColdAtlas(benchmark::State& state) {
  Page page({540, 960});
  size_t lang = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GlyphAtlas::Get().Clear();
    GlyphAtlas::Get().ReleaseRetired();
    state.ResumeTiming();
    page.SetLanguage(++lang);
    page.ui.BuildDrawList();
  }
  Report(state, page);
}
BENCHMARK(BM_LanguageSwitchColdAtlas)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mz
