#pragma once
// The chunk codes of one scene, in the order the track lays them.
#include <string>
#include <vector>

class ListCodeTerrain {
 public:
  ListCodeTerrain() = default;
  explicit ListCodeTerrain(std::vector<std::string> codes) : listTerrain(std::move(codes)) {}

  std::vector<std::string> listTerrain;
};
