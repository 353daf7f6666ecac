/*
 * Reads the steady clock at three points of each frame and turns the gaps into period, logic and
 * drawing figures. BeginFrame closes the previous frame's period and resets the per-frame state,
 * AfterLateUpdate ends the logic part, and Render measures the drawing from there, so the hooks
 * depend on running in that order. Each figure goes through Record into a histogram and, when
 * samples are kept, into a list. Summarize reads only the histograms and the number of the longest
 * frame; WriteJson adds the scene starts, GPU work and lists.
 */
#include "app/game/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace mz::app {
namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void WriteList(std::ofstream& out, const char* name, const std::vector<float>& v) {
  out << ",\n  \"" << name << "\": [";
  for (size_t i = 0; i < v.size(); ++i) out << (i ? "," : "") << v[i];
  out << "]";
}

}  // namespace

void FrameStats::Histogram::Add(double ms) {
  // A frame of 250 ms gives 25000 and is clamped to 19999, the last bin; its exact length then
  // counts only in `sum` and `max`.
  const int bin = std::clamp(static_cast<int>(ms / kBinMs), 0, kBins - 1);
  ++bins[static_cast<size_t>(bin)];
  ++count;
  sum += ms;
  max = std::max(max, ms);
}

double FrameStats::Histogram::Percentile(double p) const {
  if (!count) return 0;
  // The rank is rounded up: with 10 frames and p = 0.95, 9.5 becomes 10, so the answer is the
  // longest frame's bin.
  const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(count)));
  size_t seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins[static_cast<size_t>(i)];
    // A rank of at least 1 keeps p = 0 from stopping at an empty first bin. The result is the
    // middle of the bin, so bin 1667 reads as 16.675 ms; the last bin has no upper edge, so it
    // answers with the maximum.
    if (seen >= std::max<size_t>(rank, 1)) return i == kBins - 1 ? max : (i + 0.5) * kBinMs;
  }
  return max;
}

void FrameStats::Record(Histogram& h, std::vector<float>& samples, double ms) {
  h.Add(ms);
  if (keep_) samples.push_back(static_cast<float>(ms));
}

void FrameStats::Watch(SceneManager* scenes, const RenderDevice* device, Clock::time_point launch) {
  scenes_ = scenes;
  device_ = device;
  launch_ = launch;
}

void FrameStats::BeginFrame() {
  const Clock::time_point now = Clock::now();
  // The first call has no earlier start to measure from. `seen_` still counts up to the frame
  // being closed, so with a warm-up of 120 the first period recorded is that of frame 120.
  if (started_ && seen_ > warmup_) {
    const double ms = Ms(now - frameStart_);
    // Compared before Record, which raises `period_.max`. The test for a negative number lets the
    // first recorded frame in whatever its length; on a tie the earlier frame stays.
    if (ms > period_.max || periodMaxFrame_ < 0) periodMaxFrame_ = seen_ - 1;
    Record(period_, periodSamples_, ms);
  }
  if (sceneShowing_) sceneStarts_.back().shownMs = Ms(now - launch_);
  sceneShowing_ = false;
  // A copy, so that Render can subtract it from the counters at the frame's end.
  if (device_) countersAtStart_ = device_->counters();
  frameStart_ = now;
  started_ = true;
  // Without this, a frame that skipped AfterLateUpdate would have its drawing timed from an older
  // `logicEnd_`.
  logicDone_ = false;
  ++seen_;
}

void FrameStats::AfterLateUpdate() {
  logicEnd_ = Clock::now();
  logicDone_ = true;
  if (seen_ > warmup_) Record(logic_, logicSamples_, Ms(logicEnd_ - frameStart_));
  // The frame's scene switch came after BeginFrame: the active scene is the one this frame runs.
  if (scenes_ && (sceneStarts_.empty() || sceneStarts_.back().name != scenes_->active().name())) {
    // BeginFrame has already raised `seen_`, hence the minus one. The -1 stays until the next
    // BeginFrame fills in the time, so a scene that starts in the very last frame is written with
    // -1.
    sceneStarts_.push_back({seen_ - 1, scenes_->active().name(), -1});
    sceneShowing_ = true;
  }
}

