#pragma once
// The first thing the loading scene does: count the launch, start the free-reward clocks on the very
// first one, and load the profile into Modules, before any component of the scene starts.
#include "engine/core/component.h"
#include "game/state/modules_types.h"

class LoadDataGame : public mz::Component {
  MZ_COMPONENT(LoadDataGame)
 public:
  mz::Ref<mz::SceneObject> listResources;  // persistent; carries the resource list and the rival loader
  Modules::SpriteRef iconAvatarNull;       // placeholder avatar picture

  void Visit(mz::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  /// The launch cap: later launches leave the counter here.
  static constexpr int kMaxUseGame = 1000;
};
