#pragma once
// A marker beside the turning point of a crossroads chunk. The runner's sideways ray finds it and
// hands the turn to the track.
#include "engine/core/component.h"

class TerrainInformation;

class Crossroads : public mz::Component {
  MZ_COMPONENT(Crossroads)

 public:
  mz::Ref<TerrainInformation> terrainCrossroads;  // the chunk that turns
  bool leftCrossroads = false;                    // the side this marker stands on

  void Visit(mz::FieldVisitor& v) override;
};
