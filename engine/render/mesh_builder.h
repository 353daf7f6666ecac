#pragma once
// Procedural low-poly meshes. Every face gets its own corners and a face normal, which gives the
// flat-shaded look without any smoothing. Primitives are centred on the origin (before `offset`);
// sizes are full extents, so Box({1, 2, 3}) is 1 wide, 2 tall and 3 deep.
//
// Parts (material slots) of the primitives, so a second material paints a second surface:
//   box, chamferBox : 0 top, bottom, front and back (and the chamfers)   1 the two long sides (±x)
//   cylinder, cone  : 0 the mantle                                       1 the caps
//   ramp            : 0 slope, base and back                              1 the two side triangles
//   gem             : 0 the crown                                         1 the pavilion
//   extrude         : 0 front and back caps                               1 the walls
//   sphere, plane   : 0 everything
// A renderer with fewer materials than parts paints the remaining parts with its last material.
#include <vector>

#include "engine/render/mesh.h"

namespace mz {

class MeshBuilder {
 public:
  /// Faces added from now on go to `part` (a sub-mesh index).
  void SetPart(int part);
  /// Vertex colour of the faces added from now on.
  void SetColor(Color c) { color_ = PackColor(c); }

  /// A flat triangle; its normal follows the winding (a, b, c) by the right-hand rule of the
  /// coordinates, which is the outward side.
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua = {0, 0}, Vector2 ub = {1, 0}, Vector2 uc = {0, 1});
  /// A flat convex polygon whose normal points away from `inside`; UVs span the face 0..1.
  void AddFace(const std::vector<Vector3>& ring, Vector3 inside);
  /// Appends `mesh` placed by `placement`; its parts go to `part` (or keep their own when < 0) and
  /// its vertex colours are multiplied by `tint`.
  void Append(const Mesh& mesh, const Matrix4& placement, int part = -1, Color tint = Color::white());

  /// The mesh built so far; the builder is left empty.
  MeshPtr Build(std::string name = {});

  size_t triangleCount() const;

  // ---- primitives ------------------------------------------------------------------------------
  static MeshPtr Box(Vector3 size);
  /// A box whose twelve edges are cut at 45 degrees by `bevel` (clamped to under half the
  /// smallest side).
  static MeshPtr ChamferBox(Vector3 size, float bevel);
  /// A faceted cylinder along y; `taper` scales the top cap (1 straight, 0 a cone).
  static MeshPtr Cylinder(Vector3 size, int segments, float taper = 1);
  static MeshPtr Cone(Vector3 size, int segments) { return Cylinder(size, segments, 0); }
  /// A faceted sphere (or ellipsoid) with `segments` around and segments / 2 rings.
  static MeshPtr Sphere(Vector3 size, int segments);
  /// A cut gem: a table (`table` of the girdle width), star facets down to the girdle and a pointed
  /// pavilion; `facets` around.
  static MeshPtr Gem(Vector3 size, int facets, float table = 0.55f);
  /// A flat plane facing up (size.x by size.z), split into divisions × divisions quads.
  static MeshPtr Plane(Vector3 size, int divisions);
  /// A ramp rising along +z from the bottom front edge to the full height at the back.
  static MeshPtr Ramp(Vector3 size);
  /// `outline` (in the xy plane, either winding, may be concave) extruded `depth` along z.
  static MeshPtr Extrude(const std::vector<Vector2>& outline, float depth);

 private:
  void EnsurePart();
  struct Part {
    std::vector<uint32_t> indices;
  };
  std::vector<Vertex> vertices_;
  std::vector<Part> parts_;
  int part_ = 0;
  uint32_t color_ = 0xffffffffu;
};

/// Triangulates a simple polygon (either winding) by ear clipping; returns index triples into
/// `polygon`, wound like the polygon itself. Degenerate input gives fewer triangles, never a loop.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon);

}  // namespace mz
