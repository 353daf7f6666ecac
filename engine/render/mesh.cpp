/*
 * Gives each mesh a unique id, works out its bounds and default part after an edit, and collects
 * the ids of destroyed meshes until TakeReleasedIds hands them over and leaves the list empty.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace mz {
namespace {
std::atomic<uint64_t> gNextMeshId{1};
// Never destroyed: shared resources held by other statics die at exit after this list would.
std::vector<uint64_t>& Released() {
  static auto* ids = new std::vector<uint64_t>();
  return *ids;
}
// Rounds to the nearest step after clamping: 0.5 becomes 127.5 + 0.5 = 128, and 1.7 becomes 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

uint32_t PackColor(Color c) {
  return static_cast<uint32_t>(ToByte(c.r)) | (static_cast<uint32_t>(ToByte(c.g)) << 8) |
         (static_cast<uint32_t>(ToByte(c.b)) << 16) | (static_cast<uint32_t>(ToByte(c.a)) << 24);
}

Mesh::Mesh() : id_(gNextMeshId++) {}

Mesh::~Mesh() { Released().push_back(id_); }

void Mesh::MarkChanged() {
  // The default part is added just once; indices appended later are not covered until the caller
  // updates submeshes.
  if (submeshes.empty() && !indices.empty()) submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  if (vertices.empty()) {
    bounds_ = {};
  } else {
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    bounds_ = Bounds::MinMax(lo, hi);
  }
  ++version_;
}

std::vector<uint64_t> Mesh::TakeReleasedIds() {
  std::vector<uint64_t> out;
  out.swap(Released());
  return out;
}

}  // namespace mz
