#pragma once
// Frame timings of a session, for `--frame-stats FILE`: for every frame the wall time from the
// start of one frame to the start of the next (what a player feels), and within it the game logic
// with physics (from the start of the frame's steps to the end of its late step) and the drawing
// (the render step). Add it to the engine after every other module, so its hooks close each phase.
// In a window the drawing is only queued on the GPU within a frame (llvmpipe finishes it later), so
// the period there is what the game submits; tools/bench/run's mizzletrek-run-frames finishes every
// frame for the drawn rate.
//
// The figures come from histograms of fixed size, so a soak of a million frames costs no more memory
// than a short session; with `keepSamples` every frame's figures are kept too, for the JSON, with the
// frames where a scene started and those where the render device made GPU objects (Watch), so a slow
// frame can be matched with what happened in it.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_device.h"

namespace mz::app {

class FrameStats : public EngineModule {
 public:
  using Clock = std::chrono::steady_clock;
  /// The first `warmupFrames` frames (loading, first layouts, shader builds) are left out of the
  /// figures; 0 records from the first frame on.
  explicit FrameStats(int warmupFrames = 120, bool keepSamples = true) : warmup_(warmupFrames), keep_(keepSamples) {}

  /// Notes the scene each frame runs and the GPU objects `device` (may be null) makes, per frame;
  /// times of scene starts count from `launch`.
  void Watch(SceneManager* scenes, const RenderDevice* device, Clock::time_point launch);

  void BeginFrame() override;
  void AfterLateUpdate() override;
  void Render() override;

  /// A scene's first frame: its number (counted from 0, the first frame of the process) and when it
  /// was over, in milliseconds from the launch.
  struct SceneStart {
    int frame = 0;
    std::string name;
    double shownMs = -1;
  };
  const std::vector<SceneStart>& sceneStarts() const { return sceneStarts_; }
  /// A frame in which the render device made GPU objects, and how many of each kind.
  struct GpuWork {
    int frame = 0;
    DeviceCounters made;
  };
  const std::vector<GpuWork>& gpuWork() const { return gpuWork_; }

  struct Summary {
    size_t frames = 0;
    double periodMeanMs = 0, periodP50Ms = 0, periodP95Ms = 0, periodP99Ms = 0;
    double fpsAtP5 = 0;  // frames per second that 95 % of frames reach (from the 95th-percentile period)
    double logicMeanMs = 0, logicP95Ms = 0, logicMaxMs = 0;
    double drawMeanMs = 0, drawP95Ms = 0;
    double periodMaxMs = 0;
    int periodMaxFrame = -1;  // the frame of the longest period
  };
  Summary Summarize() const;
  /// Writes the summary, and the per-frame figures when they were kept, as JSON.
  bool WriteJson(const std::string& path) const;

  /// Milliseconds in bins of 10 microseconds up to 200 ms; longer frames share the last bin (and the
  /// exact maximum is kept apart).
  struct Histogram {
    static constexpr int kBins = 20000;
    static constexpr double kBinMs = 0.01;
    std::vector<uint32_t> bins = std::vector<uint32_t>(kBins, 0);
    size_t count = 0;
    double sum = 0, max = 0;
    void Add(double ms);
    double Mean() const { return count ? sum / static_cast<double>(count) : 0; }
    double Percentile(double p) const;
  };

 private:
  void Record(Histogram& h, std::vector<float>& samples, double ms);
  int warmup_;
  bool keep_;
  int seen_ = 0;
  Clock::time_point frameStart_{}, logicEnd_{};
  bool started_ = false, logicDone_ = false;
  Histogram period_, logic_, draw_;
  std::vector<float> periodSamples_, logicSamples_, drawSamples_;
  int periodMaxFrame_ = -1;
  SceneManager* scenes_ = nullptr;
  const RenderDevice* device_ = nullptr;
  Clock::time_point launch_{};
  DeviceCounters countersAtStart_;
  std::vector<SceneStart> sceneStarts_;
  bool sceneShowing_ = false;  // the last scene start waits for its frame's end
  std::vector<GpuWork> gpuWork_;
};

}  // namespace mz::app
