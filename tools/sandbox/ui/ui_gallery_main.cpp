// The interface gallery on its own: `mizzletrek-ui-gallery --out gallery.png` renders it under
// whatever video driver SDL has (offscreen in tests) and saves a frame; `--show` opens a window to
// play with (Escape closes it).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/gallery/sandbox_window.h"
#include "engine/ui/gallery/ui_gallery.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_module.h"

// Parses the options, opens one window, then runs an engine with a single interface module over
// the gallery scene. Each frame clears the window and steps the engine, and any PNG is written
// from the window's pixels once the loop has ended. Bad options or sizes return 2, while a failed
// window, renderer or save returns 1.
int main(int argc, char** argv) {
  std::string out;
  int width = 540, height = 960, frames = 45;
  bool show = false;
  for (int i = 1; i < argc; ++i) {
    // Advances i past the value it takes. A missing value reads as "", which atoi turns into 0, so
    // a trailing --width fails the size check below and a trailing --frames draws nothing.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (!std::strcmp(argv[i], "--out")) out = next();
    else if (!std::strcmp(argv[i], "--width")) width = std::atoi(next());
    else if (!std::strcmp(argv[i], "--height")) height = std::atoi(next());
    else if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(next());
    else if (!std::strcmp(argv[i], "--show")) show = true;
    else {
      std::fprintf(stderr, "usage: %s [--out file.png] [--width W] [--height H] [--frames N] [--show]\n", argv[0]);
      return 2;
    }
  }
  if (width <= 0 || height <= 0) return 2;

  mz::SandboxWindow window;
  std::string error;
  if (!window.Open(width, height, show, &error)) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  mz::RegisterUiComponents();
  {
    // The inner block destroys the engine and module while the window, declared outside it, still
    // exists.
    mz::Engine engine;
    mz::UiModule ui;
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui.readInput = show;
    engine.AddModule(&ui);
    if (!ui.InitRenderer()) {
      std::fprintf(stderr, "the interface renderer did not start\n");
      return 1;
    }
    engine.scenes().Register("UiGallery", mz::BuildUiGallery);
    engine.scenes().LoadScene("UiGallery");
    // With --show the frame count is ignored and only Pump returning false ends the loop.
    // Otherwise the default 45 steps of 1/60 advance the scene by 0.75 seconds, however fast they
    // run.
    for (int f = 0; show || f < frames; ++f) {
      if (show && !window.Pump()) break;
      window.Clear(0.1f, 0.1f, 0.12f);
      engine.Frame(1.0f / 60);
      if (show) window.Swap();
    }
    if (!out.empty()) {
      if (!mz::SandboxWindow::SavePng(out, width, height, window.ReadPixels())) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
      }
      const auto& s = ui.stats();
      std::printf("wrote %s (%d x %d): %zu nodes, %zu triangles, %d draw calls\n", out.c_str(), width, height, s.nodes,
                  s.triangles, s.drawCalls);
    }
    ui.ShutdownRenderer();
    // The engine was given the address of ui, which is destroyed first as the later local, so it
    // is removed before the block ends.
    engine.RemoveModule(&ui);
  }
  return 0;
}
