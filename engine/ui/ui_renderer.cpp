/*
 * Hands a finished draw list to the render device in one call. Draw first frees the device's
 * copies of destroyed textures, then turns each non-empty batch into a device batch, uploading the
 * textures it samples on the way. Prepare uses the same upload ahead of time. With no device set,
 * both do nothing.
 */
#include "engine/ui/ui_renderer.h"

#include <iterator>

namespace mz {

namespace {

// The device's copy of `t` brought up to date; its changed rows are then spent.
void Upload(RenderDevice& device, UiTexture& t) {
  UiTexturePixels p;
  p.id = t.id();
  p.version = t.version();
  p.width = t.width();
  p.height = t.height();
  p.format = t.format() == UiTextureFormat::kAlpha8 ? UiPixelFormat::kAlpha8 : UiPixelFormat::kRgba8;
  p.smooth = t.smooth;
  // `p` only points at the pixels and at the local spans, so both have to stay in place until the
  // upload call returns.
  p.pixels = t.pixels().data();
  p.changedY0 = t.dirtyY0();
  p.changedY1 = t.dirtyY1();
  UiRowSpan spans[16];
  const auto& dirty = t.dirtySpans();
  // More spans than that (a page written all over): the one band around them.
  if (dirty.size() <= std::size(spans)) {
    for (size_t i = 0; i < dirty.size(); ++i) spans[i] = {dirty[i].first, dirty[i].second};
    p.changedSpans = spans;
    p.changedSpanCount = dirty.size();
  }
  device.UploadUiTexture(p);
  t.onDevice = true;
  t.ClearDirty();
}

}  // namespace

void UiRenderer::Prepare(UiTexture& texture) {
  if (device_) Upload(*device_, texture);
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height) {
  drawCalls_ = 0;
  if (!device_) return;
  // Taken after the device check, so ids stay listed while there is no device, and before the
  // empty-list return, so textures are freed even in frames that draw nothing.
  std::vector<uint64_t> dead = UiTexture::TakeReleasedIds();
  if (!dead.empty()) device_->ReleaseUiTextures(dead);
  if (list.indices().empty() || width <= 0 || height <= 0) return;

  batches_.clear();
  for (const UiBatch& b : list.batches()) {
    if (!b.indexCount) continue;
    UiDrawBatch& d = batches_.emplace_back();
    d.indexStart = b.indexStart;
    d.indexCount = b.indexCount;
    d.textureCount = b.textureCount;
    for (int s = 0; s < b.textureCount; ++s) {
      const UiTextureRef& r = b.textures[static_cast<size_t>(s)];
      // A native handle wins over a UiTexture and is passed on without an upload.
      if (r.external) {
        d.textures[s].native = r.external;
      } else if (r.texture) {
        Upload(*device_, *r.texture);
        d.textures[s].texture = r.texture->id();
      }
    }
  }
  device_->DrawUi(list.vertices().data(), list.vertices().size(), list.indices().data(), list.indices().size(),
                  batches_.data(), batches_.size(), {width, height});
  drawCalls_ = static_cast<int>(batches_.size());
}

}  // namespace mz
