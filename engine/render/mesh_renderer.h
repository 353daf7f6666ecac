#pragma once
// Draws a shared mesh with a list of shared materials (one per part of the mesh). In prefab JSON a
// renderer is a recipe:
//   {"type": "MeshRenderer", "mesh": "box", "meshSize": [1, 2, 3], "color": "#ff8800"}
//   {"type": "MeshRenderer", "mesh": "chamferBox", "meshSize": [3, 4, 12], "meshBevel": 0.3,
//    "materials": ["#e8e8e8", "LiveryRed"]}
//   {"type": "MeshRenderer", "mesh": "TrainBody", "materials": ["#ffffff", "#2266ff/Unlit"]}
// Fields: mesh (a primitive of MeshRecipe, or a mesh registered with RenderResources), meshSize,
// meshSegments, meshBevel, meshOffset, meshOutline (extrude: points [x, y, 0]), shader (for
// colours: "Lit", "Unlit", ...), color (the one material when `materials` is empty), materials (per
// part: "#rrggbb", "#rrggbb/Shader" or a registered material name).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_recipe.h"

namespace mz {

class MeshRenderer : public Component {
  MZ_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  ~MeshRenderer() override;
  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- mesh -----------------------------------------------------------------------------------
  /// The shared mesh of a recipe.
  void SetMesh(const MeshRecipe& recipe);
  /// A mesh made in code (best registered with RenderResources first, so copies find it by name).
  void SetMesh(MeshPtr mesh);
  /// The mesh shown; null when the recipe names nothing known.
  const MeshPtr& mesh();

  // ---- materials ------------------------------------------------------------------------------
  int materialCount();
  /// The shared material of a part (the last one for parts past the list); null when none.
  const MaterialPtr& sharedMaterial(int slot = 0);
  /// Puts a shared material in a slot, growing the list (new slots take the colour material).
  void SetSharedMaterial(int slot, MaterialPtr material);
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  /// This renderer's own copy of a slot's material, made on first ask: changing it changes only this
  /// renderer (and draws it apart from the others).
  const MaterialPtr& material(int slot = 0);
  /// The cached colour material (with this renderer's shader) in slot 0, or in `slot`.
  void SetColor(Color c) { SetColor(0, c); }
  void SetColor(int slot, Color c);
  /// The shader colour entries use ("Lit" by default).
  void SetShader(Shader s);

  /// Mesh bounds in world space (after the object's placement; the bend is not included).
  Bounds worldBounds();

  /// The renderers that draw (enabled, on active objects), in no fixed order.
  static const std::vector<MeshRenderer*>& All();

  // Render-system bookkeeping.
  void EnsureResolved() {
    if (dirty_) Resolve();
  }
  const std::vector<MaterialPtr>& resolvedMaterials() const { return resolvedMaterials_; }

 private:
  void Resolve();
  Shader shaderKind() const;
  void FillMaterialNames();

  // Fields (Visit): the recipe.
  std::string mesh_;
  Vector3 meshSize_ = Vector3::one();
  int meshSegments_ = 0;
  float meshBevel_ = 0;
  Vector3 meshOffset_;
  std::vector<Vector3> meshOutline_;
  std::string shader_ = "Lit";
  Color color_ = Color::white();
  std::vector<std::string> materials_;

  // What the recipe resolves to; `dirty_` is set whenever fields may have been written.
  MeshPtr resolvedMesh_;
  std::vector<MaterialPtr> resolvedMaterials_;
  std::vector<bool> ownCopy_;
  bool dirty_ = true;
  int listIndex_ = -1;
};

}  // namespace mz
