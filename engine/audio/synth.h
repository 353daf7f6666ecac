#pragma once
// A small synthesiser: oscillators with pitch glides and vibrato, ADSR envelopes, filtered noise,
// and filters, rendered into a float buffer that becomes an AudioClip. The game's sound effects
// (sound_effects.h) and tunes (tune.h) are made with it, so the game has sound without any file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace mz {

inline constexpr int kSynthSampleRate = 44100;

enum class Wave { kSine, kTriangle, kSquare, kSaw };

struct Envelope {
  float attack = 0.005f;  // seconds from silence to full level
  float decay = 0.1f;     // seconds from full level down to the sustain level
  float sustain = 0.7f;   // level kept while the note is held, 0..1
  float release = 0.1f;   // seconds from the level at note-off down to silence
  /// Level `t` seconds into a note held for `held` seconds.
  float Level(float t, float held) const;
};

struct Tone {
  Wave wave = Wave::kSine;
  float frequency = 440;     // Hz at the start
  float endFrequency = 0;    // Hz reached when the hold ends (0: no glide); the glide is exponential
  float held = 0.2f;         // seconds before the release begins
  Envelope envelope;
  float volume = 0.5f;
  float duty = 0.5f;         // share of a square wave's period spent high
  float vibratoDepth = 0;    // semitones either way
  float vibratoRate = 5.5f;  // Hz
  float vibratoDelay = 0;    // seconds before the vibrato sets in
};

enum class FilterKind { kLowPass, kBandPass, kHighPass };

/// Noise through a filter whose cutoff may glide: whooshes, crashes, drums.
struct NoiseBurst {
  float held = 0.1f;
  Envelope envelope;
  float volume = 0.5f;
  FilterKind filter = FilterKind::kBandPass;
  float cutoff = 1000;     // Hz at the start
  float endCutoff = 0;     // Hz at the end of the sound (0: fixed); exponential glide
  float resonance = 0.7f;  // filter Q
  uint32_t seed = 1;       // the same seed gives the same noise
};

class SynthBuffer {
 public:
  explicit SynthBuffer(float seconds, int sampleRate = kSynthSampleRate);

  int sampleRate() const { return rate_; }
  size_t size() const { return samples_.size(); }
  float seconds() const { return static_cast<float>(samples_.size()) / rate_; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  /// Adds a tone from `start` seconds. With `wrap`, sound past the end comes in at the start, so a
  /// loop's last notes ring on into its first bar.
  void AddTone(const Tone& t, float start, bool wrap = false);
  void AddNoise(const NoiseBurst& n, float start, bool wrap = false);
  /// Adds `other` × gain from `start` seconds.
  void Mix(const SynthBuffer& other, float gain = 1, float start = 0, bool wrap = false);

  /// Filters in place (12 dB per octave). `circular` treats the buffer as a loop, so the filter
  /// has no seam where the loop starts again.
  void LowPass(float cutoffHz, bool circular = false);
  void HighPass(float cutoffHz, bool circular = false);
  void Scale(float gain);
  /// Scales so the loudest sample reaches `peak`; silence stays silent.
  void Normalize(float peak);
  float Peak() const;
  /// Fades the last `seconds` to silence, so a clip never ends on a click.
  void FadeOut(float seconds);

  AudioClipHandle ToClip(std::string name) const;

  /// Frequency of a MIDI note number (69 is A4 at 440 Hz).
  static float MidiToHz(float note);

 private:
  void Add(size_t index, float v, bool wrap);
  void Filter(FilterKind kind, float cutoffHz, bool circular);

  int rate_;
  std::vector<float> samples_;
};

}  // namespace mz
