#include "game/run/load_run_sounds.h"

#include "engine/core/scene_object.h"
#include "game/run/run_sounds.h"

void LoadRunSounds::Update() {
  // One frame into the install step, so the bar has shown it before the tunes take their time.
  if (indexLoad_ == 0 || made_) return;
  FillMissingRunSounds();
  made_ = true;
}

void LoadRunSounds::AddToLoadingScene() {
  static bool added = false;
  if (added) return;
  added = true;
  AddLoadingSceneExtension([](LoadingSceneParts& parts) {
    if (parts.poolOthers) parts.poolOthers->AddComponent<LoadRunSounds>();
  });
}
