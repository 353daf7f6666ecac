#pragma once
// A sound: 16-bit samples, mono or stereo, at a sample rate. Clips come from WAV or OGG files
// (audio_file.h) or are synthesised (synth.h, sound_effects.h, tune.h) and are shared by every
// source that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mz {

class AudioClip {
 public:
  /// `samples` are interleaved when `channels` is 2.
  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);
  /// From floats in [-1, 1]; values beyond are clamped (and counted by MeasureLevels as clipped).
  static std::shared_ptr<AudioClip> FromFloats(std::string name, const std::vector<float>& samples, int channels,
                                               int sampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  /// Samples per channel.
  size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
  /// Seconds at pitch 1.
  double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  /// Unique in the process; back-ends key their copies of the samples by it.
  uint64_t id() const { return id_; }

  struct Levels {
    float peak = 0;         // largest magnitude, 0..1
    float rms = 0;          // root mean square over the whole clip, 0..1
    size_t clipped = 0;     // samples at full scale (a synthesised clip should have none)
  };
  Levels MeasureLevels() const;

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_;
  int sampleRate_;
  uint64_t id_;
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace mz
