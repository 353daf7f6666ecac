#include "game/track/track_setup.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>

#include "engine/core/component_registry.h"
#include "engine/core/prefab.h"
#include "engine/render/render_resources.h"
#include "engine/render/render_settings.h"
#include "game/objects/register_objects_components.h"
#include "game/state/loading_job.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/crossroads.h"
#include "game/track/terrain_catalogue.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "game/track/track_menu_start.h"
#include "game/track/track_models.h"

using namespace mz;

namespace {

bool gUsePack = false;
// Chunk templates parsed and made per build step of the loading scene (about 3 ms on two busy cores).
constexpr size_t kTemplatesPerStep = 4;

[[noreturn]] void BrokenContent(const std::string& error) {
  std::fprintf(stderr, "mizzletrek: the built-in track content is broken: %s\n", error.c_str());
  std::abort();
}

}  // namespace

void RegisterTrackComponents() {
  RegisterObjectsComponents();
  ComponentRegistry::Add<TerrainInformation>();
  ComponentRegistry::Add<Crossroads>();
  ComponentRegistry::Add<CreatePoolTerrains>();
  ComponentRegistry::Add<TerrainController>();
  ComponentRegistry::Add<TrackMenuStart>();
  RegisterTrackModels();
}

void SetUseTerrainPack(bool usePack) { gUsePack = usePack; }
bool UseTerrainPack() { return gUsePack; }

void AddTerrainPoolsToLoadingScene() {
  AddLoadingSceneExtension([](LoadingSceneParts& parts) {
    if (!parts.poolTerrains) return;
    const std::string folder = TrackContentDir();
    std::string error;
    std::optional<TerrainCatalogue> catalogue = TerrainCatalogue::Load(folder, &error);
    if (!catalogue) BrokenContent(error);
    auto* pool = parts.poolTerrains->AddComponent<CreatePoolTerrains>();
    pool->useLocalAsset = !gUsePack;
    // The included templates sleep under an inactive holder: they are copied, never shown.
    SceneObject* templates = parts.scene.CreateObject("Templates", &parts.poolTerrains->transform());
    templates->SetActive(false);
    BeginIncludedTerrains(*pool, *catalogue);
    // A few templates a build step: a scene loaded in the background spreads them over frames
    // (the boot scene's wait covers them), one loaded at once still makes them all before it wakes.
    auto shared = std::make_shared<const TerrainCatalogue>(std::move(*catalogue));
    for (size_t first = 0; first < shared->terrains.size(); first += kTemplatesPerStep)
      parts.scene.AddBuildStep([pool, shared, folder, templates, first](Scene&) {
        const size_t end = std::min(first + kTemplatesPerStep, shared->terrains.size());
        for (size_t i = first; i < end; ++i) {
          std::string error = LoadIncludedTerrain(*pool, *shared, i, folder, templates);
          if (!error.empty()) BrokenContent(error);
        }
      });
  });
}

namespace {

// The look of the track's world where the resource list brings none of its own: the three skies,
// the two fog colours and a bright, soft ambient light under the track's sun.
void PublishTrackLook() {
  if (!Modules::skyNormal) Modules::skyNormal = RenderResources::FindMaterial("SkyCity");
  if (!Modules::skyBonus) Modules::skyBonus = RenderResources::FindMaterial("SkyRoad");
  if (!Modules::skyTemple) Modules::skyTemple = RenderResources::FindMaterial("SkyTemple");
  // White counts as unset here, so a resource list that asks for pure white fog also gets the
  // default.
  if (Modules::colorFogNormal == Color::white()) Modules::colorFogNormal = Color::Hex(0xc4e4f7);
  if (Modules::colorFogTemple == Color::white()) Modules::colorFogTemple = Color::Hex(0xf2c98f);
  // Unlike the skies and fog, the ambient light is overwritten on every call, whatever was set
  // before.
  RenderSettings::ambientMode = AmbientMode::kHemisphere;
  RenderSettings::ambientSkyColor = Color::Hex(0xcfe3fa);
  RenderSettings::ambientGroundColor = Color::Hex(0xb8a888);
  RenderSettings::ambientIntensity = 0.66f;
}

}  // namespace

TerrainController* AddTrackToScene(Scene& scene, std::string* error) {
  const std::string folder = TrackContentDir();
  std::string why;
  std::optional<TerrainCatalogue> catalogue = TerrainCatalogue::Load(folder, &why);
  PrefabLoad load;
  if (catalogue) load = LoadPrefabFile(folder + "/track.json", scene);
  // A missing catalogue and a failed prefab both leave load.root null, so one check below covers
  // them as well as a prefab without the controller.
  TerrainController* track = load.root ? load.root->GetComponent<TerrainController>() : nullptr;
  if (!track) {
    if (error) *error = !catalogue ? why : !load.root ? load.error : folder + "/track.json: no TerrainController";
    return nullptr;
  }
  // Set after the prefab is loaded, so the catalogue's lists replace whatever track.json holds for
  // them.
  track->listIndexScenesNormal = catalogue->IndexesOf(TerrainSceneKind::normal);
  track->listIndexScenesBonus = catalogue->IndexesOf(TerrainSceneKind::bonus);
  track->listIndexScenesTemple = catalogue->IndexesOf(TerrainSceneKind::temple);
  load.root->AddComponent<TrackMenuStart>()->track = track;
  PublishTrackLook();
  return track;
}
