/*
 * Checks generated meshes by measuring them instead of comparing vertex lists: enclosed volume,
 * stored normals against winding, part counts and bounds. SignedVolume and ExpectFlatNormals both
 * walk the index list in threes, and they judge the single primitives as well as the mesh merged
 * by Append. Polygon triangulation is judged by its summed area, and recipes by whether their keys
 * differ when one field does. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_recipe.h"

namespace mz {
namespace {

// The volume enclosed by a closed mesh (divergence theorem). It comes out right only when every face
// is there and faces outwards, so one number checks both.
double SignedVolume(const Mesh& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
            c = m.vertices[m.indices[i + 2]].position;
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. What lies
    // outside the shape cancels out, so a closed mesh gives the same sum wherever it sits: a box
    // of 2 x 3 x 4 gives 24, or -24 with every face turned inwards.
    v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
  }
  return v;
}

// Every stored normal is the unit normal of its triangle's winding (the shading matches the faces).
void ExpectFlatNormals(const Mesh& m, const std::string& what) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position).Normalized();
    for (const Vertex* v : {&a, &b, &c}) {
      ASSERT_NEAR(Vector3::Dot(v->normal, n), 1.0f, 1e-3f) << what << " triangle " << i / 3;
    }
  }
}

// The polygon is n triangles of area sin(2π/n)/2 around the centre of a unit circle, stretched by
// both radii. For n = 12, rx = 1 and rz = 2 that is 0.5 · 12 · 0.5 · 2 = 6.
float NGonArea(int n, float rx, float rz) {
  return 0.5f * static_cast<float>(n) * std::sin(2 * mathf::kPi / static_cast<float>(n)) * rx * rz;
}

struct PrimitiveCase {
  const char* name;
  std::function<MeshPtr()> make;
  double volumeLow, volumeHigh;  // what the closed, outward shape must enclose
  int parts;
};

TEST(MeshBuilder, PrimitivesAreClosedOutwardAndFlat) {
  const double box = 2.0 * 3.0 * 4.0;
  // The radii are half the x and z sizes. Area 6 times height 3 gives 18, and the cone must
  // enclose a third of that, 6.
  const double prism12 = NGonArea(12, 1, 2) * 3.0;
  const std::vector<Vector2> ell = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // area 5, concave
  // Exact shapes have equal bounds. The sphere's flat faces cut inside the true surface, so its
  // upper bound is 4π/3, the volume for radius 1.
  const PrimitiveCase cases[] = {
      {"box", [] { return MeshBuilder::Box({2, 3, 4}); }, box, box, 2},
      // Cutting the edges removes a little, never more than the corners' share.
      {"chamferBox", [] { return MeshBuilder::ChamferBox({2, 3, 4}, 0.3f); }, box * 0.85, box * 0.999, 2},
      {"cylinder", [] { return MeshBuilder::Cylinder({2, 3, 4}, 12); }, prism12, prism12, 2},
      {"cone", [] { return MeshBuilder::Cone({2, 3, 4}, 12); }, prism12 / 3, prism12 / 3, 2},
      {"sphere", [] { return MeshBuilder::Sphere({2, 2, 2}, 12); }, 4.18879 * 0.85, 4.18879, 1},
      {"gem", [] { return MeshBuilder::Gem({2, 1.5f, 2}, 8); }, 1.0, 3.0, 2},
      {"ramp", [] { return MeshBuilder::Ramp({2, 3, 4}); }, box / 2, box / 2, 2},
      {"extrude", [ell] { return MeshBuilder::Extrude(ell, 2); }, 10, 10, 2},
  };
  for (const auto& c : cases) {
    MeshPtr m = c.make();
    ASSERT_TRUE(m) << c.name;
    EXPECT_GT(m->triangleCount(), 0u) << c.name;
    double v = SignedVolume(*m);
    EXPECT_GE(v, c.volumeLow - 1e-3) << c.name;
    EXPECT_LE(v, c.volumeHigh + 1e-3) << c.name;
    EXPECT_EQ(m->subMeshCount(), c.parts) << c.name;
    ExpectFlatNormals(*m, c.name);
  }
}

TEST(MeshBuilder, BoxSidesAreTheSecondPart) {
  // The long sides take the second material (a train's livery), everything else the first.
  MeshPtr m = MeshBuilder::Box({2, 3, 4});
  ASSERT_EQ(m->subMeshCount(), 2);
  const SubMesh& sides = m->submeshes[1];
  EXPECT_EQ(sides.indexCount, 12u);  // two faces of two triangles
  for (uint32_t i = sides.firstIndex; i < sides.firstIndex + sides.indexCount; ++i)
    EXPECT_NEAR(std::fabs(m->vertices[m->indices[i]].normal.x), 1.0f, 1e-5f);
  EXPECT_EQ(m->bounds().extents, Vector3(1, 1.5f, 2));
}

TEST(MeshBuilder, PlaneFacesUpAndSpansItsSize) {
  // Four cells each way make 16 squares, so 32 triangles. An open sheet encloses no volume, so its
  // normals and winding are checked one by one instead of through SignedVolume.
  MeshPtr m = MeshBuilder::Plane({10, 0, 20}, 4);
  EXPECT_EQ(m->triangleCount(), 32u);
  for (const Vertex& v : m->vertices) EXPECT_EQ(v.normal, Vector3(0, 1, 0));
  for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
    Vector3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
            c = m->vertices[m->indices[i + 2]].position;
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0) << "winding must give the up normal";
  }
  EXPECT_EQ(m->bounds().extents, Vector3(5, 0, 10));
}

TEST(MeshBuilder, AppendKeepsFacesOutwardUnderMirrorAndScale) {
  MeshPtr box = MeshBuilder::Box({1, 1, 1});
  MeshBuilder mb;
  // Mirroring turns the winding round. Unless Append swaps it back, this copy counts as -2 and the
  // sum below comes to 1, not 5.
  mb.Append(*box, Matrix4::TRS({5, 0, 0}, Quaternion::identity(), {-2, 1, 1}), 0);  // mirrored
  mb.Append(*box, Matrix4::TRS({-5, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 3, 1}), 1, Color(1, 0, 0));
  MeshPtr merged = mb.Build("merged");
  EXPECT_NEAR(SignedVolume(*merged), 2.0 + 3.0, 1e-4);
  ExpectFlatNormals(*merged, "merged");
  // A box has two parts of its own, so a total of two shows that each copy went whole into the
  // part number it was given.
  ASSERT_EQ(merged->subMeshCount(), 2);
  // The tint went into the second copy's vertex colours only.
  EXPECT_EQ(merged->vertices.front().color, 0xffffffffu);
  EXPECT_EQ(merged->vertices.back().color, PackColor(Color(1, 0, 0)));
}

TEST(TriangulatePolygon, ConcaveAndClockwiseOutlinesCoverTheirArea) {
  struct Case {
    const char* name;
    std::vector<Vector2> polygon;
    float area;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"L concave", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
      {"L clockwise", {{0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}, {0, 0}}, 5},
      {"arrow", {{0, 1}, {2, 1}, {2, 0}, {4, 2}, {2, 4}, {2, 3}, {0, 3}}, 8},
  };
  for (const auto& c : cases) {
    std::vector<int> tris = TriangulatePolygon(c.polygon);
    // A simple polygon with n corners splits into n - 2 triangles: the 6 corners of the L give 4,
    // which is 12 indices.
    ASSERT_EQ(tris.size(), (c.polygon.size() - 2) * 3) << c.name;
    float sum = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
      Vector2 a = c.polygon[static_cast<size_t>(tris[t])], b = c.polygon[static_cast<size_t>(tris[t + 1])],
              d = c.polygon[static_cast<size_t>(tris[t + 2])];
      // The sign is dropped, so this tests coverage only, not the winding of the returned
      // triangles.
      sum += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(sum, c.area, 1e-4f) << c.name;
  }
  EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
}

TEST(MeshRecipe, KeysTellRecipesApart) {
  MeshRecipe a;
  a.shape = Primitive::kBox;
  a.size = {1, 2, 3};
  MeshRecipe same = a;
  // Each variant changes one field of the copy, so a key that left out size, offset or shape would
  // fail here.
  MeshRecipe taller = a;
  taller.size.y = 2.5f;
  MeshRecipe moved = a;
  moved.offset = {0, 1, 0};
  MeshRecipe chamfered = a;
  chamfered.shape = Primitive::kChamferBox;
  EXPECT_EQ(a.Key(), same.Key());
  for (const MeshRecipe* other : {&taller, &moved, &chamfered}) EXPECT_NE(a.Key(), other->Key());
  EXPECT_EQ(ParsePrimitive("wedge"), Primitive::kRamp);
  EXPECT_FALSE(ParsePrimitive("teapot"));
  // The offset moves the built mesh: a pivot at the bottom.
  EXPECT_EQ(moved.Build()->bounds().center, Vector3(0, 1, 0));
}

}  // namespace
}  // namespace mz
