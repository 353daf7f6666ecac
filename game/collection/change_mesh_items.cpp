/*
 * Gives the parent object's renderer the mesh and material of the item in use whenever one of
 * these components is enabled. Apply does the lookup for both component types, and Meshes builds
 * the lists they search, one entry per item of a kind.
 */
#include "game/collection/change_mesh_items.h"

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/collection/collection_rules.h"

namespace {

// The parent's renderer takes the entry of `code`; a code not in the list, or the one already
// shown, changes nothing.
void Apply(mz::Component& self, const std::vector<SetupMeshHoverboard>& list, const std::string& code, std::string& oldCode) {
  if (code == oldCode) return;
  mz::Transform* parent = self.gameObject()->transform().parent();
  auto* r = parent ? parent->gameObject()->GetComponent<mz::MeshRenderer>() : nullptr;
  // oldCode is left alone here, so a later enable tries again once a parent with a renderer
  // exists.
  if (!r) return;
  for (const SetupMeshHoverboard& s : list)
    if (s.id == code) {
      // A null mesh or material leaves the renderer's own in place, yet the code still counts as
      // applied. The first entry with the code wins.
      if (s.mesh) r->SetMesh(s.mesh);
      if (s.material) r->SetSharedMaterial(0, s.material);
      oldCode = code;
      return;
    }
}

std::vector<SetupMeshHoverboard> Meshes(collection::Kind kind) {
  std::vector<SetupMeshHoverboard> out;
  for (const collection::Item& i : collection::Items(kind)) {
    SetupMeshHoverboard s;
    s.id = i.code;
    if (kind == collection::Kind::skis)
      s.mesh = i.isHoverbike ? mz::MeshBuilder::ChamferBox({0.9f, 0.34f, 2.2f}, 0.1f)
                             : mz::MeshBuilder::ChamferBox({i.shape == 3 ? 1.05f : 0.82f, 0.09f, 2.0f}, 0.03f);
    else
      s.mesh = mz::MeshBuilder::Cylinder({0.24f * (i.shape == 2 ? 1.5f : 1.0f), 0.68f, 0.24f}, 14);
    s.material = std::make_shared<mz::Material>(mz::Shader::kLit, mz::Color::Hex(i.main));
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

void ChangeMeshHoverboard::OnEnable() { Apply(*this, listHoverboard, collection::InUse(collection::Kind::skis), oldCode); }
void ChangeMeshJetpack::OnEnable() { Apply(*this, listJetpack, collection::InUse(collection::Kind::jetpack), oldCode); }

namespace collection {
std::vector<SetupMeshHoverboard> BoardMeshes() { return Meshes(Kind::skis); }
std::vector<SetupMeshJetpack> JetpackMeshes() { return Meshes(Kind::jetpack); }
}  // namespace collection
