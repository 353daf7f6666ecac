/*
 * Gathers triangles into shared vertex and index arrays and cuts the indices into batches by the
 * textures they use. SetTexture and SetClip set state that AddVertex copies into each vertex, so
 * both come before the vertices they concern. AddTriangle then extends the last batch.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <memory>

namespace mz {

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clip_ = Rect(-1e9f, -1e9f, 2e9f, 2e9f);
  slot_ = mode_ = 0;
}

void UiDrawList::SetTexture(UiTextureRef tex, UiTexMode mode) {
  mode_ = static_cast<uint8_t>(mode);
  if (batches_.empty()) batches_.push_back({static_cast<uint32_t>(indices_.size()), 0, {}, 0});
  UiBatch* b = &batches_.back();
  // Only the last batch is searched, since going back to an earlier one would change the drawing
  // order.
  for (int i = 0; i < b->textureCount; ++i)
    if (b->textures[static_cast<size_t>(i)] == tex) {
      slot_ = static_cast<uint8_t>(i);
      return;
    }
  if (b->textureCount == UiBatch::kSlots) {
    // With eight slots taken, a ninth texture opens a batch at the current index count and gets
    // slot 0.
    batches_.push_back({static_cast<uint32_t>(indices_.size()), 0, {}, 0});
    b = &batches_.back();
  }
  b->textures[static_cast<size_t>(b->textureCount)] = tex;
  slot_ = static_cast<uint8_t>(b->textureCount++);
}

uint32_t UiDrawList::AddVertex(Vector2 p, Vector2 uv, uint32_t rgba) {
  vertices_.push_back({p.x, p.y, uv.x, uv.y, rgba, {clip_.xMin(), clip_.yMin(), clip_.xMax(), clip_.yMax()},
                       slot_, mode_, {0, 0}});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void UiDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Vertices added since Clear without SetTexture carry slot 0, the slot the white texture gets
  // here.
  if (batches_.empty()) SetTexture({WhiteTexture()});
  indices_.insert(indices_.end(), {a, b, c});
  batches_.back().indexCount += 3;
}

void UiDrawList::AddQuad(const Vector2 p[4], const Vector2 uv[4], uint32_t rgba) {
  uint32_t i0 = AddVertex(p[0], uv[0], rgba);
  AddVertex(p[1], uv[1], rgba);
  AddVertex(p[2], uv[2], rgba);
  AddVertex(p[3], uv[3], rgba);
  AddTriangle(i0, i0 + 1, i0 + 2);
  AddTriangle(i0, i0 + 2, i0 + 3);
}

// Rounds to nearest: 0.5 becomes 127.5 + 0.5, stored as 128.
uint32_t UiDrawList::Pack(Color c) {
  auto b = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

UiTexture* UiDrawList::WhiteTexture() {
  static std::unique_ptr<UiTexture> white = [] {
    auto t = std::make_unique<UiTexture>(4, 4);
    std::fill(t->pixels().begin(), t->pixels().end(), uint8_t(255));
    return t;
  }();
  return white.get();
}

}  // namespace mz
