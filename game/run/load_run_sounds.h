#pragma once
// A job of the loading scene: the run's synthesised effects and tunes are made behind the progress
// bar, a slice a frame from the scene's first frame, so no frame of the loading screen stalls on
// them and entering the main scene finds them made. The install step ends when they are.
//
// The two delivery tunes are not made here: the delivery cycle has them made on a worker during
// its first cooldown (bagcontent::StartDeliveryTunes), long before the first bag.
#include <cstddef>

#include "game/state/loading_job.h"

class LoadRunSounds : public LoadingJob {
  MZ_COMPONENT(LoadRunSounds)

 public:
  /// Samples of synthesis a frame: about a hundredth of a second's work on one slow core, so the
  /// two tunes and the effects take some ninety frames, well inside the loading screen's waits.
  static constexpr size_t kWorkPerFrame = 500'000;

  void StartLoading() override {}
  void CallStart() override { indexLoad_ = 1; }
  /// Nothing to download; the install step is the share of the sounds made.
  float GetPercent() override;
  int GetIndexLoad() override { return indexLoad_; }
  void Update() override;

  /// Adds the job to every loading scene from now on (once per process).
  static void AddToLoadingScene();

 private:
  int indexLoad_ = 0;
  size_t effectsMade_ = 0;
  bool made_ = false;
};
