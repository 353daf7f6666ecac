#include "engine/render/null_render_device.h"

namespace mz {

void NullRenderDevice::BeginFrame(PixelSize, PixelSize) {
  // Nothing holds GPU copies, but the lists of dead resources must not grow for ever.
  Mesh::TakeReleasedIds();
  Texture::TakeReleasedIds();
  RenderTexture::TakeReleased();
}

void NullRenderDevice::UploadUiTexture(const UiTexturePixels& t) {
  auto [it, fresh] = uiTextures_.try_emplace(t.id, 0);
  if (!fresh && it->second == t.version) return;
  if (fresh) {
    ++ui_.texturesMade;
    ui_.rowsUploaded += static_cast<size_t>(t.height);
  } else if (t.changedY1 > t.changedY0) {
    ++ui_.texturesUpdated;
    ui_.rowsUploaded += static_cast<size_t>(t.changedY1 - t.changedY0);
  }
  it->second = t.version;
}

void NullRenderDevice::ReleaseUiTextures(const std::vector<uint64_t>& ids) {
  for (uint64_t id : ids) ui_.texturesReleased += static_cast<int>(uiTextures_.erase(id));
}

void NullRenderDevice::DrawUi(const UiVertex*, size_t vertexCount, const uint32_t*, size_t indexCount,
                              const UiDrawBatch* batches, size_t batchCount, PixelSize screen) {
  ++ui_.draws;
  ui_.vertices += vertexCount;
  ui_.triangles += indexCount / 3;
  ui_.lastScreen = screen;
  for (size_t i = 0; i < batchCount; ++i) {
    const UiDrawBatch& b = batches[i];
    if (!b.indexCount) continue;
    ++ui_.drawCalls;
    ui_.slotsBound += b.textureCount;
    for (int s = 0; s < b.textureCount; ++s)
      if (b.textures[s].texture && !uiTextures_.count(b.textures[s].texture)) ++ui_.unknownTextures;
  }
}

uint64_t NullRenderDevice::uiTextureVersion(uint64_t id) const {
  auto it = uiTextures_.find(id);
  return it == uiTextures_.end() ? 0 : it->second;
}

std::unique_ptr<RenderDevice> CreateNullRenderDevice() { return std::make_unique<NullRenderDevice>(); }

}  // namespace mz
