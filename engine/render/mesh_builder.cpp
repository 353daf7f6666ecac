/*
 * Gathers triangles into one vertex array and one index list per part, then joins the parts into a
 * mesh in Build, which also resets the builder. AddTriangle keeps the winding it is given, AddFace
 * turns a ring away from an inside point, and Append copies a placed mesh. The ready-made shapes
 * each drive a local builder and choose a part for each group of faces; Plane writes the arrays
 * directly, and Extrude cuts its caps with TriangulatePolygon.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace mz {
namespace {

// The three indices must be 0, 1 and 2 in some order, or one value overwrites another. Axis(1, 5,
// 2, 6, 0, 7) gives (7, 5, 6), which lets the box code treat its axes alike.
Vector3 Axis(int axis, float a, int other1, float b, int other2, float c) {
  float v[3] = {0, 0, 0};
  v[axis] = a;
  v[other1] = b;
  v[other2] = c;
  return {v[0], v[1], v[2]};
}

/// Newell's normal of a ring: robust for any planar polygon, zero for a degenerate one.
Vector3 RingNormal(const std::vector<Vector3>& ring) {
  Vector3 n;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vector3& p = ring[i];
    const Vector3& q = ring[(i + 1) % ring.size()];
    // The sum points along the right-hand normal of the ring and is twice its area long: a
    // counter-clockwise unit square in xy gives (0, 0, 2).
    n.x += (p.y - q.y) * (p.z + q.z);
    n.y += (p.z - q.z) * (p.x + q.x);
    n.z += (p.x - q.x) * (p.y + q.y);
  }
  return n;
}

// Positive for a counter-clockwise outline and negative for a clockwise one; the square (0,0),
// (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return a * 0.5f;
}

// Twice the signed area of triangle abc: positive when c lies to the left of the line from a to b,
// zero when the three are in line.
float Cross2(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an outline that touches
// a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

// ---- building --------------------------------------------------------------------------------------

void MeshBuilder::SetPart(int part) {
  // Negative parts fall back to 0. Jumping ahead creates the parts between as empty ones:
  // SetPart(2) on a new builder makes three.
  part_ = std::max(0, part);
  EnsurePart();
}

void MeshBuilder::EnsurePart() {
  if (parts_.size() <= static_cast<size_t>(part_)) parts_.resize(static_cast<size_t>(part_) + 1);
}

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc) {
  // The winding decides which way the normal points (right-hand rule), and its length is twice the
  // area, which the next test uses.
  Vector3 n = Vector3::Cross(b - a, c - a);
  float len = n.Magnitude();
  if (len < 1e-12f) return;  // a sliver shades as noise and covers no pixel
  n = n / len;
  EnsurePart();
  // Corners are not shared between triangles, because each triangle carries its own flat normal.
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({a, n, ua, color_});
  vertices_.push_back({b, n, ub, color_});
  vertices_.push_back({c, n, uc, color_});
  auto& idx = parts_[static_cast<size_t>(part_)].indices;
  idx.insert(idx.end(), {base, base + 1, base + 2});
}

void MeshBuilder::AddFace(const std::vector<Vector3>& ringIn, Vector3 inside) {
  if (ringIn.size() < 3) return;
  std::vector<Vector3> ring = ringIn;
  Vector3 n = RingNormal(ring);
  if (n.SqrMagnitude() < 1e-16f) return;
  Vector3 centroid;
  for (auto& p : ring) centroid += p;
  centroid = centroid / static_cast<float>(ring.size());
  // The ring is reversed and the normal negated together, so winding and shading agree. If inside
  // lies in the plane of the face, the dot product is zero and the given winding stands, so
  // callers need a point clearly behind the face.
  if (Vector3::Dot(n, centroid - inside) < 0) {
    std::reverse(ring.begin(), ring.end());
    n = -n;
  }
  n = n.Normalized();
  // Texture axes in the face: u to the right and v up as seen from outside.
  Vector3 up = std::fabs(n.y) > 0.9f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // The up vector switches to z for nearly level faces, since a cross product with a parallel
  // vector would vanish. For n = (0, 0, 1) this gives u = (-1, 0, 0) and v = (0, 1, 0).
  Vector3 u = Vector3::Cross(n, up).Normalized();
  Vector3 v = Vector3::Cross(u, n);
  float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
  for (auto& p : ring) {
    float pu = Vector3::Dot(p, u), pv = Vector3::Dot(p, v);
    u0 = std::min(u0, pu), u1 = std::max(u1, pu), v0 = std::min(v0, pv), v1 = std::max(v1, pv);
  }
  // The texture is stretched so that the face's extent along u and v becomes 0..1, whatever its
  // proportions. An extent near zero is replaced by 1 to avoid dividing by it.
  float du = u1 - u0 > 1e-9f ? u1 - u0 : 1, dv = v1 - v0 > 1e-9f ? v1 - v0 : 1;
  EnsurePart();
  auto base = static_cast<uint32_t>(vertices_.size());
  for (auto& p : ring)
    vertices_.push_back({p, n, {(Vector3::Dot(p, u) - u0) / du, (Vector3::Dot(p, v) - v0) / dv}, color_});
  auto& idx = parts_[static_cast<size_t>(part_)].indices;
  // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3). This fits convex
  // rings; a ring with a dent could be covered wrongly, which is why Extrude triangulates its caps
  // instead.
  for (uint32_t i = 1; i + 1 < ring.size(); ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::Append(const Mesh& mesh, const Matrix4& m, int part, Color tint) {
  // Normals go through the cofactor matrix (the inverse transpose up to scale), so squashed
  // pieces keep faces lit correctly; a mirroring placement also turns the winding round.
  Vector3 a{m.m[0], m.m[1], m.m[2]}, b{m.m[4], m.m[5], m.m[6]}, c{m.m[8], m.m[9], m.m[10]};
  Vector3 ca = Vector3::Cross(b, c), cb = Vector3::Cross(c, a), cc = Vector3::Cross(a, b);
  // This is the determinant of the placement's 3×3 part; a negative value means the placement
  // mirrors.
  bool mirrored = Vector3::Dot(a, ca) < 0;
  bool tinted = !(tint == Color::white());
  // Source indices count from 0, so they are shifted by the number of vertices already here.
  auto base = static_cast<uint32_t>(vertices_.size());
  for (const Vertex& src : mesh.vertices) {
    Vertex v = src;
    v.position = m.MultiplyPoint(src.position);
    Vector3 n = ca * src.normal.x + cb * src.normal.y + cc * src.normal.z;
    // Cofactors equal the inverse transpose times the determinant, so under a mirror they point
    // the normals inward and the sign has to be turned back.
    v.normal = (mirrored ? -n : n).Normalized();
    if (tinted) {
      // Scales one 8-bit channel and puts it back in place: 200 with a tint of 0.5 gives 100. The
      // appended vertices keep their source colours times the tint; the builder's current colour
      // plays no part.
      auto ch = [&](int shift, float t) {
        return static_cast<uint32_t>(static_cast<float>((src.color >> shift) & 255u) * std::clamp(t, 0.0f, 1.0f) + 0.5f)
               << shift;
      };
      v.color = ch(0, tint.r) | ch(8, tint.g) | ch(16, tint.b) | ch(24, tint.a);
    }
    vertices_.push_back(v);
  }
  // Works on a copy, so a mesh without parts can be given one over all its indices while the
  // source stays untouched.
  std::vector<SubMesh> subs = mesh.submeshes;
  if (subs.empty()) subs.push_back({0, static_cast<uint32_t>(mesh.indices.size())});
  for (size_t s = 0; s < subs.size(); ++s) {
    // A part of 0 or more collects everything there; a negative one sends source part s to part s
    // here, so material slots line up.
    int target = part >= 0 ? part : static_cast<int>(s);
    if (parts_.size() <= static_cast<size_t>(target)) parts_.resize(static_cast<size_t>(target) + 1);
    auto& idx = parts_[static_cast<size_t>(target)].indices;
    uint32_t end = std::min<uint32_t>(subs[s].firstIndex + subs[s].indexCount,
                                      static_cast<uint32_t>(mesh.indices.size()));
    // Ranges are cut at the end of the index list, and one or two leftover indices that form no
    // whole triangle are dropped.
    for (uint32_t i = subs[s].firstIndex; i + 3 <= end; i += 3) {
      uint32_t i0 = base + mesh.indices[i], i1 = base + mesh.indices[i + 1], i2 = base + mesh.indices[i + 2];
      if (mirrored) std::swap(i1, i2);
      idx.insert(idx.end(), {i0, i1, i2});
    }
  }
}

MeshPtr MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName(std::move(name));
  mesh->vertices = std::move(vertices_);
  for (auto& p : parts_) {
    // Part indices already refer to the common vertex array, so the lists are simply joined: parts
    // of 6 and 3 indices become the ranges {0, 6} and {6, 3}. Empty parts in the middle are kept,
    // so that later parts hold their material slot.
    SubMesh s{static_cast<uint32_t>(mesh->indices.size()), static_cast<uint32_t>(p.indices.size())};
    mesh->indices.insert(mesh->indices.end(), p.indices.begin(), p.indices.end());
    mesh->submeshes.push_back(s);
  }
  // A trailing empty part would still take a material slot and a draw.
  while (!mesh->submeshes.empty() && mesh->submeshes.back().indexCount == 0) mesh->submeshes.pop_back();
  // Has to follow the filling of the arrays, as the bounds are computed from them.
  mesh->MarkChanged();
  // The vertices were moved out, so clearing puts the vector in a known state; with the other
  // resets the builder starts again at part 0 in white.
  vertices_.clear();
  parts_.clear();
  part_ = 0;
  color_ = 0xffffffffu;
  return mesh;
}

size_t MeshBuilder::triangleCount() const {
  size_t n = 0;
  for (auto& p : parts_) n += p.indices.size() / 3;
  return n;
}

// ---- primitives ------------------------------------------------------------------------------------

MeshPtr MeshBuilder::Box(Vector3 size) { return ChamferBox(size, 0); }

MeshPtr MeshBuilder::ChamferBox(Vector3 size, float bevel) {
  float h[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  // Capping the bevel at 95% of the smallest half size leaves the main faces some width: size (2,
  // 4, 6) with bevel 5 gets b = 0.95, and 0.05 remains on each side of the centre along x.
  float b = std::clamp(bevel, 0.0f, std::min({h[0], h[1], h[2]}) * 0.95f);
  MeshBuilder mb;
  const Vector3 o;
  // The six faces, inset by the bevel.
  for (int axis = 0; axis < 3; ++axis) {
    int j = (axis + 1) % 3, k = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      // The two faces across x go to part 1, so they can take a second material; the other faces
      // and all bevels use part 0.
      mb.SetPart(axis == 0 ? 1 : 0);
      float a = s * h[axis], pj = h[j] - b, pk = h[k] - b;
      mb.AddFace({Axis(axis, a, j, -pj, k, -pk), Axis(axis, a, j, pj, k, -pk), Axis(axis, a, j, pj, k, pk),
                  Axis(axis, a, j, -pj, k, pk)},
                 o);
    }
  }
  // Without a bevel the strips and corners have no area, so the six faces are the whole box.
  if (b <= 0) return mb.Build("box");
  mb.SetPart(0);
  // Twelve edge strips: between the faces of axes i and j, running along k.
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    for (float si : {-1.0f, 1.0f})
      for (float sj : {-1.0f, 1.0f}) {
        float ek = h[k] - b;
        // The a points lie on the border of the face across i, the b points on that of the face
        // across j. With half sizes 1 and bevel 0.25, the strip runs from (1, 0.75) to (0.75, 1)
        // in the i, j plane.
        Vector3 a0 = Axis(i, si * h[i], j, sj * (h[j] - b), k, -ek), a1 = Axis(i, si * h[i], j, sj * (h[j] - b), k, ek);
        Vector3 b0 = Axis(i, si * (h[i] - b), j, sj * h[j], k, -ek), b1 = Axis(i, si * (h[i] - b), j, sj * h[j], k, ek);
        mb.AddFace({a0, a1, b1, b0}, o);
      }
  }
  // Eight corner triangles.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        mb.AddFace({{sx * h[0], sy * (h[1] - b), sz * (h[2] - b)},
                    {sx * (h[0] - b), sy * h[1], sz * (h[2] - b)},
                    {sx * (h[0] - b), sy * (h[1] - b), sz * h[2]}},
                   o);
  return mb.Build("chamferBox");
}

MeshPtr MeshBuilder::Cylinder(Vector3 size, int segments, float taper) {
  int n = std::max(3, segments);
  float rx = std::fabs(size.x) * 0.5f, rz = std::fabs(size.z) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  taper = std::max(0.0f, taper);
  std::vector<Vector3> bottom, top;
  for (int i = 0; i < n; ++i) {
    // Half a step round, so a flat face (not an edge) looks along each axis.
    float a = 2 * mathf::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    // With 4 segments the first corner is at 45 degrees, at 0.707 of rx and rz, so the flat sides
    // lie within the requested size rather than on it.
    bottom.push_back({std::sin(a) * rx, -hy, std::cos(a) * rz});
    top.push_back({std::sin(a) * rx * taper, hy, std::cos(a) * rz * taper});
  }
  MeshBuilder mb;
  const Vector3 inside(0, 0, 0);
  mb.SetPart(0);
  for (int i = 0; i < n; ++i) {
    int k = (i + 1) % n;
    // A zero taper brings the top corners together in one point, so each side is a single triangle
    // and no top cap is needed. A taper above 1 widens the top instead.
    if (taper > 0) mb.AddFace({bottom[i], bottom[k], top[k], top[i]}, inside);
    else mb.AddFace({bottom[i], bottom[k], Vector3(0, hy, 0)}, inside);
  }
  mb.SetPart(1);
  mb.AddFace(bottom, inside);
  if (taper > 0) mb.AddFace(top, inside);
  return mb.Build(taper > 0 ? "cylinder" : "cone");
}

MeshPtr MeshBuilder::Sphere(Vector3 size, int segments) {
  // Half as many bands as segments gives both directions about the same angular step: 8 segments
  // make 4 bands, each 45 degrees high.
  int n = std::max(3, segments), rings = std::max(2, n / 2);
  Vector3 r = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  auto point = [&](int ring, int seg) {
    // Latitude runs from -90 degrees at ring 0 to +90 at the last ring, so bands are built from
    // the bottom up.
    float lat = -mathf::kPi * 0.5f + mathf::kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float lon = 2 * mathf::kPi * static_cast<float>(seg) / static_cast<float>(n);
    return Vector3(std::cos(lat) * std::sin(lon) * r.x, std::sin(lat) * r.y, std::cos(lat) * std::cos(lon) * r.z);
  };
  MeshBuilder mb;
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < n; ++i) {
      std::vector<Vector3> ring;
      // The poles are single points: a band touching one is a triangle.
      ring.push_back(point(j, i));
      // The lowest band leaves out its second lower corner and the highest its second upper one.
      // Segment n is a full turn and falls back on segment 0, so no wrap is needed.
      if (j > 0) ring.push_back(point(j, i + 1));
      ring.push_back(point(j + 1, i + 1));
      if (j + 1 < rings) ring.push_back(point(j + 1, i));
      mb.AddFace(ring, {});
    }
  return mb.Build("sphere");
}

MeshPtr MeshBuilder::Gem(Vector3 size, int facets, float table) {
  int n = std::max(3, facets);
  float rx = std::fabs(size.x) * 0.5f, rz = std::fabs(size.z) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  // The limits keep the top face from shrinking to a point or reaching the full width of the gem.
  table = std::clamp(table, 0.05f, 0.95f);
  // The widest ring sits 35% of the height below the top: a height of 2 puts it at y = 0.3.
  float girdleY = hy - std::fabs(size.y) * 0.35f;
  std::vector<Vector3> t(static_cast<size_t>(n)), g(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float a = 2 * mathf::kPi * static_cast<float>(i) / static_cast<float>(n);
    // The wide ring is turned by half a step, so each of its corners falls between two top corners
    // and the crown closes with alternating triangles.
    float ag = a + mathf::kPi / static_cast<float>(n);
    t[static_cast<size_t>(i)] = {std::sin(a) * rx * table, hy, std::cos(a) * rz * table};
    g[static_cast<size_t>(i)] = {std::sin(ag) * rx, girdleY, std::cos(ag) * rz};
  }
  // The reference point is at the height of the widest ring, so it lies below the crown facets and
  // above the lower ones.
  const Vector3 inside(0, girdleY, 0), culet(0, -hy, 0);
  MeshBuilder mb;
  mb.SetPart(0);
  mb.AddFace(t, inside);
  for (int i = 0; i < n; ++i) {
    size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % n), p = static_cast<size_t>((i + n - 1) % n);
    // Corner g[a] lies between t[a] and t[b], while g[p] and g[a] lie on either side of t[a]; the
    // two triangles together fill one step of the crown.
    mb.AddFace({t[a], t[b], g[a]}, inside);
    mb.AddFace({g[p], g[a], t[a]}, inside);
  }
  mb.SetPart(1);
  for (int i = 0; i < n; ++i) mb.AddFace({g[static_cast<size_t>(i)], g[static_cast<size_t>((i + 1) % n)], culet}, inside);
  return mb.Build("gem");
}

MeshPtr MeshBuilder::Plane(Vector3 size, int divisions) {
  // At the upper limit there are 256 × 256 cells of 4 vertices, 262144 in all.
  int d = std::clamp(divisions, 1, 256);
  float sx = size.x, sz = size.z;
  MeshBuilder mb;
  // Part 0 must exist before the reference to its index list is taken; the reference stays valid
  // because no part is added in the loop.
  mb.EnsurePart();
  auto& idx = mb.parts_[0].indices;
  for (int j = 0; j < d; ++j)
    for (int i = 0; i < d; ++i) {
      auto base = static_cast<uint32_t>(mb.vertices_.size());
      for (auto [di, dj] : {std::pair{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
        // Texture coordinates run once over the whole plane, not per cell: with 2 divisions, cell
        // 1 covers u from 0.5 to 1 and x from 0 to sx / 2.
        float u = static_cast<float>(i + di) / static_cast<float>(d), v = static_cast<float>(j + dj) / static_cast<float>(d);
        mb.vertices_.push_back({{(u - 0.5f) * sx, 0, (v - 0.5f) * sz}, {0, 1, 0}, {u, v}, mb.color_});
      }
      // (x-, z-) → (x-, z+) → (x+, z+): the right-hand normal of this winding is +y.
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  return mb.Build("plane");
}

MeshPtr MeshBuilder::Ramp(Vector3 size) {
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f, hz = std::fabs(size.z) * 0.5f;
  // The slope passes through the origin, which would leave AddFace unable to tell its outer side,
  // so the reference point is moved down and back into the solid.
  const Vector3 inside(0, -hy * 0.5f, hz * 0.5f);
  MeshBuilder mb;
  mb.SetPart(0);
  mb.AddFace({{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, hy, hz}, {-hx, hy, hz}}, inside);    // slope
  mb.AddFace({{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, -hy, hz}, {-hx, -hy, hz}}, inside);  // base
  mb.AddFace({{-hx, -hy, hz}, {hx, -hy, hz}, {hx, hy, hz}, {-hx, hy, hz}}, inside);      // back
  mb.SetPart(1);
  for (float x : {-hx, hx}) mb.AddFace({{x, -hy, -hz}, {x, -hy, hz}, {x, hy, hz}}, inside);
  return mb.Build("ramp");
}

MeshPtr MeshBuilder::Extrude(const std::vector<Vector2>& outlineIn, float depth) {
  std::vector<Vector2> outline = outlineIn;
  MeshBuilder mb;
  // Too few points give an empty mesh, not a null pointer.
  if (outline.size() < 3) return mb.Build("extrude");
  // The caps and walls below rely on a counter-clockwise outline to face outwards, and the
  // triangle indices refer to this turned copy, so this comes before the triangulation.
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  float hz = std::fabs(depth) * 0.5f;
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (auto& p : outline) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  auto uv = [&](Vector2 p) {
    return Vector2((p.x - x0) / std::max(1e-6f, x1 - x0), (p.y - y0) / std::max(1e-6f, y1 - y0));
  };
  std::vector<int> tris = TriangulatePolygon(outline);
  mb.SetPart(0);
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    Vector2 a = outline[static_cast<size_t>(tris[t])], b = outline[static_cast<size_t>(tris[t + 1])],
            c = outline[static_cast<size_t>(tris[t + 2])];
    // Counter-clockwise in xy has its right-hand normal along +z: the back cap as it is, the
    // front cap turned round.
    mb.AddTriangle({a.x, a.y, hz}, {b.x, b.y, hz}, {c.x, c.y, hz}, uv(a), uv(b), uv(c));
    mb.AddTriangle({a.x, a.y, -hz}, {c.x, c.y, -hz}, {b.x, b.y, -hz}, uv(a), uv(c), uv(b));
  }
  mb.SetPart(1);
  for (size_t i = 0; i < outline.size(); ++i) {
    Vector2 p = outline[i], q = outline[(i + 1) % outline.size()];
    Vector3 pf(p.x, p.y, -hz), qf(q.x, q.y, -hz), qb(q.x, q.y, hz), pb(p.x, p.y, hz);
    // Walking counter-clockwise, the outside is on the right of each edge, and this corner order
    // points the normal there. Each wall gets the full 0..1 texture range, whatever its length.
    mb.AddTriangle(pf, qf, qb, {0, 0}, {1, 0}, {1, 1});
    mb.AddTriangle(pf, qb, pb, {0, 0}, {1, 1}, {0, 1});
  }
  return mb.Build("extrude");
}

// Cuts off one convex corner at a time until three remain. Results index the input polygon and
// keep its winding: the square 0, 1, 2, 3 gives (3, 0, 1) and then (1, 2, 3).
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon) {
  std::vector<int> out;
  int n = static_cast<int>(polygon.size());
  if (n < 3) return out;
  std::vector<int> ring(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = i;
  bool ccw = SignedArea(polygon) >= 0;
  auto at = [&](int i) {
    Vector2 p = polygon[static_cast<size_t>(ring[static_cast<size_t>(i)])];
    return ccw ? p : Vector2(p.x, -p.y);  // mirror a clockwise polygon so every test reads ccw
  };
  int guard = n * n + 8;  // every pass removes an ear or gives up: never loops for ever
  while (ring.size() > 3 && guard-- > 0) {
    int m = static_cast<int>(ring.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      int ip = (i + m - 1) % m, in = (i + 1) % m;
      Vector2 a = at(ip), b = at(i), c = at(in);
      if (Cross2(a, b, c) <= 0) continue;  // reflex corner or straight
      bool empty = true;
      // A corner can be cut off if no other remaining point lies in its triangle; otherwise the
      // cut would cross the outline.
      for (int k = 0; k < m && empty; ++k)
        if (k != ip && k != i && k != in && InTriangle(at(k), a, b, c)) empty = false;
      if (!empty) continue;
      out.insert(out.end(), {ring[static_cast<size_t>(ip)], ring[static_cast<size_t>(i)], ring[static_cast<size_t>(in)]});
      // Removing a corner changes its neighbours' angles, so the search starts again from the
      // front and may now accept corners it passed over before.
      ring.erase(ring.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was found
  }
  // The last three are added without a test and may lie in one line; Extrude loses such slivers in
  // AddTriangle.
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace mz
