/*
 * Turns a renderer's descriptive fields (mesh name and sizes, shader, colour, material names) into
 * shared mesh and material objects, and lists the enabled renderers process-wide. Resolve does the
 * lookup; Visit and SetShader only set dirty_ to ask for it. The other setters call EnsureResolved
 * and then change the names and the resolved objects together, so a later Resolve starts from
 * matching names.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/process_static.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_resources.h"

namespace mz {
namespace {

std::vector<MeshRenderer*>& Registry() {
  return ProcessStatic<std::vector<MeshRenderer*>>::Get();  // outlives every renderer
}

// The material getters return references, so "no material" needs an object that outlives the call.
const MaterialPtr kNoMaterial;

}  // namespace

MeshRenderer::~MeshRenderer() {
  // Without this the list would keep a pointer to a destroyed renderer.
  if (listIndex_ >= 0) OnDisable();
}

void MeshRenderer::Visit(FieldVisitor& v) {
  v("mesh", mesh_);
  v("meshSize", meshSize_);
  v("meshSegments", meshSegments_);
  v("meshBevel", meshBevel_);
  v("meshOffset", meshOffset_);
  v("meshOutline", meshOutline_);
  v("shader", shader_);
  v("color", color_);
  v("materials", materials_);
  dirty_ = true;  // the visitor may have written any of them
}

void MeshRenderer::OnEnable() {
  if (listIndex_ >= 0) return;
  auto& list = Registry();
  listIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

// Constant-time removal that doesn't keep order: the last renderer moves into the freed place and
// takes over its index. listIndex_ is cleared last, because this renderer may itself be the last
// one.
void MeshRenderer::OnDisable() {
  if (listIndex_ < 0) return;
  auto& list = Registry();
  MeshRenderer* last = list.back();
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

Shader MeshRenderer::shaderKind() const { return ParseShader(shader_).value_or(Shader::kLit); }

void MeshRenderer::Resolve() {
  dirty_ = false;
  if (auto prim = ParsePrimitive(mesh_)) {
    MeshRecipe r;
    r.shape = *prim;
    r.size = meshSize_;
    r.segments = meshSegments_;
    r.bevel = meshBevel_;
    r.offset = meshOffset_;
    for (auto& p : meshOutline_) r.outline.push_back({p.x, p.y});
    resolvedMesh_ = RenderResources::GetMesh(r);
  } else {
    // A name that is no primitive is looked up among the registered meshes; an empty one simply
    // means no mesh.
    resolvedMesh_ = mesh_.empty() ? nullptr : RenderResources::FindMesh(mesh_);
#ifndef NDEBUG
    if (!mesh_.empty() && !resolvedMesh_) std::fprintf(stderr, "MeshRenderer: unknown mesh \"%s\"\n", mesh_.c_str());
#endif
  }
  Shader s = shaderKind();
  std::vector<MaterialPtr> mats;
  if (materials_.empty()) {
    mats.push_back(RenderResources::ColorMaterial(color_, s));
  } else {
    for (auto& name : materials_) {
      MaterialPtr m = RenderResources::FindMaterial(name, s);
#ifndef NDEBUG
      if (!m) std::fprintf(stderr, "MeshRenderer: unknown material \"%s\"\n", name.c_str());
#endif
      // An unknown name still fills its slot, with the plain colour, so later materials keep their
      // slot numbers.
      mats.push_back(m ? m : RenderResources::ColorMaterial(color_, s));
    }
  }
  // A slot that still names this renderer's own copy keeps it as the owned one.
  std::vector<bool> own(mats.size(), false);
  // Must run before the old list is replaced below. Ownership survives only where the lookup
  // returned the very same object; otherwise material() would hand out a shared material as a
  // private copy.
  for (size_t i = 0; i < mats.size() && i < ownCopy_.size() && i < resolvedMaterials_.size(); ++i)
    own[i] = ownCopy_[i] && mats[i] == resolvedMaterials_[i];
  resolvedMaterials_ = std::move(mats);
  ownCopy_ = std::move(own);
}

void MeshRenderer::SetMesh(const MeshRecipe& recipe) {
  EnsureResolved();
  mesh_ = std::string(PrimitiveName(recipe.shape));
  meshSize_ = recipe.size;
  meshSegments_ = recipe.segments;
  meshBevel_ = recipe.bevel;
  meshOffset_ = recipe.offset;
  meshOutline_.clear();
  for (auto& p : recipe.outline) meshOutline_.push_back({p.x, p.y, 0});
  resolvedMesh_ = RenderResources::GetMesh(recipe);
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
  // A resolve still pending after this would look the mesh up by name again and replace the
  // pointer set here.
  EnsureResolved();
  // The name is taken first, since the move below empties the pointer.
  mesh_ = RenderResources::NameOf(mesh);
  resolvedMesh_ = std::move(mesh);
}

const MeshPtr& MeshRenderer::mesh() {
  EnsureResolved();
  return resolvedMesh_;
}

int MeshRenderer::materialCount() {
  EnsureResolved();
  return static_cast<int>(resolvedMaterials_.size());
}

const MaterialPtr& MeshRenderer::sharedMaterial(int slot) {
  EnsureResolved();
  if (resolvedMaterials_.empty() || slot < 0) return kNoMaterial;
  // Slots past the end show the last material: with two materials, slot 5 gives index 1.
  return resolvedMaterials_[std::min(static_cast<size_t>(slot), resolvedMaterials_.size() - 1)];
}

void MeshRenderer::FillMaterialNames() {
  // Moving from the single colour to an explicit list: slot 0 keeps the colour it showed.
  if (materials_.empty()) materials_.push_back(RenderResources::NameOf(resolvedMaterials_.at(0)));
}

void MeshRenderer::SetSharedMaterial(int slot, MaterialPtr material) {
  if (slot < 0 || !material) return;
  EnsureResolved();
  FillMaterialNames();
  auto n = static_cast<size_t>(slot);
  // Both lists grow in step, one name per material. With one material and slot 3, three colour
  // entries are added and the last of them is then overwritten.
  while (materials_.size() <= n) {
    materials_.push_back(RenderResources::NameOf(RenderResources::ColorMaterial(color_, shaderKind())));
    resolvedMaterials_.push_back(RenderResources::ColorMaterial(color_, shaderKind()));
  }
  ownCopy_.resize(resolvedMaterials_.size(), false);
  materials_[n] = RenderResources::NameOf(material);
  resolvedMaterials_[n] = std::move(material);
  ownCopy_[n] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  EnsureResolved();
  // Nulls are dropped rather than kept as gaps, so [A, null, B] becomes slots 0 and 1. A list with
  // nothing left changes nothing.
  std::erase(materials, nullptr);
  if (materials.empty()) return;
  materials_.clear();
  for (auto& m : materials) materials_.push_back(RenderResources::NameOf(m));
  resolvedMaterials_ = std::move(materials);
  ownCopy_.assign(resolvedMaterials_.size(), false);
}

// Clones the slot's material on first use and returns that same copy afterwards, so edits don't
// repaint other renderers. The reference points into resolvedMaterials_ and dangles once that list
// grows or is replaced.
const MaterialPtr& MeshRenderer::material(int slot) {
  EnsureResolved();
  if (slot < 0) return kNoMaterial;
  auto n = static_cast<size_t>(slot);
  // A slot past the end first takes the last material, the one it was showing, so the clone starts
  // from that look.
  if (n >= resolvedMaterials_.size()) SetSharedMaterial(slot, sharedMaterial(slot));
  ownCopy_.resize(resolvedMaterials_.size(), false);
  if (!ownCopy_[n]) {
    SetSharedMaterial(slot, resolvedMaterials_[n]->Clone());
    // Set after SetSharedMaterial, which clears the flag.
    ownCopy_[n] = true;
  }
  return resolvedMaterials_[n];
}

void MeshRenderer::SetColor(int slot, Color c) {
  if (slot < 0) return;
  EnsureResolved();
  // While no material names exist, the colour stays in color_ and materials_ stays empty. Once
  // there are names, color_ is left alone and the slot gets a named colour material instead.
  if (slot == 0 && materials_.empty()) {
    color_ = c;
    resolvedMaterials_.assign(1, RenderResources::ColorMaterial(c, shaderKind()));
    ownCopy_.assign(1, false);
    return;
  }
  SetSharedMaterial(slot, RenderResources::ColorMaterial(c, shaderKind()));
}

void MeshRenderer::SetShader(Shader s) {
  shader_ = std::string(ShaderName(s));
  dirty_ = true;
}

Bounds MeshRenderer::worldBounds() {
  EnsureResolved();
  if (!resolvedMesh_) return {transform()->position(), {}};
  const Matrix4& m = transform()->localToWorldMatrix();
  const Bounds& b = resolvedMesh_->bounds();
  Vector3 c = m.MultiplyPoint(b.center);
  // Extents of a turned box: the absolute matrix applied to the half sizes.
  Vector3 e{std::fabs(m.m[0]) * b.extents.x + std::fabs(m.m[4]) * b.extents.y + std::fabs(m.m[8]) * b.extents.z,
            std::fabs(m.m[1]) * b.extents.x + std::fabs(m.m[5]) * b.extents.y + std::fabs(m.m[9]) * b.extents.z,
            std::fabs(m.m[2]) * b.extents.x + std::fabs(m.m[6]) * b.extents.y + std::fabs(m.m[10]) * b.extents.z};
  return {c, e};
}

}  // namespace mz
