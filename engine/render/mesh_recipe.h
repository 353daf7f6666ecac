#pragma once
// A mesh described by data: a primitive name and a few parameters. Recipes are how prefab JSON
// names a mesh ({"mesh": "chamferBox", "meshSize": [3, 4, 12], "meshBevel": 0.3}); equal recipes
// give the one shared mesh (see RenderResources).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"

namespace mz {

enum class Primitive { kBox, kChamferBox, kCylinder, kCone, kSphere, kGem, kPlane, kRamp, kExtrude };

/// "box", "chamferBox", "cylinder", "cone", "sphere", "gem", "plane", "ramp" (also "wedge"),
/// "extrude"; empty for any other name.
std::optional<Primitive> ParsePrimitive(std::string_view name);
std::string_view PrimitiveName(Primitive p);

struct MeshRecipe {
  Primitive shape = Primitive::kBox;
  Vector3 size = Vector3::one();
  int segments = 0;   // round shapes: facets around; plane: divisions; 0 takes the default
  float bevel = 0;    // chamferBox: edge cut; cylinder: top scale (1 when 0); gem: table share
  Vector3 offset;     // moves the mesh from its centre (a pivot at the bottom: {0, h / 2, 0})
  std::vector<Vector2> outline;  // extrude: the outline in xy, scaled by size.x, size.y; size.z is the depth

  /// A text that is equal for equal recipes and different otherwise: the cache key.
  std::string Key() const;
  MeshPtr Build() const;
};

}  // namespace mz
