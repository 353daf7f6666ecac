/*
 * Polls every frame until the terrain pool is built, then calls ResetTerrain once and disables
 * itself.
 */
#include "game/track/track_menu_start.h"

#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"

void TrackMenuStart::LateUpdate() {
  TerrainController* t = track.Get();
  if (!t || !t->listShowTerrain.empty() || Modules::statusGame != StatusGame::menu) {
    SetEnabled(false);
    return;
  }
  mz::SceneObject* holder = Modules::poolTerrains.Get();
  CreatePoolTerrains* pool = holder ? holder->GetComponent<CreatePoolTerrains>() : nullptr;
  // Returning while still enabled makes the next LateUpdate look again.
  if (!pool || !pool->built()) return;
  t->ResetTerrain();
  SetEnabled(false);
}

void TrackMenuStart::Visit(mz::FieldVisitor& v) { v("track", track); }
