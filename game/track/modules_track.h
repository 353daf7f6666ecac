#pragma once
// Modules: the track's share of the game state that the other modules read.
namespace Modules {

/// The chunk laid last is water (the boat rides may start on it).
inline bool waterTerrain = false;

}  // namespace Modules
