/*
 * Keeps a process-wide list of enabled shadows and builds the geometry for each. OnEnable and
 * OnDisable maintain the list, with listIndex_ holding a shadow's own slot, or -1 when it is not
 * listed. All exposes the list, and AppendQuad turns one shadow into four vertices.
 */
#include "engine/render/blob_shadow.h"

#include <algorithm>

#include "engine/core/process_static.h"
#include "engine/core/scene_object.h"

namespace mz {
namespace {
std::vector<BlobShadow*>& Registry() {
  return ProcessStatic<std::vector<BlobShadow*>>::Get();  // outlives every shadow
}
// Lifted off the ground so the disc never flickers through the road it lies on.
constexpr float kLift = 0.03f;
}  // namespace

BlobShadow::~BlobShadow() {
  if (listIndex_ >= 0) OnDisable();
}

void BlobShadow::Visit(FieldVisitor& v) {
  v("size", size);
  v("opacity", opacity);
  v("groundHeight", groundHeight);
  v("fadeHeight", fadeHeight);
  v("offset", offset);
}

void BlobShadow::OnEnable() {
  if (listIndex_ >= 0) return;
  auto& list = Registry();
  listIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

void BlobShadow::OnDisable() {
  if (listIndex_ < 0) return;
  auto& list = Registry();
  BlobShadow* last = list.back();
  // The last shadow fills the freed slot, so removal needs no search but changes the order. If
  // this is the last one, both writes change nothing; resetting listIndex_ must come after them.
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
}

const std::vector<BlobShadow*>& BlobShadow::All() { return Registry(); }

void BlobShadow::AppendQuad(std::vector<SpriteVertex>& out) const {
  Vector3 p = transform()->position() + offset;
  float height = std::max(0.0f, p.y - groundHeight);
  // With the defaults, 4 units up gives t = 0.5: alpha 0.225 and a quad 0.9 wide.
  float t = fadeHeight > 0 ? std::clamp(height / fadeHeight, 0.0f, 1.0f) : 0.0f;
  float alpha = opacity * (1 - t);
  if (alpha <= 0.003f) return;
  float scale = 1 - 0.5f * t;
  float hx = size.x * 0.5f * scale, hz = size.y * 0.5f * scale;
  float y = groundHeight + kLift;
  uint32_t c = PackColor(Color(0, 0, 0, alpha));
  out.push_back({{p.x - hx, y, p.z - hz}, {0, 0}, c});
  out.push_back({{p.x + hx, y, p.z - hz}, {1, 0}, c});
  out.push_back({{p.x + hx, y, p.z + hz}, {1, 1}, c});
  out.push_back({{p.x - hx, y, p.z + hz}, {0, 1}, c});
}

}  // namespace mz
