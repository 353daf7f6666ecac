/*
 * Reads note text into timed notes and renders a tune's parts into one looping clip. A single
 * walker splits the text, tracks the beat and hands notes to a callback, so collecting notes and
 * finding where a text ends agree. Rendering is a small state machine: each piece adds a note,
 * filters a part, mixes a part in or finishes the clip, and reports its size in samples. The part
 * index, note index and filter flag carry the position between calls, so work can stop after any
 * piece. Rendering in one go drives the same machine with a budget it won't reach.
 */
#include "engine/audio/tune.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace mz {
namespace {

// Tunes peak lower than effects, so an effect is heard over the music.
constexpr float kTunePeak = 0.7f;

struct Token {
  std::vector<int> pitches;  // empty: a rest
  bool hit = false;          // "x"
  float beats = -1;          // -1: as the token before
  float velocity = 1;
};

// Semitones count from C, and octave -1 starts at 0, so C4 is 0 + 12 * 5 = 60 and A4 is 9 + 60 =
// 69. An accidental may cross the octave: Cb4 gives 59. The octave must be the rest of the string,
// so "C" and "C4x" are refused, and `pitch` is set only on success.
bool ParsePitch(std::string_view s, int& pitch) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return false;
  int p = kSemis[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#') p += 1, ++i;
  else if (s[i] == 'b') p -= 1, ++i;
  int octave = 0;
  auto r = std::from_chars(s.data() + i, s.data() + s.size(), octave);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || octave < -1 || octave > 9) return false;
  pitch = p + 12 * (octave + 1);
  return true;
}

// The whole string has to be a number: "0.5x" and "" both fail.
bool ParseFloat(std::string_view s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseToken(std::string_view t, Token& tok) {
  if (size_t at = t.find('@'); at != std::string_view::npos) {
    if (!ParseFloat(t.substr(at + 1), tok.velocity)) return false;
    t = t.substr(0, at);
  }
  if (size_t colon = t.find(':'); colon != std::string_view::npos) {
    // Zero and negative lengths are refused, since a negative value in `beats` means that none was
    // given.
    if (!ParseFloat(t.substr(colon + 1), tok.beats) || tok.beats <= 0) return false;
    t = t.substr(0, colon);
  }
  if (t == "r") return true;
  if (t == "x") {
    tok.hit = true;
    return true;
  }
  while (!t.empty()) {
    size_t plus = t.find('+');
    int p;
    if (!ParsePitch(t.substr(0, plus), p)) return false;
    tok.pitches.push_back(p);
    t = plus == std::string_view::npos ? std::string_view() : t.substr(plus + 1);
  }
  // Fails for a token with nothing before its suffix, such as ":2".
  return !tok.pitches.empty();
}

// Calls `onNote` for each note in text order and returns the beat after the last token. From beat
// 0, "A2:0.5 A2 A3" gives notes at 0, 0.5 and 1 and returns 1.5. A bad token ends the walk and
// returns the beat it would have started on.
template <class F>
float WalkNotes(std::string_view text, float beat, std::string* error, F&& onNote) {
  float length = 1;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t' || text[i] == '|')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\t' && text[j] != '|') ++j;
    if (j == i) break;
    std::string_view word = text.substr(i, j - i);
    // Made afresh for each word, so a velocity lasts for one token while `length` carries on to
    // the next.
    Token tok;
    if (!ParseToken(word, tok)) {
      if (error) *error = "bad note \"" + std::string(word) + "\"";
      // A caller that passes no `error` promises good text, so a bad token stops a build with
      // asserts on.
      assert(error && "bad note in a built-in tune");
      return beat;
    }
    if (tok.beats > 0) length = tok.beats;
    if (tok.hit) onNote(Note{beat, length, 60, tok.velocity});
    // A chord's notes share one start, and the beat moves on once per token; a rest adds no note
    // but still takes its time.
    for (int p : tok.pitches) onNote(Note{beat, length, p, tok.velocity});
    beat += length;
    i = j;
  }
  return beat;
}

// ---- instruments --------------------------------------------------------------------------------

Envelope Env(float a, float d, float s, float r) { return {a, d, s, r}; }

// Notes ring on past the lap's end into its start, so the lap loops without a seam.
size_t AddTone(SynthBuffer& b, const Tone& t, float start) {
  b.AddTone(t, start, true);
  return static_cast<size_t>((t.held + t.envelope.release) * b.sampleRate());
}

