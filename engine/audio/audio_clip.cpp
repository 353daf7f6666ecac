/*
 * Turns raw samples into clips and measures how loud they are. The constructor forces the channel
 * count and sample rate into usable values, so the divisions in frameCount() and length() hold,
 * and takes an id from an atomic counter that threads can share. FromFloats converts to 16 bits
 * first, then uses that same constructor.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

namespace mz {
namespace {
std::atomic<uint64_t> gNextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      id_(gNextClipId++) {
  assert((channels == 1 || channels == 2) && "clips are mono or stereo");
  // Drops the odd sample of an unfinished stereo frame: 5 samples become 4, which is 2 whole
  // frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& samples, int channels,
                                                 int sampleRate) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    float v = std::clamp(samples[i], -1.0f, 1.0f);
    pcm[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

AudioClip::Levels AudioClip::MeasureLevels() const {
  Levels l;
  if (samples_.empty()) return l;
  double sum = 0;
  int peak = 0;
  for (int16_t s : samples_) {
    int m = std::abs(static_cast<int>(s));
    peak = std::max(peak, m);
    // Catches both ends of what FromFloats can produce, -32767 and 32767, and also -32768.
    if (m >= 32767) ++l.clipped;
    sum += static_cast<double>(s) * s;
  }
  l.peak = static_cast<float>(peak) / 32768.0f;
  l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())) / 32768.0);
  return l;
}

}  // namespace mz
