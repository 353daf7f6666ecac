// A sheet of the task texts of one language, laid as rows of the task list are (font B of the
// language, wrapped to the row's width), for reading a translation the way a player sees it:
//
//   mizzletrek-text-sheet --lang JP --from 0 --count 16 --out tasks-jp.png
//
// Prints each row that does not fit its two lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/framebuffer_png.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_module.h"
#include "game/lang/language_task.h"
#include "offscreen_window.h"

namespace {

// Turns a range of task texts in one language into a column of rows and reports those whose text
// needs more height than a row has. The options are checked first, then a hidden window and GL
// renderer are started, since the renderer needs the window's context. A scene callback builds the
// rows and keeps pointers to their texts; after a few frames those are measured, the picture is
// saved if a path was given, and a summary is printed.
constexpr float kRowHeight = 44;
constexpr float kRowWidth = 420;

// The match is exact and case-sensitive, so "JP" can match where "jp" gives -1. The result is the
// index that main passes to AllLanguages::Text, so -1 has to be refused before any lookup.
int LanguageOf(const std::string& code) {
  for (int i = 0; i < AllLanguages::kLanguageCount; ++i)
    if (AllLanguages::listLangShort[static_cast<size_t>(i)] == code) return i;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, code = "EN";
  int from = 0, count = 16, width = 540, height = 960;
  for (int i = 1; i < argc; ++i) {
    // Advances i past the value so the loop does not read it as an option. When the option is the
    // last argument it yields "", which atoi turns into 0: a trailing --count is then refused
    // below, while a trailing --out leaves the path empty and no picture is saved.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (!std::strcmp(argv[i], "--out")) out = next();
    else if (!std::strcmp(argv[i], "--lang")) code = next();
    else if (!std::strcmp(argv[i], "--from")) from = std::atoi(next());
    else if (!std::strcmp(argv[i], "--count")) count = std::atoi(next());
    else if (!std::strcmp(argv[i], "--width")) width = std::atoi(next());
    else if (!std::strcmp(argv[i], "--height")) height = std::atoi(next());
    else {
      std::fprintf(stderr, "usage: %s [--lang EN|RU|...] [--from N] [--count K] [--out file.png] [--width W] [--height H]\n",
                   argv[0]);
      return 2;
    }
  }
  const int lang = LanguageOf(code);
  // Keeps every later index into taskContent() in range: --from 10 --count 16 reads tasks 10 to
  // 25, so it needs kTaskCount to be at least 26.
  if (lang < 0 || from < 0 || count < 1 || from + count > LanguageTask::kTaskCount || width <= 0 || height <= 0) {
    std::fprintf(stderr, "no such language or tasks: %s %d..%d\n", code.c_str(), from, from + count - 1);
    return 2;
  }

  mz::OffscreenWindow window(width, height, true, false);
  if (!window.ok()) {
    std::fprintf(stderr, "no window: %s\n", window.error().c_str());
    return 1;
  }
  std::string error;
  auto render = mz::RenderSystem::CreateGl(&error);
  if (!render) {
    std::fprintf(stderr, "the renderer did not start: %s\n", error.c_str());
    return 1;
  }
  mz::RegisterUiComponents();
  int notFitting = 0;
  {
    // The engine and the interface live in an inner block, so they are destroyed before the
    // renderer and the window declared outside it.
    mz::Engine engine;
    mz::UiModule ui;
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    engine.AddModule(render.get());
    engine.AddModule(&ui);
    ui.InitRenderer(render->device());
    // Borrowed pointers, filled by the scene callback and read after the frames below, while the
    // engine still holds the scene.
    std::vector<mz::Text*> rows;
    engine.scenes().Register("TextSheet", [&](mz::Scene& scene) {
      auto* camera = scene.CreateObject("Backdrop")->AddComponent<mz::Camera>();
      camera->clearFlags = mz::CameraClear::kSolidColor;
      camera->backgroundColor = mz::Color(0.16f, 0.18f, 0.3f);
      // With no layer in its mask this camera draws no objects and only clears to the backdrop
      // colour.
      camera->cullingMask = 0;
      mz::Canvas* canvas = mz::UiFactory::CreateCanvas(scene, "Canvas");
      mz::Transform* root = canvas->transform();
      const auto fontA = mz::Font::ForLanguage(code, mz::FontRole::kA);
      const auto fontB = mz::Font::ForLanguage(code, mz::FontRole::kB);
      mz::Text* title = mz::UiFactory::CreateText("Title", root, AllLanguages::Text(LanguageTask::taskTitle, lang), fontA, 30);
      title->rectTransform()->SetAnchored({0.5f, 1}, {0, -16}, {460, 44});
      for (int k = 0; k < count; ++k) {
        const int task = from + k;
        // Rows are 46 units apart, the height of 44 plus a gap of 2: row 0 is at -70, row 1 at
        // -116, row 15 at -760.
        const float y = -70 - static_cast<float>(k) * (kRowHeight + 2);
        mz::Image* back = mz::UiFactory::CreateImage("Row" + std::to_string(task), root, nullptr, mz::Color(1, 1, 1, 0.94f));
        back->rectTransform()->SetAnchored({0.5f, 1}, {0, y}, {kRowWidth + 40, kRowHeight});
        mz::Text* number =
            mz::UiFactory::CreateText("Index", back->transform(), std::to_string(task), fontA, 14, mz::Color(0.5f, 0.5f, 0.6f));
        number->rectTransform()->SetAnchored({0, 0.5f}, {4, 0}, {30, kRowHeight});
        mz::Text* text = mz::UiFactory::CreateText("Text", back->transform(),
                                                   AllLanguages::Text(LanguageTask::taskContent()[static_cast<size_t>(task)], lang),
                                                   fontB, 18, mz::Color(0.17f, 0.18f, 0.26f), mz::TextAnchor::kMiddleLeft);
        text->rectTransform()->SetAnchored({0, 0.5f}, {36, 0}, {kRowWidth, kRowHeight});
        rows.push_back(text);
      }
    });
    engine.scenes().LoadScene("TextSheet");
    for (int f = 0; f < 3; ++f) engine.Frame(1.0f / 60);
    // The comparison is strict, so a text exactly 44 units high still fits. Misfits are counted
    // and printed but leave the exit code at 0.
    for (mz::Text* row : rows)
      if (row->preferredHeight() > kRowHeight) {
        ++notFitting;
        std::printf("does not fit: %s\n", row->text.c_str());
      }
    if (!out.empty() && !mz::SaveFramebufferPng(out, width, height)) {
      std::fprintf(stderr, "could not write %s\n", out.c_str());
      return 1;
    }
    // The interface drops its renderer resources while the device is still alive, then the modules
    // are removed in the reverse of the order they were added.
    ui.ShutdownRenderer();
    engine.RemoveModule(&ui);
    engine.RemoveModule(render.get());
  }
  std::printf("%s tasks %d..%d: %d of %d rows do not fit\n", code.c_str(), from, from + count - 1, notFitting, count);
  return 0;
}
