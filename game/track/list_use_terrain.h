#pragma once
// The pool of one scene: entry j is the chunk instance made for code j of that scene, or empty when
// no template carries the code. A code listed twice has two instances.
#include <vector>

#include "engine/core/object.h"

class TerrainInformation;

class ListUseTerrain {
 public:
  ListUseTerrain() = default;
  explicit ListUseTerrain(std::vector<mz::Ref<TerrainInformation>> instances) : listTerrain(std::move(instances)) {}

  std::vector<mz::Ref<TerrainInformation>> listTerrain;
};