size_t AddNoise(SynthBuffer& b, const NoiseBurst& n, float start) {
  b.AddNoise(n, start, true);
  return static_cast<size_t>((n.held + n.envelope.release) * b.sampleRate());
}

// Adds one note of the instrument; returns the samples it wrote (its voices' lengths together), the
// measure of work TuneRenderer spreads.
size_t Play(SynthBuffer& b, Instrument inst, const Note& n, float spb) {
  const float start = n.beat * spb;
  const float len = n.beats * spb;
  const float f = SynthBuffer::MidiToHz(static_cast<float>(n.pitch));
  const float v = n.velocity;
  size_t work = 0;
  switch (inst) {
    case Instrument::kLead: {
      Tone t;
      t.wave = Wave::kSquare;
      t.duty = 0.25f;
      t.frequency = f;
      // Letting go at nine tenths of the length sets repeated notes apart. At 120 bpm a one-beat
      // note holds 0.45 s and releases for 0.1 s, about 24 255 samples per voice at 44 100 Hz.
      t.held = len * 0.9f;
      t.envelope = Env(0.01f, 0.12f, 0.65f, 0.1f);
      t.volume = 0.5f * v;
      t.vibratoDepth = 0.12f;
      t.vibratoRate = 5.5f;
      t.vibratoDelay = 0.18f;
      work += AddTone(b, t, start);
      t.wave = Wave::kTriangle;
      t.volume = 0.35f * v;
      work += AddTone(b, t, start);
      break;
    }
    case Instrument::kPluck: {
      Tone t;
      t.wave = Wave::kSaw;
      t.frequency = f;
      t.held = len * 0.9f;
      // With no sustain the note dies away in about 0.22 s, however long it is held.
      t.envelope = Env(0.003f, 0.22f, 0.0f, 0.08f);
      t.volume = 0.5f * v;
      work += AddTone(b, t, start);
      break;
    }
    case Instrument::kBass: {
      Tone t;
      t.wave = Wave::kTriangle;
      t.frequency = f;
      t.held = len * 0.85f;
      t.envelope = Env(0.005f, 0.08f, 0.8f, 0.06f);
      t.volume = 0.8f * v;
      work += AddTone(b, t, start);
      t.wave = Wave::kSquare;
      t.duty = 0.5f;
      t.volume = 0.18f * v;
      work += AddTone(b, t, start);
      break;
    }
    case Instrument::kPad: {
      // Three saws about 7 cents apart beat slowly against each other, which thickens the chord.
      for (float detune : {0.996f, 1.0f, 1.004f}) {
        Tone t;
        t.wave = Wave::kSaw;
        t.frequency = f * detune;
        t.held = len;
        t.envelope = Env(0.25f, 0.3f, 0.75f, 0.4f);
        t.volume = 0.22f * v;
        work += AddTone(b, t, start);
      }
      break;
    }
    case Instrument::kKick: {
      Tone t;
      t.wave = Wave::kSine;
      t.frequency = 160;
      t.endFrequency = 45;
      t.held = 0.09f;
      t.envelope = Env(0.001f, 0.08f, 0.5f, 0.15f);
      t.volume = 1.0f * v;
      work += AddTone(b, t, start);
      break;
    }
    case Instrument::kSnare: {
      NoiseBurst nb;
      nb.held = 0.03f;
      nb.envelope = Env(0.001f, 0.03f, 0.6f, 0.12f);
      nb.volume = 0.9f * v;
      nb.filter = FilterKind::kBandPass;
      nb.cutoff = 1900;
      nb.resonance = 0.8f;
      // Seeding from the beat varies the noise between hits yet repeats it in every render: beat 1
      // gives 110, beat 3 gives 304.
      nb.seed = static_cast<uint32_t>(n.beat * 97 + 13);
      work += AddNoise(b, nb, start);
      Tone t;
      t.wave = Wave::kSine;
      t.frequency = 200;
      t.endFrequency = 160;
      t.held = 0.02f;
      t.envelope = Env(0.001f, 0.02f, 0.5f, 0.06f);
      t.volume = 0.5f * v;
      work += AddTone(b, t, start);
      break;
    }
    case Instrument::kHat: {
      NoiseBurst nb;
      nb.held = 0.004f;
      // A hit of a beat or more rings longer, like an open hat; shorter ones are cut off quickly.
      nb.envelope = Env(0.001f, 0.004f, 0.6f, n.beats >= 1 ? 0.12f : 0.035f);
      nb.volume = 0.6f * v;
      nb.filter = FilterKind::kHighPass;
      nb.cutoff = 7500;
      nb.resonance = 0.9f;
      nb.seed = static_cast<uint32_t>(n.beat * 131 + 7);
      work += AddNoise(b, nb, start);
      break;
    }
  }
  return work;
}

