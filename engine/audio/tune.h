#pragma once
// Tunes made from notes in code: parts on a few instruments (lead, pluck, bass, pad, kick, snare,
// hat), rendered into one lap that loops without a seam. tunes.h holds the game's tunes.
//
// Notes are written as text, one token per note, lengths in beats:
//   "C4+E4+G4:4"        a chord held for a bar of four beats
//   "A2:0.5 A2 A3 A2"   eighth notes (a length holds until the next one given)
//   "r:1"               a rest;  "x:0.5" a hit for the drums;  "E5:1@0.6" a softer note
//   "|"                 a bar line, for the reader only
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace mz {

enum class Instrument { kLead, kPluck, kBass, kPad, kKick, kSnare, kHat };

struct Note {
  float beat = 0;   // start, in beats from the start of the tune
  float beats = 1;  // length in beats
  int pitch = 60;   // MIDI note number (60 is C4); drums ignore it
  float velocity = 1;
};

struct TunePart {
  Instrument instrument = Instrument::kLead;
  float volume = 0.5f;
  std::vector<Note> notes;
};

struct Tune {
  std::string name;
  float bpm = 120;
  int beats = 16;  // length of one lap
  std::vector<TunePart> parts;

  float secondsPerBeat() const { return 60.0f / bpm; }
  /// Seconds of one lap.
  double length() const { return beats * 60.0 / bpm; }
};

/// Reads notes written as above, the first at `startBeat`. On a bad token `error` (when given) says
/// which, and the notes read so far come back.
std::vector<Note> ParseNotes(std::string_view text, float startBeat = 0, std::string* error = nullptr);
/// The beat just after the last note (or rest) of `text`, read from `startBeat`.
float NotesEnd(std::string_view text, float startBeat = 0);

/// One lap of the tune. Notes that ring past the end come in again at the start, so the clip loops
/// without a seam.
AudioClipHandle RenderTune(const Tune& tune, int sampleRate = kSynthSampleRate);

/// RenderTune a piece at a time, so a loading screen can spread a tune over its frames. The clip is
/// RenderTune's, sample for sample, however the work is cut.
///
///   TuneRenderer r(MenuTune());
///   while (!r.Step(200'000)) NextFrame();   // about 200 000 samples of synthesis a frame
class TuneRenderer {
 public:
  explicit TuneRenderer(Tune tune, int sampleRate = kSynthSampleRate);
  ~TuneRenderer();

  /// Renders on by whole pieces (a note, a part's filter, a part into the mix) until about `work`
  /// samples were written, at least one piece; true once the clip is made.
  bool Step(size_t work);
  bool done() const { return clip_ != nullptr; }
  /// Share of the pieces done, 0..1.
  float progress() const;
  /// The lap, once done.
  const AudioClipHandle& clip() const { return clip_; }

 private:
  /// Does the next piece; the samples it wrote or filtered.
  size_t Piece();

  Tune tune_;
  int rate_;
  float seconds_;
  SynthBuffer mix_;
  std::unique_ptr<SynthBuffer> partBuffer_;  // the part being made
  size_t part_ = 0;
  size_t note_ = 0;
  bool coloured_ = false;  // the part's filter has run
  size_t pieces_ = 0;
  size_t piecesDone_ = 0;
  AudioClipHandle clip_;
};

}  // namespace mz
