// The track's scene switches (bonus road, temple run, back to a normal scene), the run-back
// speed-up of the bonus road and the look that goes with each kind of scene.
#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"

using namespace mz;

namespace {

int DrawFrom(const std::vector<int>& list) {
  return list.empty() ? -1 : list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void TerrainController::SetSkyBox(const std::shared_ptr<mz::Material>& newSkybox) {
  RenderSettings::skybox = newSkybox;
}

void TerrainController::ApplySceneLook(SceneLook look, bool menuReset) {
  if (SceneObject* city = Modules::panelFakeCity.Get()) city->SetActive(look == SceneLook::normal);
  if (SceneObject* temple = Modules::panelFakeTemple.Get()) temple->SetActive(look == SceneLook::temple);
  const Modules::MaterialRef& sky = look == SceneLook::normal      ? Modules::skyNormal
                           : look == SceneLook::bonusRoad ? Modules::skyBonus
                                                          : Modules::skyTemple;
  if (sky) SetSkyBox(sky);
  RenderSettings::fogColor = look == SceneLook::temple ? Modules::colorFogTemple : Modules::colorFogNormal;
  Modules::distanceFogTempleX = look == SceneLook::temple ? Modules::distanceFoxMaxX : 0.0f;
  Modules::distanceFogTempleY = look == SceneLook::temple ? Modules::distanceFoxMaxY : 0.0f;
  if (resetHeightFog) {
    resetHeightFog(menuReset);
  } else {
    // Until the height fog of the flying-camera climb sets them, the fog runs over its usual
    // distances (70 to 130), pulled in for the temple and never nearer than 0 and 30.
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = std::max(70 - Modules::distanceFogTempleX, 0.0f);
    RenderSettings::fogEndDistance = std::max(130 - Modules::distanceFogTempleY, 30.0f);
  }
}

void TerrainController::SetBonusScene() {
  const int scene = DrawFrom(listIndexScenesBonus);
  if (scene < 0) return;  // content lists no bonus road: stay where we are
  Modules::scoreBonusRoadRun = 0;
  Modules::mesBonusTextAwesome = false;
  Modules::mesBonusTextPerfect = false;
  ApplySceneLook(SceneLook::bonusRoad, false);
  maxShowTerrainFront = originMaxShowFront + 1;
  maxShowTerrainBack = originMaxShowBack + 1;
  oldSpeedGame = Modules::speedGame;
  Modules::speedGame = 0;
  runFront = -1;
  HideLaidChunks();
  oldIndexScenesNow = indexScenesNow;
  indexScenesNow = scene;
  const auto* pool = PoolNow();
  runCodeTerrain = pool ? static_cast<int>(pool->size()) - 1 : 0;
  pointCodeTerrain = 0;
  listCodeTerrain.clear();
  for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(false);
  Invoke(&TerrainController::UpdateSpeedBack, Modules::timeShowChest);
}

void TerrainController::UpdateSpeedBack() {
  Modules::speedGame += 0.75f;
  if (Modules::speedGame < 10) Invoke(&TerrainController::UpdateSpeedBack, 0.25f);
}

void TerrainController::SetTempleScene() {
  const int scene = DrawFrom(listIndexScenesTemple);
  if (scene < 0) return;
  ApplySceneLook(SceneLook::temple, false);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  Modules::speedTempleRunBefore = Modules::speedGame;
  Modules::speedGame = Modules::speedTempleRun;
  runFront = 1;
  HideLaidChunks();
  oldIndexScenesNow = indexScenesNow;
  indexScenesNow = scene;
  runCodeTerrain = 0;
  pointCodeTerrain = 0;
  listCodeTerrain.clear();
  for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(false);
}

void TerrainController::SetNewScene(int indexScene) {
  ApplySceneLook(SceneLook::normal, false);
  runFront = 1;
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  HideLaidChunks();
  const int current = indexScenesNow;
  int scene = indexScene;
  if (oldIndexScenesNow != -1) {
    scene = oldIndexScenesNow;
    oldIndexScenesNow = -1;
  }
  if (scene < 0) {
    // A different normal scene; with only one there is no other to take.
    scene = current;
    const bool another = std::any_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                                     [current](int s) { return s != current; });
    if (another)
      do scene = DrawFrom(listIndexScenesNormal);
      while (scene == current);
  }
  indexScenesNow = scene;
  pointCodeTerrain = 0;
  listCodeTerrain.clear();
  for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(false);
}
