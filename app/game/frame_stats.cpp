/*
 * Times the frames of a run from three engine hooks and reports them as JSON. BeginFrame takes the
 * stamp that period and logic time start from, AfterLateUpdate ends logic and starts drawing, and
 * Render ends drawing, so a frame must call them in that order. Record puts each time into a
 * histogram and, when samples are kept, a list. Summarize reads the histograms alone.
 */
#include "app/game/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace mz::app {
namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Starts with a comma, so a member must already have been written before it.
void WriteList(std::ofstream& out, const char* name, const std::vector<float>& v) {
  out << ",\n  \"" << name << "\": [";
  for (size_t i = 0; i < v.size(); ++i) out << (i ? "," : "") << v[i];
  out << "]";
}

}  // namespace

void FrameStats::Histogram::Add(double ms) {
  const int bin = std::clamp(static_cast<int>(ms / kBinMs), 0, kBins - 1);
  ++bins[static_cast<size_t>(bin)];
  ++count;
  sum += ms;
  max = std::max(max, ms);
}

double FrameStats::Histogram::Percentile(double p) const {
  if (!count) return 0;
  // Ten samples at p = 0.95 give rank 10, so the walk ends in the bin that holds the tenth
  // smallest.
  const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(count)));
  size_t seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins[static_cast<size_t>(i)];
    // Rank 0 counts as 1, or an empty first bin would match. A bin answers with its middle (bin
    // 1666 gives 16.665 ms), but the last is open-ended, so it gives the maximum.
    if (seen >= std::max<size_t>(rank, 1)) return i == kBins - 1 ? max : (i + 0.5) * kBinMs;
  }
  return max;
}

void FrameStats::Record(Histogram& h, std::vector<float>& samples, double ms) {
  h.Add(ms);
  if (keep_) samples.push_back(static_cast<float>(ms));
}

void FrameStats::BeginFrame() {
  const Clock::time_point now = Clock::now();
  // Closes the previous frame, so it tests seen_ before counting the new one. With a warm-up of
  // 120, frame 121 is the first in all three histograms.
  if (started_ && seen_ > warmup_) Record(period_, periodSamples_, Ms(now - frameStart_));
  frameStart_ = now;
  started_ = true;
  logicDone_ = false;
  ++seen_;
}

void FrameStats::AfterLateUpdate() {
  logicEnd_ = Clock::now();
  logicDone_ = true;
  if (seen_ > warmup_) Record(logic_, logicSamples_, Ms(logicEnd_ - frameStart_));
}

void FrameStats::Render() {
  // Without logicDone_, a frame that skipped its late step would be timed from an older logicEnd_.
  if (logicDone_ && seen_ > warmup_) Record(draw_, drawSamples_, Ms(Clock::now() - logicEnd_));
}

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  s.frames = period_.count;
  s.periodMeanMs = period_.Mean();
  s.periodP50Ms = period_.Percentile(0.50);
  s.periodP95Ms = period_.Percentile(0.95);
  s.periodP99Ms = period_.Percentile(0.99);
  s.fpsAtP5 = s.periodP95Ms > 0 ? 1000.0 / s.periodP95Ms : 0;
  s.logicMeanMs = logic_.Mean();
  s.logicP95Ms = logic_.Percentile(0.95);
  s.logicMaxMs = logic_.max;
  s.drawMeanMs = draw_.Mean();
  s.drawP95Ms = draw_.Percentile(0.95);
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
      << ",\n  \"drawP95Ms\": " << s.drawP95Ms;
  if (keep_) {
    WriteList(out, "periodMs", periodSamples_);
    WriteList(out, "logicMs", logicSamples_);
    WriteList(out, "drawMs", drawSamples_);
  }
  out << "\n}\n";
  // A failed open or write leaves the stream failed, so this one test covers them all.
  return static_cast<bool>(out.flush());
}

}  // namespace mz::app
