#pragma once
// How the track joins the game: its components and models, its job in the loading scene and its
// controller in the main scene.
#include <string>

namespace mz {
class Scene;
}
class TerrainController;

/// Registers the track's components (and the obstacle and pickup data they hold) and its models.
void RegisterTrackComponents();

/// Whether the loading scene takes the chunk templates from the terrain pack of the score server
/// (true) or the ones included with the game (false, the default).
void SetUseTerrainPack(bool usePack);
bool UseTerrainPack();

/// Adds the pool loader to every loading scene from now on (call once): the included templates are
/// read from the content folder and the pools are built behind the loading bar.
void AddTerrainPoolsToLoadingScene();

/// Adds the track to a scene: the object "Track" with its TerrainController (tuned by
/// content/track/track.json) and the water-fog plane, with the scene kinds of the catalogue. The
/// pools come from the pool holder of the loading scene; at the menu the track is laid from the
/// saved resume point as soon as they are built. Returns null when the content cannot be
/// read (and says why in `error`).
TerrainController* AddTrackToScene(mz::Scene& scene, std::string* error = nullptr);
