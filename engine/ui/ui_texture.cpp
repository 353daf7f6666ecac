/*
 * Keeps the CPU pixels of interface textures and records which rows a device has yet to take.
 * Writers change the pixels and call MarkDirty, which raises the version and merges the rows into
 * sorted spans; the renderer uploads and clears them. Ids of destroyed textures wait in a shared
 * list until the renderer takes them.
 */
#include "engine/ui/ui_texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace mz {

namespace {
std::atomic<uint64_t> gNextId{1};
// Never destroyed: textures held by other statics die after it at exit.
std::vector<uint64_t>& Released() {
  static auto* ids = new std::vector<uint64_t>();
  return *ids;
}
}  // namespace

// Sizes below 1 become 1, and a new texture starts with all its rows marked, so its first upload
// is whole.
UiTexture::UiTexture(int width, int height, UiTextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), id_(gNextId++), dirtyY1_(height_) {
  pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
  dirtySpans_.emplace_back(0, height_);
}

UiTexture::~UiTexture() {
  if (onDevice) Released().push_back(id_);
}

std::shared_ptr<UiTexture> UiTexture::FromRgba(int width, int height, const uint8_t* rgba) {
  auto t = std::make_shared<UiTexture>(width, height);
  if (rgba) std::memcpy(t->pixels_.data(), rgba, t->pixels_.size());
  return t;
}

void UiTexture::MarkDirty(int y0, int y1) {
  if (y1 < 0) y1 = height_;
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, 0, height_);
  if (y1 <= y0) return;
  dirtyY0_ = std::min(dirtyY0_, y0);
  dirtyY1_ = std::max(dirtyY1_, y1);
  ++version_;
  // Into the sorted spans: every span within reach of [y0, y1) is folded into it.
  auto first = std::lower_bound(dirtySpans_.begin(), dirtySpans_.end(), y0 - kSpanJoinRows,
                                [](const std::pair<int, int>& s, int y) { return s.second < y; });
  // With spans {0,10} and {100,110}, marking [20,30) starts at the first, as 10 >= 20 - 16, and
  // folds it into {0,30}; 100 lies beyond 30 + 16 and stays apart. Spans therefore remain sorted
  // with gaps of more than 16 rows.
  auto last = first;
  while (last != dirtySpans_.end() && last->first <= y1 + kSpanJoinRows) {
    y0 = std::min(y0, last->first);
    y1 = std::max(y1, last->second);
    ++last;
  }
  first = dirtySpans_.erase(first, last);
  dirtySpans_.insert(first, {y0, y1});
}

std::vector<uint64_t> UiTexture::TakeReleasedIds() {
  std::vector<uint64_t> out;
  out.swap(Released());
  return out;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<UiTexture> tex, Edges border, float ppu) {
  auto s = std::make_shared<Sprite>();
  // Reads the size before `tex` is moved from on the next line.
  s->rect = Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
  s->texture = std::move(tex);
  s->border = border;
  s->pixelsPerUnit = ppu;
  return s;
}

}  // namespace mz
