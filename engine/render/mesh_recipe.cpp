/*
 * Turns a mesh described by data into geometry and into a text key. One table is searched in both
 * directions, by name and by shape. Build picks the MeshBuilder call for the shape, replaces zero
 * parameters with defaults where the shape has them, shifts the vertices by the offset and names
 * the mesh with its key.
 */
#include "engine/render/mesh_recipe.h"

#include <cstdio>

#include "engine/render/mesh_builder.h"

namespace mz {
namespace {

// Order matters for a shape with two names: PrimitiveName takes the first match, so kRamp gives
// "ramp", and a recipe parsed from "wedge" gets the same key.
constexpr std::pair<std::string_view, Primitive> kNames[] = {
    {"box", Primitive::kBox},       {"chamferBox", Primitive::kChamferBox}, {"cylinder", Primitive::kCylinder},
    {"cone", Primitive::kCone},     {"sphere", Primitive::kSphere},         {"gem", Primitive::kGem},
    {"plane", Primitive::kPlane},   {"ramp", Primitive::kRamp},             {"wedge", Primitive::kRamp},
    {"extrude", Primitive::kExtrude}};

void AppendFloat(std::string& s, float f) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), " %.6g", static_cast<double>(f));
  s += buf;
}

}  // namespace

std::optional<Primitive> ParsePrimitive(std::string_view name) {
  for (auto& [n, v] : kNames)
    if (n == name) return v;
  return std::nullopt;
}

std::string_view PrimitiveName(Primitive p) {
  for (auto& [n, v] : kNames)
    if (v == p) return n;
  return "box";
}

// A default recipe gives "box 1 1 1 0 0 0 0 0". The outline counts only for extrude, since Build
// ignores it for other shapes.
std::string MeshRecipe::Key() const {
  std::string k(PrimitiveName(shape));
  for (float f : {size.x, size.y, size.z, static_cast<float>(segments), bevel, offset.x, offset.y, offset.z})
    AppendFloat(k, f);
  if (shape == Primitive::kExtrude)
    for (auto& p : outline) AppendFloat(k, p.x), AppendFloat(k, p.y);
  return k;
}

MeshPtr MeshRecipe::Build() const {
  auto around = [&](int fallback) { return segments > 0 ? segments : fallback; };
  MeshPtr m;
  switch (shape) {
    case Primitive::kBox: m = MeshBuilder::Box(size); break;
    case Primitive::kChamferBox: m = MeshBuilder::ChamferBox(size, bevel > 0 ? bevel : 0.1f); break;
    // A bevel of 0 means unset and gives a straight cylinder, so a pointed one needs kCone.
    case Primitive::kCylinder: m = MeshBuilder::Cylinder(size, around(12), bevel > 0 ? bevel : 1); break;
    case Primitive::kCone: m = MeshBuilder::Cone(size, around(10)); break;
    case Primitive::kSphere: m = MeshBuilder::Sphere(size, around(12)); break;
    case Primitive::kGem: m = MeshBuilder::Gem(size, around(8), bevel > 0 ? bevel : 0.55f); break;
    case Primitive::kPlane: m = MeshBuilder::Plane(size, around(1)); break;
    case Primitive::kRamp: m = MeshBuilder::Ramp(size); break;
    case Primitive::kExtrude: {
      std::vector<Vector2> scaled = outline;
      for (auto& p : scaled) p = {p.x * size.x, p.y * size.y};
      m = MeshBuilder::Extrude(scaled, size.z);
      break;
    }
  }
  if (!(offset == Vector3())) {
    // The vertices are changed in place, so MarkChanged has to follow.
    for (auto& v : m->vertices) v.position += offset;
    m->MarkChanged();
  }
  m->SetName(Key());
  return m;
}

}  // namespace mz
