/*
 * Copies the window's pixels into a top-down RGBA picture and writes pictures as PNG.
 * SaveFramebufferPng chains the two, and SavePng refuses a picture without a size.
 */
#include "engine/render/framebuffer_png.h"

#include <glad/gl.h>

#include <algorithm>

#include <stb/stb_image_write.h>

namespace mz {

Picture ReadFramebuffer(int width, int height) {
  Picture pic;
  // The GL loader's function pointers stay null until loaded, so this also covers running without
  // GL.
  if (width <= 0 || height <= 0 || !glReadPixels) return pic;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows run bottom-up; pictures top-down.
  pic.width = width;
  pic.height = height;
  pic.rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // With height 3, picture row 0 comes from GL row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, pic.rgba.data() + static_cast<size_t>(y) * row);
  // Alpha left over from blending would otherwise show as transparency in the PNG.
  for (size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;
  return pic;
}

bool SavePng(const std::string& path, const Picture& p) {
  if (p.width <= 0 || p.height <= 0) return false;
  return stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4) != 0;
}

bool SaveFramebufferPng(const std::string& path, int width, int height) {
  return SavePng(path, ReadFramebuffer(width, height));
}

}  // namespace mz
