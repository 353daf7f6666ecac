#pragma once
// Frame timings of a session, for `--frame-stats FILE`: for every frame the wall time from the
// start of one frame to the start of the next (what a player feels), and within it the game logic
// with physics (from the start of the frame's steps to the end of its late step) and the drawing
// (the render step). Add it to the engine after every other module, so its hooks close each phase.
// In a window the drawing is only queued on the GPU within a frame (llvmpipe finishes it later), so
// the period there is what the game submits; tools/bench/run's mizzletrek-run-frames finishes every
// frame for the drawn rate.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace mz::app {

class FrameStats : public EngineModule {
 public:
  /// The first frames (loading, first layouts, shader builds) are left out of the figures.
  explicit FrameStats(int warmupFrames = 120) : warmup_(warmupFrames) {}

  void BeginFrame() override;
  void AfterLateUpdate() override;
  void Render() override;

  struct Summary {
    size_t frames = 0;
    double periodMeanMs = 0, periodP50Ms = 0, periodP95Ms = 0, periodP99Ms = 0;
    double fpsAtP5 = 0;  // frames per second that 95 % of frames reach (from the 95th-percentile period)
    double logicMeanMs = 0, logicP95Ms = 0, logicMaxMs = 0;
    double drawMeanMs = 0, drawP95Ms = 0;
  };
  Summary Summarize() const;
  /// Writes the summary and the raw per-frame figures as JSON.
  bool WriteJson(const std::string& path) const;

 private:
  using Clock = std::chrono::steady_clock;
  int warmup_;
  int seen_ = 0;
  Clock::time_point frameStart_{}, logicEnd_{};
  bool started_ = false, logicDone_ = false;
  std::vector<float> period_, logic_, draw_;
  std::vector<float> all_;  // every frame's period, the first ones included
};

}  // namespace mz::app
