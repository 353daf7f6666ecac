#pragma once
// The pool loader on the pool holder of the loading scene. It makes every chunk the game will ever
// show: one instance for every entry of every scene's code list, one per fixed step behind the
// loading bar, all left hidden. The templates are the ones included with the game, or with
// `useLocalAsset` off those of the terrain pack from the score server, whose version is checked
// first so a stale cached pack is thrown away. After loading nothing is created or destroyed: the
// track only shows, moves and hides these instances.
//
// A pack that cannot be had (no server, a server that stops answering, a failed or damaged download)
// is noted in `failLoadAsset` and the loader goes on with the included templates, so the loading bar
// always completes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/state/loading_job.h"
#include "game/track/list_code_terrain.h"
#include "game/track/list_use_terrain.h"
#include "game/track/terrain_pack_web.h"

class TerrainInformation;

class CreatePoolTerrains : public LoadingJob {
  MZ_COMPONENT(CreatePoolTerrains)

 public:
  std::vector<std::string> listNameTerrain;                  // template names inside the pack
  std::vector<mz::Ref<TerrainInformation>> listTypeTerrain;  // the templates; rebuilt from the pack
  std::vector<ListCodeTerrain> listSceneTerrain;             // per scene index, its chunk codes
  std::vector<ListUseTerrain> listUseTerrain;                // per scene index, its pool
  int totalObject = 0;  // instances to make: the sum of all code list lengths
  int runTime = 0;      // instances made so far
  bool mesStart = false;
  int indexI = 0;  // scene being built
  int indexJ = 0;  // position in its code list
  std::vector<mz::Ref<TerrainInformation>> listTerrainNow;  // instances made so far for scene indexI
  int indexLoad = 0;      // 0 while the pack is fetched, 1 once pool building has begun
  float processLoad = 0;  // fetch progress
  bool useLocalAsset = true;

  /// The templates included with the game, by the names of listNameTerrain; a pack entry that is
  /// missing or unusable falls back to the included template of the same name.
  std::vector<mz::Ref<TerrainInformation>> listLocalTerrain;
  bool failLoadAsset = false;  // the pack could not be had; the included templates were used
  std::string noteLoadAsset;   // why, for the debug log
  /// Where the two downloads go; the engine's web requests unless a test stands in.
  std::shared_ptr<TerrainPackWeb> web;

  void Awake() override;
  void FixedUpdate() override;

  void StartLoading() override;
  /// Asks the score server for the pack version and calls back with it (0 for any unusable reply).
  /// With no reply at all the pack is given up and the fetch step ends at once.
  mz::Routine CheckVersionAsset(std::function<void(int)> callBack);
  void CallBack(int version);
  void StartLoadOnline();
  void LoadBundle(std::function<void(float)> callProcess);
  mz::Routine IELoadBundle(std::function<void(float)> callProcess);
  void CallStart() override;
  int GetIndexLoad() override { return indexLoad; }
  float GetPercent() override;

  /// The pool of a scene, or null for an index that has none.
  const ListUseTerrain* Pool(int indexScene) const;
  const ListCodeTerrain* Codes(int indexScene) const;
  /// True once every instance is made.
  bool built() const { return indexLoad > 0 && mesStart && runTime >= totalObject; }

  void Visit(mz::FieldVisitor& v) override;

 private:
  void BuildOne();
  void FailLoad(std::string why);
  void UseTemplatesOfPack();
};

/// Reads the version reply of the score server: "version: 7" gives 7; anything that is empty, does
/// not mention "version" or is not a number after the "version: " marks are taken out gives 0.
int ParseTerrainVersion(const std::string& reply);
