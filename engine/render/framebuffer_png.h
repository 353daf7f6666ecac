#pragma once
// Frames to PNG files: screenshots (--screenshot), the gallery and the render checks of the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/picture.h"

namespace mz {

/// The frame drawn so far in the current GL context's window (call before the buffers swap), from
/// the bottom-left corner; alpha is made opaque. Empty when nothing could be read.
Picture ReadFramebuffer(int width, int height);
/// Writes a picture as PNG; false when the file cannot be written.
bool SavePng(const std::string& path, const Picture& picture);
/// ReadFramebuffer and SavePng in one.
bool SaveFramebufferPng(const std::string& path, int width, int height);

}  // namespace mz
