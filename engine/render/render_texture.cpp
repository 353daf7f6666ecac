/*
 * Keeps the size and version of an off-screen target, and queues its GL names for release when it
 * dies.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/render_system.h"

namespace mz {
namespace {
std::atomic<uint64_t> gNextTargetId{1};
// Never destroyed: targets held by other statics die at exit after this list would.
std::vector<RenderTexture::Released>& ReleasedList() {
  static auto* names = new std::vector<RenderTexture::Released>();
  return *names;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(gNextTargetId++) {}

RenderTexture::~RenderTexture() {
  // Deleting GL objects needs their context, so the names wait for TakeReleased(); a target never
  // built has three zeros and queues nothing.
  if (glTexture || glFramebuffer || glDepth) ReleasedList().push_back({glTexture, glFramebuffer, glDepth});
}

void RenderTexture::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // The version now differs from builtVersion, so nativeTexture() asks for new storage. Sizes are
  // clamped first: Resize(0, 0) on a 1 × 1 target changes nothing.
  ++version_;
}

uint32_t RenderTexture::nativeTexture() {
  if (builtVersion != version_)
    if (RenderSystem* rs = RenderSystem::Current()) rs->PrepareTarget(*this);
  return glTexture;
}

std::vector<RenderTexture::Released> RenderTexture::TakeReleased() {
  std::vector<Released> out;
  out.swap(ReleasedList());
  return out;
}

}  // namespace mz
