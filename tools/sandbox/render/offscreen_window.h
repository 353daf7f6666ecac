#pragma once
// The game's own window (engine/platform) for the sandbox and the benchmark, hidden when only a
// picture or a timing is wanted. With no display it falls back to SDL's offscreen driver (EGL).
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace mz {

class OffscreenWindow {
 public:
  OffscreenWindow(int width, int height, bool hidden, bool vsync = false) {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window::Options o;
    o.width = width;
    o.height = height;
    o.hidden = hidden;
    o.vsync = vsync;
    o.title = "Mizzletrek gallery";
    window_ = Window::Open(o, &error_);
  }

  bool ok() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }
  void Swap() { window_->Swap(); }
  /// False once the window was asked to close (or Escape is held).
  bool Poll() { return window_->PollEvents() && !Input::GetKey(KeyCode::Escape); }

 private:
  std::unique_ptr<Window> window_;
  std::string error_;
};

}  // namespace mz
