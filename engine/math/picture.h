#pragma once
// A picture in memory: RGBA8 pixels, top row first (as picture files hold them). Shared by the web
// requests that decode pictures and the renderer that reads frames back.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mz {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  struct Rgb {
    int r = 0, g = 0, b = 0;
  };
  /// The pixel at (x, y), y counted from the top; black outside the picture.
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
  }
};

}  // namespace mz
