#pragma once
// The window of the look tests: the game's own window, hidden, opened for one test and closed after
// it; each shot reads the frame just drawn, keeps it as <dir>/<name>.png for people to look at and
// presents it. `CountNear` is the loose check those tests make of a shot.
//
//   LookWindow look(360, 640);
//   if (!look.ok()) GTEST_SKIP() << "no GL here: " << look.error();
//   Frames(1);
//   mz::Picture p = look.Keep(MZ_LOOK_DIR, "01_run");
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/picture.h"
#include "engine/platform/platform.h"
#include "engine/render/framebuffer_png.h"

namespace mztest {

class LookWindow {
 public:
  LookWindow(int width, int height) : width_(width), height_(height) {
    mz::Window::Options o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    window_ = mz::Window::Open(o, &error_);
  }
  bool ok() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }
  void Close() { window_.reset(); }

  /// The frame just drawn, kept as <dir>/<name>.png, then presented.
  mz::Picture Keep(const std::string& dir, const std::string& name) {
    std::filesystem::create_directories(dir);
    mz::Picture p = mz::ReadFramebuffer(width_, height_);
    mz::SavePng(dir + "/" + name + ".png", p);
    window_->Swap();
    return p;
  }

  /// Pixels within `tolerance` (sum over the channels, 0-255) of the colour 0xRRGGBB in the box
  /// (fractions of the picture, y from the top).
  static int CountNear(const mz::Picture& p, unsigned rgb, float x0, float y0, float x1, float y1, int tolerance) {
    const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    int n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
      for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
        const auto c = p.At(x, y);
        if (std::abs(c.r - r) + std::abs(c.g - g) + std::abs(c.b - b) < tolerance) ++n;
      }
    return n;
  }

 private:
  int width_, height_;
  std::unique_ptr<mz::Window> window_;
  std::string error_;
};

}  // namespace mztest