// Each instrument's part is softened by its own filter, run as a loop so the seam stays smooth.
// Returns the samples the filter went through (twice the buffer: a loop is filtered twice round).
size_t Colour(SynthBuffer& b, Instrument inst) {
  switch (inst) {
    case Instrument::kLead: b.LowPass(4500, true); break;
    case Instrument::kPluck: b.LowPass(2600, true); break;
    case Instrument::kBass: b.LowPass(900, true); break;
    case Instrument::kPad: b.LowPass(1400, true); break;
    case Instrument::kKick: return 0;
    case Instrument::kSnare: b.HighPass(150, true); break;
    case Instrument::kHat: return 0;
  }
  return 2 * b.size();
}

}  // namespace

std::vector<Note> ParseNotes(std::string_view text, float startBeat, std::string* error) {
  std::vector<Note> notes;
  WalkNotes(text, startBeat, error, [&](const Note& n) { notes.push_back(n); });
  return notes;
}

float NotesEnd(std::string_view text, float startBeat) {
  return WalkNotes(text, startBeat, nullptr, [](const Note&) {});
}

// ---- rendering ------------------------------------------------------------------------------------
//
// A lap is made part by part: the part's notes into a buffer of its own, the part's filter, then the
// part into the mix at its volume; last the mix is brought to the tunes' peak. Each of these is a
// piece; Step does whole pieces in this one order, so where the work is cut changes nothing.

TuneRenderer::TuneRenderer(Tune tune, int sampleRate)
    : tune_(std::move(tune)),
      rate_(sampleRate),
      seconds_(static_cast<float>(tune_.length())),
      mix_(seconds_, sampleRate) {
  // The two extra pieces are the part's filter and its mix. Parts of 8 and 4 notes make 10 + 6,
  // plus the final piece below, 17 in all. This must match what Piece does, or progress() goes
  // wrong.
  for (const TunePart& p : tune_.parts) pieces_ += p.notes.size() + 2;
  pieces_ += 1;
}

TuneRenderer::~TuneRenderer() = default;

float TuneRenderer::progress() const {
  return done() ? 1.0f : static_cast<float>(piecesDone_) / static_cast<float>(pieces_);
}

size_t TuneRenderer::Piece() {
  ++piecesDone_;
  // All parts are mixed, so this is the last piece. Setting `clip_` is what ends Step's loop; the
  // mix is then swapped for an empty buffer, as its samples are no longer needed.
  if (part_ == tune_.parts.size()) {
    mix_.Normalize(kTunePeak);
    clip_ = mix_.ToClip(tune_.name);
    mix_ = SynthBuffer(0, rate_);
    return 2 * static_cast<size_t>(seconds_ * rate_);
  }
  const TunePart& part = tune_.parts[part_];
  if (!partBuffer_) partBuffer_ = std::make_unique<SynthBuffer>(seconds_, rate_);
  // A part without notes goes straight to its filter. The filter has to wait for the last note and
  // run before the mix, where it would colour the other parts too.
  if (note_ < part.notes.size())
    return Play(*partBuffer_, part.instrument, part.notes[note_++], tune_.secondsPerBeat());
  if (!coloured_) {
    coloured_ = true;
    return Colour(*partBuffer_, part.instrument);
  }
  mix_.Mix(*partBuffer_, part.volume);
  const size_t work = partBuffer_->size();
  // The next part needs a fresh buffer, or this part's notes would be mixed in again. The note
  // index and filter flag start over with it.
  partBuffer_.reset();
  note_ = 0;
  coloured_ = false;
  ++part_;
  return work;
}

// The budget is checked after each piece, so a call may overshoot by one: at 200 000, lead notes
// of 48 510 samples stop after the fifth, at 242 550. Even a budget of 0 makes progress, and once
// the clip exists a call does nothing but return true.
bool TuneRenderer::Step(size_t work) {
  size_t written = 0;
  while (!clip_) {
    written += Piece();
    if (written >= work) break;
  }
  return clip_ != nullptr;
}

AudioClipHandle RenderTune(const Tune& tune, int sampleRate) {
  TuneRenderer r(tune, sampleRate);
  while (!r.Step(SIZE_MAX)) {
  }
  return r.clip();
}

}  // namespace mz
