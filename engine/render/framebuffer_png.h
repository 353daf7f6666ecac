#pragma once
// Frames to PNG files: screenshots (--screenshot), the gallery and the render checks of the tests.
#include <cstdint>
#include <string>
#include <vector>

namespace mz {

/// RGBA8 pixels, top row first (as a picture file wants them).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  /// The pixel at (x, y), y counted from the top; black outside the picture.
  struct Rgb {
    int r = 0, g = 0, b = 0;
  };
  Rgb At(int x, int y) const;
};

/// The frame drawn so far in the current GL context's window (call before the buffers swap), from
/// the bottom-left corner; alpha is made opaque. Empty when nothing could be read.
Picture ReadFramebuffer(int width, int height);
/// Writes a picture as PNG; false when the file cannot be written.
bool SavePng(const std::string& path, const Picture& picture);
/// ReadFramebuffer and SavePng in one.
bool SaveFramebufferPng(const std::string& path, int width, int height);

}  // namespace mz
