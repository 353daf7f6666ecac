#pragma once
// An off-screen picture a camera draws into (colour texture plus depth), shown by a UI raw image:
// the shop's turning hero, the splash surface. The device creates the GL objects on first use.
#include <cstdint>
#include <memory>
#include <vector>

namespace mz {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Changes the size; the device makes new storage before the next draw into it.
  void Resize(int width, int height);

  /// The GL texture name of the colour picture (0 until the renderer has made it; asking makes it
  /// when a renderer exists). Row 0 is the bottom of the picture: a UI image shows it with v from
  /// 1 at the top to 0 at the bottom.
  uint32_t nativeTexture();

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  /// GL names left by targets destroyed since the last call; the device frees them with its context.
  struct Released {
    uint32_t texture, framebuffer, depth;
  };
  static std::vector<Released> TakeReleased();

  // Device bookkeeping: the GL names and the version they were made for.
  uint32_t glTexture = 0;
  uint32_t glFramebuffer = 0;
  uint32_t glDepth = 0;
  uint64_t builtVersion = 0;

 private:
  int width_, height_;
  uint64_t id_;
  uint64_t version_ = 1;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace mz
