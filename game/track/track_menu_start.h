#pragma once
// Shows the track at the menu from the saved resume point when the main scene starts and nothing
// else has laid it yet (the menu reset of the run lays it too; whichever comes first wins, the
// other finds the track laid). Waits for the pools when the scene starts before they are built.
#include "engine/core/component.h"

class TerrainController;

class TrackMenuStart : public mz::Component {
  MZ_COMPONENT(TrackMenuStart)

 public:
  mz::Ref<TerrainController> track;

  void LateUpdate() override;
  void Visit(mz::FieldVisitor& v) override;
};
