#include "app/game/frame_stats.h"

#include <algorithm>
#include <fstream>
#include <numeric>

namespace mz::app {
namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<float> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

double Mean(const std::vector<float>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

}  // namespace

void FrameStats::BeginFrame() {
  const Clock::time_point now = Clock::now();
  if (started_) all_.push_back(static_cast<float>(Ms(now - frameStart_)));
  if (started_ && seen_ > warmup_) period_.push_back(static_cast<float>(Ms(now - frameStart_)));
  frameStart_ = now;
  started_ = true;
  logicDone_ = false;
  ++seen_;
}

void FrameStats::AfterLateUpdate() {
  logicEnd_ = Clock::now();
  logicDone_ = true;
  if (seen_ > warmup_) logic_.push_back(static_cast<float>(Ms(logicEnd_ - frameStart_)));
}

void FrameStats::Render() {
  if (logicDone_ && seen_ > warmup_) draw_.push_back(static_cast<float>(Ms(Clock::now() - logicEnd_)));
}

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  s.frames = period_.size();
  s.periodMeanMs = Mean(period_);
  s.periodP50Ms = Percentile(period_, 0.50);
  s.periodP95Ms = Percentile(period_, 0.95);
  s.periodP99Ms = Percentile(period_, 0.99);
  s.fpsAtP5 = s.periodP95Ms > 0 ? 1000.0 / s.periodP95Ms : 0;
  s.logicMeanMs = Mean(logic_);
  s.logicP95Ms = Percentile(logic_, 0.95);
  s.logicMaxMs = logic_.empty() ? 0 : *std::max_element(logic_.begin(), logic_.end());
  s.drawMeanMs = Mean(draw_);
  s.drawP95Ms = Percentile(draw_, 0.95);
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
      << ",\n  \"drawP95Ms\": " << s.drawP95Ms << ",\n  \"periodMs\": [";
  for (size_t i = 0; i < period_.size(); ++i) out << (i ? "," : "") << period_[i];
  out << "],\n  \"allPeriodMs\": [";
  for (size_t i = 0; i < all_.size(); ++i) out << (i ? "," : "") << all_[i];
  out << "],\n  \"logicMs\": [";
  for (size_t i = 0; i < logic_.size(); ++i) out << (i ? "," : "") << logic_[i];
  out << "]\n}\n";
  return static_cast<bool>(out.flush());
}

}  // namespace mz::app
