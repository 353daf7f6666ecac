#pragma once
// A mesh: triangles with flat normals, split into parts (sub-meshes) that take one material each.
// The CPU copy is the truth; the render device uploads it again whenever `version()` moved. Meshes
// are shared resources: every renderer that shows the same recipe holds the same MeshPtr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4.h"

namespace mz {

/// One corner of a triangle. Colour is RGBA8 (0xAABBGGRR in memory order r, g, b, a) and multiplies
/// the material colour, so merged meshes can carry several colours in one draw.
struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  uint32_t color = 0xffffffffu;
};

/// A run of the index list drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

/// Packs a colour into the vertex colour format.
uint32_t PackColor(Color c);

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  /// Parts in index order; a mesh with no explicit parts is one part over all indices.
  std::vector<SubMesh> submeshes;

  /// Call after editing the arrays: recomputes the bounds and asks for a new upload.
  void MarkChanged();

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const Bounds& bounds() const { return bounds_; }
  int subMeshCount() const { return static_cast<int>(submeshes.size()); }
  size_t triangleCount() const { return indices.size() / 3; }

  /// Unique for the life of the process; the device keys its buffers by it.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  /// Ids of meshes destroyed since the last call; the device frees their buffers with its context.
  static std::vector<uint64_t> TakeReleasedIds();

 private:
  std::string name_;
  Bounds bounds_;
  uint64_t id_;
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace mz
