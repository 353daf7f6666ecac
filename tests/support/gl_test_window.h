#pragma once
// The game's own window (engine/platform), hidden and on SDL's offscreen driver (EGL, no display),
// for the test programs that draw frames and read them back. A program keeps one for its whole run
// and never closes it:
//
//   mztest::GlTestWindow& Window() {
//     static mztest::GlTestWindow w("render checks", kSize, kSize);
//     return w;
//   }
#include <stdlib.h>

#include <string>

#include "engine/platform/platform.h"

namespace mztest {

class GlTestWindow {
 public:
  GlTestWindow(const char* title, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    mz::Window::Options o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    o.title = title;
    // Released on purpose: the context stays current until the program ends.
    window_ = mz::Window::Open(o, &error_).release();
  }
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;

  /// Whether the context is there and current, with the GL functions loaded.
  bool ok() const { return window_ != nullptr; }
  /// Why it is not.
  const std::string& error() const { return error_; }
  void Swap() { window_->Swap(); }

 private:
  mz::Window* window_ = nullptr;
  std::string error_;
};

}  // namespace mztest
