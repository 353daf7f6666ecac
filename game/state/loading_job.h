#pragma once
// Work the loading scene runs behind its progress bar, in two steps: a download step, then an
// install step (the terrain pack is fetched, then the chunk pools are built). A job is a component
// on one of the pool holders of the loading scene; the loading controller finds every job there.
//
// A module puts its jobs into the scene with AddLoadingSceneExtension:
//
//   AddLoadingSceneExtension([](LoadingSceneParts& parts) {
//     parts.poolTerrains->AddComponent<CreatePoolTerrains>();
//   });
#include <functional>

#include "engine/core/component.h"
#include "engine/core/scene.h"

class LoadingJob : public mz::Component {
 public:
  /// Begins the download step.
  virtual void StartLoading() = 0;
  /// Begins the install step; the controller calls it once the download step reports 1.
  virtual void CallStart() = 0;
  /// Progress of the current step, 0..1; exactly 1 when the step is done.
  virtual float GetPercent() = 0;
  /// 0 during the download step, above 0 once the install step has begun.
  virtual int GetIndexLoad() = 0;
};

/// The objects of the loading scene a module may add to.
struct LoadingSceneParts {
  mz::Scene& scene;
  mz::SceneObject* poolTerrains;   // holder of the terrain pack loader and the chunk pools
  mz::SceneObject* poolOthers;     // holder of the pickup rows
  mz::SceneObject* listResources;  // the persistent resource list
};
using LoadingSceneExtension = std::function<void(LoadingSceneParts&)>;

/// Runs `extension` every time the loading scene is built, after its own objects are made.
void AddLoadingSceneExtension(LoadingSceneExtension extension);
/// Forgets every extension (tests).
void ClearLoadingSceneExtensions();