void FrameStats::Render() {
  if (logicDone_ && seen_ > warmup_) Record(draw_, drawSamples_, Ms(Clock::now() - logicEnd_));
  // GPU work is noted during the warm-up too; only the timings leave those frames out.
  if (!device_ || !keep_) return;
  const DeviceCounters& now = device_->counters();
  const DeviceCounters& was = countersAtStart_;
  DeviceCounters made{now.programsBuilt - was.programsBuilt, now.meshUploads - was.meshUploads,
                      now.textureUploads - was.textureUploads, now.bufferGrowths - was.bufferGrowths,
                      now.targetsMade - was.targetsMade, now.pipelinesFirstUsed - was.pipelinesFirstUsed, now.uiTextureUploads - was.uiTextureUploads};
  if (made.Total() || made.uiTextureUploads) gpuWork_.push_back({seen_ - 1, made});
}

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  s.frames = period_.count;
  s.periodMeanMs = period_.Mean();
  s.periodP50Ms = period_.Percentile(0.50);
  s.periodP95Ms = period_.Percentile(0.95);
  s.periodP99Ms = period_.Percentile(0.99);
  // A 95th-percentile period of 20 ms gives 50; with no recorded frames the result is 0 instead of
  // a division by zero.
  s.fpsAtP5 = s.periodP95Ms > 0 ? 1000.0 / s.periodP95Ms : 0;
  s.logicMeanMs = logic_.Mean();
  s.logicP95Ms = logic_.Percentile(0.95);
  s.logicMaxMs = logic_.max;
  s.drawMeanMs = draw_.Mean();
  s.drawP95Ms = draw_.Percentile(0.95);
  s.periodMaxMs = period_.max;
  s.periodMaxFrame = periodMaxFrame_;
  return s;
}

bool FrameStats::WriteJson(const std::string& path) const {
  const Summary s = Summarize();
  std::ofstream out(path, std::ios::trunc);
  out << "{\n  \"frames\": " << s.frames << ",\n  \"periodMeanMs\": " << s.periodMeanMs
      << ",\n  \"periodP50Ms\": " << s.periodP50Ms << ",\n  \"periodP95Ms\": " << s.periodP95Ms
      << ",\n  \"periodP99Ms\": " << s.periodP99Ms << ",\n  \"fpsAtP5\": " << s.fpsAtP5
      << ",\n  \"logicMeanMs\": " << s.logicMeanMs << ",\n  \"logicP95Ms\": " << s.logicP95Ms
      << ",\n  \"logicMaxMs\": " << s.logicMaxMs << ",\n  \"drawMeanMs\": " << s.drawMeanMs
      << ",\n  \"drawP95Ms\": " << s.drawP95Ms << ",\n  \"periodMaxMs\": " << s.periodMaxMs
      << ",\n  \"periodMaxFrame\": " << s.periodMaxFrame << ",\n  \"firstFrame\": " << warmup_;
  if (scenes_) {
    out << ",\n  \"sceneStarts\": [";
    for (size_t i = 0; i < sceneStarts_.size(); ++i)
      out << (i ? "," : "") << "\n    {\"frame\": " << sceneStarts_[i].frame << ", \"name\": \"" << sceneStarts_[i].name
          << "\", \"shownMs\": " << sceneStarts_[i].shownMs << "}";
    out << "]";
  }
  if (device_ && keep_) {
    out << ",\n  \"gpuWork\": [";
    for (size_t i = 0; i < gpuWork_.size(); ++i) {
      const DeviceCounters& m = gpuWork_[i].made;
      out << (i ? "," : "") << "\n    {\"frame\": " << gpuWork_[i].frame << ", \"programs\": " << m.programsBuilt
          << ", \"meshes\": " << m.meshUploads << ", \"textures\": " << m.textureUploads
          << ", \"buffersGrown\": " << m.bufferGrowths << ", \"targets\": " << m.targetsMade
          << ", \"pipelines\": " << m.pipelinesFirstUsed << ", \"uiTextures\": " << m.uiTextureUploads << "}";
    }
    out << "]";
  }
  if (keep_) {
    WriteList(out, "periodMs", periodSamples_);
    WriteList(out, "logicMs", logicSamples_);
    WriteList(out, "drawMs", drawSamples_);
  }
  out << "\n}\n";
  // A stream that failed to open or write stays failed, so this one test after the flush covers
  // the whole file.
  return static_cast<bool>(out.flush());
}

}  // namespace mz::app
