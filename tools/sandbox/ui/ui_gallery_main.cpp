// The interface gallery on its own: `mizzletrek-ui-gallery --out gallery.png` renders it under
// whatever video driver SDL has (offscreen when there is no display) and saves a frame; `--show`
// opens a window to play with (Escape closes it).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/framebuffer_png.h"
#include "engine/render/render_system.h"
#include "engine/ui/gallery/ui_gallery.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_module.h"
#include "offscreen_window.h"

// Shows the interface gallery through the engine's renderer, either for a set number of frames in
// a hidden window or live until the window is closed. The window comes first, then the renderer,
// then the engine with both as modules; the gallery is registered as a scene, loaded and stepped
// frame by frame. If a path was given, the last picture is saved with its counts before the
// modules are taken down.
int main(int argc, char** argv) {
  std::string out;
  int width = 540, height = 960, frames = 45;
  bool show = false;
  for (int i = 1; i < argc; ++i) {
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

  // The last argument is vsync: a shown window is paced by the display, while a hidden one runs
  // its frames without waiting.
  mz::OffscreenWindow window(width, height, !show, show);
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
  {
    mz::Engine engine;
    mz::UiModule ui;
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    // Input is read only in a shown window, so a saved picture does not depend on the pointer or
    // keys.
    ui.readInput = show;
    engine.AddModule(render.get());
    engine.AddModule(&ui);
    ui.InitRenderer(render->device());
    // The gallery over a dark backdrop: a camera that only clears.
    engine.scenes().Register("UiGallery", [](mz::Scene& scene) {
      mz::BuildUiGallery(scene);
      auto* camera = scene.CreateObject("Backdrop")->AddComponent<mz::Camera>();
      camera->clearFlags = mz::CameraClear::kSolidColor;
      camera->backgroundColor = mz::Color(0.1f, 0.1f, 0.12f);
      camera->cullingMask = 0;
    });
    engine.scenes().LoadScene("UiGallery");
    // With --show the frame count is ignored and only Poll ends the loop. Otherwise the default 45
    // frames of 1/60 s advance the gallery by 0.75 s, however long they take to draw.
    for (int f = 0; show || f < frames; ++f) {
      if (show) {
        // Starts the new input frame before Poll gathers events, so what it gathers is there for
        // the Frame call below.
        mz::Input::BeginFrame();
        if (!window.Poll()) break;
      }
      engine.Frame(1.0f / 60);
      if (show) window.Swap();
    }
    if (!out.empty()) {
      if (!mz::SaveFramebufferPng(out, width, height)) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
      }
      const auto& s = ui.stats();
      std::printf("wrote %s (%d x %d): %zu nodes, %zu triangles, %d draw calls\n", out.c_str(), width, height, s.nodes,
                  s.triangles, s.drawCalls);
    }
    // Needs the device, so it runs before the renderer leaves the engine and is destroyed at the
    // end of main.
    ui.ShutdownRenderer();
    engine.RemoveModule(&ui);
    engine.RemoveModule(render.get());
  }
  return 0;
}
