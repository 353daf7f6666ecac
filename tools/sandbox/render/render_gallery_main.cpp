// The render gallery: the toy city (left) and every mesh and material on plinths (right).
//   mizzletrek-gallery --out gallery.png        draw offscreen and save the picture
//   mizzletrek-gallery                          show it in a window (Esc closes)
// Options: --frames N (frames simulated before the picture, 90), --size W H (1080 960),
// --no-bend, --no-fog, --city (only the city, full width).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/framebuffer_png.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "offscreen_window.h"
#include "toy_city.h"

// With --out the frames advance in fixed steps of 1/60 s, so the picture does not depend on the
// machine's speed; without it they follow the clock until the window closes. Bad arguments return
// 2, later failures 1.
int main(int argc, char** argv) {
  std::string out;
  int frames = 90, width = 1080, height = 960;
  bool cityOnly = false;
  mz::ToyCityOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (a == "--size" && i + 2 < argc) width = std::atoi(argv[++i]), height = std::atoi(argv[++i]);
    else if (a == "--no-bend") options.bend = false;
    else if (a == "--no-fog") options.fog = false;
    else if (a == "--city") cityOnly = true;
    else {
      std::fprintf(stderr, "usage: %s [--out FILE.png] [--frames N] [--size W H] [--no-bend] [--no-fog] [--city]\n",
                   argv[0]);
      return 2;
    }
  }
  // Comes before CreateGl, which needs the GL context this window brings. It is hidden when a
  // picture is to be saved.
  mz::OffscreenWindow window(width, height, !out.empty());
  if (!window.ok()) {
    std::fprintf(stderr, "no GL context: %s\n", window.error().c_str());
    return 1;
  }
  mz::Engine engine;
  std::string error;
  auto render = mz::RenderSystem::CreateGl(&error);
  if (!render) {
    std::fprintf(stderr, "renderer: %s\n", error.c_str());
    return 1;
  }
  // The engine gets a bare pointer; main keeps ownership of the renderer.
  engine.AddModule(render.get());

  constexpr int kGalleryLayer = 8;
  mz::ToyCityStats stats = mz::BuildToyCity(engine.activeScene(), options);
  // The city must be built first, since that creates the camera fetched here.
  mz::Camera* city = mz::Camera::main();
  // Clears bit 8 from the city camera's mask, while the gallery camera draws that bit alone. Both
  // sets share one scene, and each camera sees its own.
  city->cullingMask &= ~(1u << kGalleryLayer);
  if (!cityOnly) {
    city->viewportSize = {0.5f, 1};
    mz::BuildShapeGallery(engine.activeScene(), kGalleryLayer, 0.5f, 0.5f);
  }
  std::printf("GL renderer: %s\n", render->rendererName().c_str());
  std::printf("city: %d renderers, %zu triangles\n", stats.objects, stats.triangles);

  if (!out.empty()) {
    for (int f = 0; f < frames; ++f) {
      engine.Frame(1.0f / 60);
      // The last frame is not swapped: after a swap the back buffer's contents are undefined, and
      // the save below needs them. 90 frames make 89 swaps.
      if (f + 1 < frames) window.Swap();
    }
    const mz::RenderStats& s = render->stats();
    std::printf("last frame: %d draws, %zu instances, %zu triangles, %d sprites\n", s.drawCalls, s.instances,
                s.triangles, s.sprites);
    if (!mz::SaveFramebufferPng(out, width, height)) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      return 1;
    }
    std::printf("saved %s (%dx%d)\n", out.c_str(), width, height);
    return 0;
  }
  uint32_t last = SDL_GetTicks();
  while (window.Poll()) {
    uint32_t now = SDL_GetTicks();
    // Milliseconds to seconds. The unsigned subtraction stays right even when the tick counter
    // wraps.
    engine.Frame(static_cast<float>(now - last) / 1000.0f);
    last = now;
    window.Swap();
  }
  return 0;
}
