#pragma once
// The shared meshes and materials. Recipes and colours are cached, so three thousand pooled boxes
// of one recipe hold one mesh and one material. Content registers its hand-built models and
// materials by name ("TrainBody", "LiveryRed", "SkyNormal") so prefab JSON can name them, and every
// resource a renderer holds has a name under which a copied renderer finds it again.
#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/mesh_recipe.h"

namespace mz {

class RenderResources {
 public:
  /// The mesh of a recipe, built on first use and kept.
  static MeshPtr GetMesh(const MeshRecipe& recipe);
  /// Keeps `mesh` under `name` for the life of the process (or until Clear).
  static void RegisterMesh(std::string name, MeshPtr mesh);
  /// A registered mesh, or one named by NameOf that is still alive; null when unknown.
  static MeshPtr FindMesh(std::string_view name);
  /// The name under which `mesh` can be found again (its registered name, or one made up and held
  /// weakly: a mesh nobody holds any more is not kept alive by its name).
  static std::string NameOf(const MeshPtr& mesh);

  /// The shared material of one colour and shader, made on first use and kept.
  static MaterialPtr ColorMaterial(Color color, Shader shader = Shader::kLit);
  static void RegisterMaterial(std::string name, MaterialPtr material);
  /// A registered material, or "#rrggbb" / "#rrggbbaa" for a lit colour material; null when unknown.
  static MaterialPtr FindMaterial(std::string_view name, Shader colourShader = Shader::kLit);
  static std::string NameOf(const MaterialPtr& material);

  /// Number of cached or registered entries (for leak checks).
  static size_t meshCount();
  static size_t materialCount();
  /// Forgets every cached and registered resource (tests; a renderer keeps what it already holds).
  static void Clear();
};

/// "#rrggbb" or "#rrggbbaa" to a colour; empty for any other text.
std::optional<Color> ParseHexColor(std::string_view text);
/// "#rrggbb" (or "#rrggbbaa" when not opaque).
std::string ToHexColor(Color c);

}  // namespace mz
