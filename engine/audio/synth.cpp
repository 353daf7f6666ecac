/*
 * Renders sound by adding into a mono float buffer. AddTone and AddNoise turn a description into
 * samples, shape them with Envelope::Level and sum them onto what is there, so layers can be added
 * in any order. Filters, Scale, Normalize and FadeOut change what has been added so far, so their
 * place in the sequence matters: a layer added after Normalize can push the sum past the chosen
 * peak. ToClip takes the result as it stands.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace mz {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

// Band-limited step: removes most of the aliasing a hard edge makes (t is the phase, dt its step).
float PolyBlep(float t, float dt) {
  // Just after the edge the correction runs from -1 up to 0. At phase 0 a raw saw is -1, and
  // subtracting -1 gives 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  // Just before the edge it runs from 0 up to 1, which pulls the saw's top down to the same
  // middle.
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

inline float Oscillator(Wave w, float phase, float dt, float duty) {
  switch (w) {
    case Wave::kSine: return std::sin(kTwoPi * phase);
    case Wave::kTriangle: return 1 - 4 * std::abs(phase - 0.5f);
    case Wave::kSaw: return 2 * phase - 1 - PolyBlep(phase, dt);
    case Wave::kSquare: {
      float v = phase < duty ? 1.0f : -1.0f;
      v += PolyBlep(phase, dt);
      // The falling edge sits at phase == duty. Shifting the phase by 1 - duty moves that edge to
      // 0, where PolyBlep expects it.
      v -= PolyBlep(std::fmod(phase + 1 - duty, 1.0f), dt);
      return v;
    }
  }
  return 0;
}

// State-variable filter in trapezoidal form: stable at any cutoff, so it can glide.
struct Svf {
  // The filter's memory between samples. Tune changes only the coefficients, so a retune in
  // mid-sound carries on from here without a jump to silence.
  float ic1 = 0, ic2 = 0;
  float k = 1.4142f, a1 = 0, a2 = 0, a3 = 0;
  void Tune(float cutoff, float q, float rate) {
    // The tangent grows without bound towards half the sample rate, so the cutoff stops at 0.45 of
    // the rate: 19845 Hz at 44100.
    float g = std::tan(kPi * std::clamp(cutoff, 10.0f, rate * 0.45f) / rate);
    k = 1 / std::max(0.1f, q);
    a1 = 1 / (1 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // Call Tune first, as the coefficients start at zero. The band output v1 has a gain of 1/k at
  // its centre, so a higher resonance also makes a band-pass burst louder.
  float Run(float x, FilterKind kind) {
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (kind) {
      case FilterKind::kLowPass: return v2;
      case FilterKind::kBandPass: return v1;
      case FilterKind::kHighPass: return x - k * v1 - v2;
    }
    return v2;
  }
};

// A gliding cutoff is re-tuned this often (in samples); finer steps are not heard.
constexpr size_t kRetuneEvery = 32;

struct Noise {
  uint32_t state;
  // A state of 0 would stay 0 through every shift and give a constant -1, so seed 0 is replaced.
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

// Expects times in seconds from the note's start. The release scales the level the note had at
// `held`, even in mid-attack or mid-decay, so there is no step at note-off. With sustain 0.7, the
// level halfway through the decay is 1 - 0.3 × 0.875 = 0.7375.
float Envelope::Level(float t, float held) const {
  auto holding = [&](float x) {
    if (x < attack) return attack > 0 ? x / attack : 1.0f;
    x -= attack;
    if (x >= decay) return sustain;
    float u = x / decay;
    // Falls fast, then settles: close to the exponential fall of a struck or plucked sound.
    return 1 - (1 - sustain) * (1 - (1 - u) * (1 - u) * (1 - u));
  };
  if (t < 0) return 0;
  if (t < held) return holding(t);
  float r = t - held;
  if (r >= release) return 0;
  float u = r / release;
  return holding(held) * (1 - u) * (1 - u);
}

SynthBuffer::SynthBuffer(float seconds, int sampleRate)
    : rate_(sampleRate), samples_(static_cast<size_t>(std::max(0.0f, seconds) * sampleRate + 0.5f), 0.0f) {}

float SynthBuffer::MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Without `wrap`, samples past the end are dropped. The empty check comes first because the modulo
// would divide by zero.
void SynthBuffer::Add(size_t index, float v, bool wrap) {
  if (samples_.empty()) return;
  if (index >= samples_.size()) {
    if (!wrap) return;
    index %= samples_.size();
  }
  samples_[index] += v;
}

namespace {

// The inner loop of a tone, made once per wave shape so the shape's switch leaves the loop.
template <Wave W>
void RenderTone(const Tone& t, std::vector<float>& out, size_t first, bool wrap, int rate) {
  const float invRate = 1.0f / rate;
  const size_t n = static_cast<size_t>((t.held + t.envelope.release) * rate);
  const bool glide = t.endFrequency > 0 && t.endFrequency != t.frequency && t.held > 0;
  const size_t glideSamples = glide ? static_cast<size_t>(t.held * rate) : 0;
  // An exponential glide is a constant factor per sample.
  const double glideStep = glide ? std::pow(static_cast<double>(t.endFrequency) / t.frequency, 1.0 / glideSamples) : 1;
  const size_t size = out.size();
  // Kept in double because the glide multiplies it thousands of times and rounding errors would
  // pile up into a wrong final pitch.
  double base = t.frequency;
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t at = first + i;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    float time = static_cast<float>(i) * invRate;
    float f = static_cast<float>(base);
    // The factor is applied once per hold sample, so the pitch lands on endFrequency and keeps it
    // through the release. A kick falling from 160 to 45 Hz in 0.09 s takes about 3969 steps.
    if (i < glideSamples) base *= glideStep;
    if (t.vibratoDepth > 0 && time > t.vibratoDelay)
      f *= std::exp2(t.vibratoDepth / 12 * std::sin(kTwoPi * t.vibratoRate * (time - t.vibratoDelay)));
    // At most half a period per sample, so subtracting 1 once below is enough to bring the phase
    // back into range.
    float dt = std::min(f * invRate, 0.5f);
    out[at] += Oscillator(W, phase, dt, t.duty) * t.envelope.Level(time, t.held) * t.volume;
    phase += dt;
    if (phase >= 1) phase -= 1;
  }
}

}  // namespace

void SynthBuffer::AddTone(const Tone& t, float start, bool wrap) {
  // RenderTone takes a modulo by the buffer size when wrapping, so an empty buffer has to stop
  // here.
  if (samples_.empty()) return;
  const size_t first = static_cast<size_t>(std::max(0.0f, start) * rate_ + 0.5f);
  switch (t.wave) {
    case Wave::kSine: return RenderTone<Wave::kSine>(t, samples_, first, wrap, rate_);
    case Wave::kTriangle: return RenderTone<Wave::kTriangle>(t, samples_, first, wrap, rate_);
    case Wave::kSquare: return RenderTone<Wave::kSquare>(t, samples_, first, wrap, rate_);
    case Wave::kSaw: return RenderTone<Wave::kSaw>(t, samples_, first, wrap, rate_);
  }
}

void SynthBuffer::AddNoise(const NoiseBurst& b, float start, bool wrap) {
  const float total = b.held + b.envelope.release;
  const size_t n = static_cast<size_t>(total * rate_);
  const size_t first = static_cast<size_t>(std::max(0.0f, start) * rate_ + 0.5f);
  // This glide spans hold and release together, while a tone's ends with the hold. From 7000 to
  // 300 Hz, the cutoff halfway through is about 1449 Hz, the geometric mean.
  const float ratio = b.endCutoff > 0 ? b.endCutoff / b.cutoff : 1;
  Noise noise(b.seed);
  Svf filter;
  filter.Tune(b.cutoff, b.resonance, static_cast<float>(rate_));
  for (size_t i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / rate_;
    if (ratio != 1 && i % kRetuneEvery == 0)
      filter.Tune(b.cutoff * std::pow(ratio, time / std::max(total, 1e-4f)), b.resonance, static_cast<float>(rate_));
    float v = filter.Run(noise.Next(), b.filter);
    Add(first + i, v * b.envelope.Level(time, b.held) * b.volume, wrap);
  }
}

// Samples are added one to one with no resampling, so both buffers need the same rate to keep
// pitch and length.
void SynthBuffer::Mix(const SynthBuffer& other, float gain, float start, bool wrap) {
  const size_t first = static_cast<size_t>(std::max(0.0f, start) * rate_ + 0.5f);
  for (size_t i = 0; i < other.size(); ++i) Add(first + i, other.samples_[i] * gain, wrap);
}

void SynthBuffer::Filter(FilterKind kind, float cutoffHz, bool circular) {
  Svf f;
  f.Tune(cutoffHz, 0.7071f, static_cast<float>(rate_));
  // A loop is run through twice: the first pass leaves the filter as it is at the loop's end,
  // which is what it should hold when the loop starts over.
  if (circular)
    for (float s : samples_) f.Run(s, kind);
  for (float& s : samples_) s = f.Run(s, kind);
}

void SynthBuffer::LowPass(float cutoffHz, bool circular) { Filter(FilterKind::kLowPass, cutoffHz, circular); }
void SynthBuffer::HighPass(float cutoffHz, bool circular) { Filter(FilterKind::kHighPass, cutoffHz, circular); }

void SynthBuffer::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

float SynthBuffer::Peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

void SynthBuffer::Normalize(float peak) {
  float p = Peak();
  // Near-silence is left alone, as dividing by its peak would blow it up or divide by zero.
  if (p > 1e-9f) Scale(peak / p);
}

void SynthBuffer::FadeOut(float seconds) {
  size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * rate_));
  // Counting from i + 1 makes the last factor exactly 0. A fade longer than the buffer was cut to
  // its size above.
  for (size_t i = 0; i < n; ++i) samples_[samples_.size() - n + i] *= 1 - static_cast<float>(i + 1) / n;
}

AudioClipHandle SynthBuffer::ToClip(std::string name) const {
  return AudioClip::FromFloats(std::move(name), samples_, 1, rate_);
}

}  // namespace mz
