#pragma once
// A job of the loading scene: the run's synthesised music and effects are made behind the progress
// bar, so entering the main scene does not stall on them.
#include "game/state/loading_job.h"

class LoadRunSounds : public LoadingJob {
  MZ_COMPONENT(LoadRunSounds)

 public:
  void StartLoading() override {}
  void CallStart() override { indexLoad_ = 1; }
  float GetPercent() override { return indexLoad_ == 0 || made_ ? 1.0f : 0.0f; }
  int GetIndexLoad() override { return indexLoad_; }
  void Update() override;

  /// Adds the job to every loading scene from now on (once per process).
  static void AddToLoadingScene();

 private:
  int indexLoad_ = 0;
  bool made_ = false;
};
