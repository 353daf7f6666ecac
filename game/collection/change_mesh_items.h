#pragma once
// Simple stand-ins of a board or a jetpack (a single mesh, as the in-run icons and far views need):
// each time the component becomes active it gives its parent object the mesh and material of the
// item in use (the one on trial, else the selected one), looked up by exact code.
//
//   auto* change = icon->AddComponent<ChangeMeshHoverboard>();
//   change->listHoverboard = collection::BoardMeshes();
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

struct SetupMeshHoverboard {
  std::string id;
  mz::MeshPtr mesh;
  mz::MaterialPtr material;
};
using SetupMeshJetpack = SetupMeshHoverboard;

class ChangeMeshHoverboard : public mz::Component {
  MZ_COMPONENT(ChangeMeshHoverboard)
 public:
  std::vector<SetupMeshHoverboard> listHoverboard;  // set in code, not saved
  std::string oldCode;
  void OnEnable() override;
  void Visit(mz::FieldVisitor& v) override { v("oldCode", oldCode); }
};

class ChangeMeshJetpack : public mz::Component {
  MZ_COMPONENT(ChangeMeshJetpack)
 public:
  std::vector<SetupMeshJetpack> listJetpack;
  std::string oldCode;
  void OnEnable() override;
  void Visit(mz::FieldVisitor& v) override { v("oldCode", oldCode); }
};

namespace collection {
/// One entry per board and per jetpack: the main part's mesh in the item's main colour.
std::vector<SetupMeshHoverboard> BoardMeshes();
std::vector<SetupMeshJetpack> JetpackMeshes();
}  // namespace collection
