/*
 * Composes each tune as parts of note text and turns it into a looping clip on demand. A composing
 * function parses its strings through Part into a Tune, TuneOf picks that function by id, and
 * Renderer wraps the result in a TuneRenderer kept for the rest of the process. TuneClip and
 * MakeTuneClip both step that one renderer, so work done in slices by one is carried on by the
 * other. The parts of a tune each fill exactly its `beats`, so a change to one note length has to
 * be balanced within the same part.
 */
#include "engine/audio/tunes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace mz {
namespace {

// Renderer sizes its array by this list and indexes it by the enum's value, so a new TuneId must
// be added here too and the enum values must stay 0, 1, 2 and so on without gaps.
constexpr TuneId kAll[] = {TuneId::kMenu, TuneId::kRunning, TuneId::kDeliveryDash, TuneId::kDeliveryShuffle};

// The space after each copy keeps the last note of one pass apart from the first note of the next.
// Zero or fewer times gives an empty string.
std::string Repeat(std::string_view s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += s;
    out += ' ';
  }
  return out;
}

TunePart Part(Instrument inst, float volume, std::string_view notes) {
  return TunePart{inst, volume, ParseNotes(notes)};
}

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const TuneId> AllTunes() { return kAll; }

const char* TuneName(TuneId t) {
  switch (t) {
    case TuneId::kMenu: return "TuneMenu";
    case TuneId::kRunning: return "TuneRunning";
    case TuneId::kDeliveryDash: return "TuneDeliveryDash";
    case TuneId::kDeliveryShuffle: return "TuneDeliveryShuffle";
  }
  // Reached only by a value outside the enum. It matches the fallback of TuneOf, so name and notes
  // still belong to the same tune.
  return "TuneRunning";
}

Tune MenuTune() {
  // | C | Am | F | G | C | Am | Dm G | C |
  Tune t;
  t.name = TuneName(TuneId::kMenu);
  t.bpm = 96;
  // 8 bars of 4 beats.
  t.beats = 32;
  t.parts.push_back(Part(Instrument::kPad, 0.45f,
                         "C4+E4+G4:4 | A3+C4+E4:4 | F3+A3+C4:4 | G3+B3+D4:4 | C4+E4+G4:4 | A3+C4+E4:4 |"
                         " D4+F4+A4:2 G3+B3+D4:2 | C4+E4+G4:4"));
  t.parts.push_back(Part(Instrument::kBass, 0.6f,
                         "C3:1.5 C3:0.5 G2:2 | A2:1.5 A2:0.5 E3:2 | F2:1.5 F2:0.5 C3:2 | G2:1.5 G2:0.5 D3:2 |"
                         " C3:1.5 C3:0.5 G2:2 | A2:1.5 A2:0.5 E3:2 | D3:1.5 D3:0.5 G2:1.5 G2:0.5 |"
                         " C3:1.5 C3:0.5 G2:1 C3:1"));
  // A note without a length takes the one before it: eight notes at 0.5 make the 4 beats of a bar.
  t.parts.push_back(Part(Instrument::kPluck, 0.3f,
                         "C4:0.5 G4 C5 E5 G5 E5 C5 G4 | A3 E4 A4 C5 E5 C5 A4 E4 | F3 C4 F4 A4 C5 A4 F4 C4 |"
                         " G3 D4 G4 B4 D5 B4 G4 D4 | C4 G4 C5 E5 G5 E5 C5 G4 | A3 E4 A4 C5 E5 C5 A4 E4 |"
                         " D4 A4 D5 F5 G3 D4 G4 B4 | C4 G4 C5 E5 G5 E5 C5 G4"));
  t.parts.push_back(Part(Instrument::kLead, 0.32f,
                         "E5:1 G5:1 C6:1.5 B5:0.5 | A5:2 E5:1 C5:1 | F5:1 A5:1 C6:1 A5:1 | G5:3 r:1 |"
                         " E5:1 G5:1 C6:1 D6:1 | E6:2 D6:1 C6:1 | D6:1 C6:1 B5:1 D6:1 | C6:3 r:1"));
  // One copy lasts 4 beats, so 8 copies fill the 32; the hat's copy lasts 1 beat and needs 32.
  t.parts.push_back(Part(Instrument::kKick, 0.35f, Repeat("x:2 x:2", 8)));
  t.parts.push_back(Part(Instrument::kHat, 0.12f, Repeat("r:0.5 x:0.5", 32)));
  return t;
}

Tune RunningTune() {
  // | Am | F | C | G | Am | F | G | E |, twice; the lead comes in the second time.
  Tune t;
  t.name = TuneName(TuneId::kRunning);
  t.bpm = 132;
  t.beats = 64;
  // One pass is 8 bars, 32 beats, and is played twice to fill the 64. The bass and the arpeggios
  // are built the same way.
  const std::string pad =
      "A3+C4+E4:4 | F3+A3+C4:4 | G3+C4+E4:4 | G3+B3+D4:4 | A3+C4+E4:4 | F3+A3+C4:4 | G3+B3+D4:4 | E3+G#3+B3:4 ";
  t.parts.push_back(Part(Instrument::kPad, 0.3f, Repeat(pad, 2)));
  const std::string bass =
      "A2:0.5 A2 A3 A2 A2 A2 A3 A2 | F2 F2 F3 F2 F2 F2 F3 F2 | C3 C3 C4 C3 C3 C3 C4 C3 |"
      " G2 G2 G3 G2 G2 G2 G3 G2 | A2 A2 A3 A2 A2 A2 A3 A2 | F2 F2 F3 F2 F2 F2 F3 F2 |"
      " G2 G2 G3 G2 G2 G2 G3 G2 | E2 E2 E3 E2 G#2 G#2 B2 B2 ";
  t.parts.push_back(Part(Instrument::kBass, 0.65f, Repeat(bass, 2)));
  const std::string arps =
      "A4:0.5 E4 C5 E4 A4 E4 C5 E4 | A4 F4 C5 F4 A4 F4 C5 F4 | G4 E4 C5 E4 G4 E4 C5 E4 |"
      " G4 D4 B4 D4 G4 D4 B4 D4 | A4 E4 C5 E4 A4 E4 C5 E4 | A4 F4 C5 F4 A4 F4 C5 F4 |"
      " B4 G4 D5 G4 B4 G4 D5 G4 | B4 G#4 E5 G#4 B4 G#4 E5 G#4 ";
  t.parts.push_back(Part(Instrument::kPluck, 0.28f, Repeat(arps, 2)));
  // The rest of 32 beats covers the whole first pass; the 8 bars after it bring the part to 64. It
  // is written out once, not repeated.
  t.parts.push_back(Part(Instrument::kLead, 0.3f,
                         "r:32 | A5:0.5 A5 C6 A5 E6:1 D6:0.5 C6 | A5:0.5 A5 C6 A5 F5:1 G5:0.5 A5 |"
                         " G5:0.5 G5 C6 G5 E6:1 D6:0.5 C6 | D6:1.5 B5:0.5 G5:1 r:1 |"
                         " A5:0.5 A5 C6 A5 E6:1 G6:0.5 E6 | F6:1 E6:0.5 D6 C6:1 A5:1 |"
                         " B5:0.5 C6 D6 B5 G5:1 D6:1 | E6:1 D6:0.5 B5 G#5:1 E5:1"));
  t.parts.push_back(Part(Instrument::kKick, 0.55f, Repeat("x:1", 64)));
  t.parts.push_back(Part(Instrument::kSnare, 0.35f, Repeat("r:1 x:1", 32)));
  t.parts.push_back(Part(Instrument::kHat, 0.16f, Repeat("x:0.5@0.5 x:0.5@1", 64)));
  return t;
}


Tune DeliveryDashTune() {
  // | D | Bm | G | A | D | Bm | Em A | D |, twice; the lead comes in the second time.
  Tune t;
  t.name = TuneName(TuneId::kDeliveryDash);
  t.bpm = 140;
  t.beats = 64;
  const std::string pad =
      "D4+F#4+A4:4 | B3+D4+F#4:4 | G3+B3+D4:4 | A3+C#4+E4:4 | D4+F#4+A4:4 | B3+D4+F#4:4 |"
      " E4+G4+B4:2 A3+C#4+E4:2 | D4+F#4+A4:4 ";
  t.parts.push_back(Part(Instrument::kPad, 0.26f, Repeat(pad, 2)));
  const std::string bass =
      "D3:0.5 D3 A2 D3 D3 D3 A2 D3 | B2 B2 F#2 B2 B2 B2 F#2 B2 | G2 G2 D3 G2 G2 G2 D3 G2 |"
      " A2 A2 E3 A2 A2 A2 E3 A2 | D3 D3 A2 D3 D3 D3 A2 D3 | B2 B2 F#2 B2 B2 B2 F#2 B2 |"
      " E3 E3 B2 E3 A2 A2 E3 A2 | D3 D3 A2 D3 D3 F#3 A3 D3 ";
  t.parts.push_back(Part(Instrument::kBass, 0.6f, Repeat(bass, 2)));
  // The pass ends on lengths of 1, so the 0.5 on its first note is needed to bring the second pass
  // back to half beats.
  const std::string arps =
      "D5:0.5 A4 F#4 A4 D5 A4 F#4 A4 | B4 F#4 D4 F#4 B4 F#4 D4 F#4 | G4 D4 B3 D4 G4 D4 B3 D4 |"
      " A4 E4 C#4 E4 A4 E4 C#4 E4 | D5 A4 F#4 A4 D5 A4 F#4 A4 | B4 F#4 D4 F#4 B4 F#4 D4 F#4 |"
      " E4 B4 G4 B4 A4 E4 C#4 E4 | D5 A4 F#4 A4 D5:1 r:1 ";
  t.parts.push_back(Part(Instrument::kPluck, 0.3f, Repeat(arps, 2)));
  t.parts.push_back(Part(Instrument::kLead, 0.3f,
                         "r:32 | F#5:0.5 A5 D6:1 A5:0.5 F#5 A5:1 | B5:1 A5:0.5 F#5 D5:1 r:1 |"
                         " G5:0.5 G5 B5:1 D6:1 B5:1 | A5:1.5 G5:0.5 F#5:1 E5:1 |"
                         " F#5:0.5 A5 D6:1 E6:0.5 D6 A5:1 | B5:1 D6:1 F#6:1.5 E6:0.5 |"
                         " E6:1 D6:0.5 B5 C#6:1 A5:1 | D6:3 r:1"));
  t.parts.push_back(Part(Instrument::kKick, 0.5f, Repeat("x:1", 64)));
  t.parts.push_back(Part(Instrument::kSnare, 0.32f, Repeat("r:1 x:1", 32)));
  t.parts.push_back(Part(Instrument::kHat, 0.14f, Repeat("x:0.5@0.6 x:0.5@1", 64)));
  return t;
}

Tune DeliveryShuffleTune() {
  // | G | Em | C | D | G | Em | Am D | G |, twice, with chords on the offbeats and a tune on top.
  Tune t;
  t.name = TuneName(TuneId::kDeliveryShuffle);
  t.bpm = 116;
  t.beats = 64;
  const std::string pad =
      "G3+B3+D4:4 | E3+G3+B3:4 | C4+E4+G4:4 | D4+F#4+A4:4 | G3+B3+D4:4 | E3+G3+B3:4 |"
      " A3+C4+E4:2 D4+F#4+A4:2 | G3+B3+D4:4 ";
  t.parts.push_back(Part(Instrument::kPad, 0.22f, Repeat(pad, 2)));
  const std::string bass =
      "G2:1.5 G2:0.5 D3:1 G2:1 | E2:1.5 E2:0.5 B2:1 E2:1 | C3:1.5 C3:0.5 G2:1 C3:1 |"
      " D3:1.5 D3:0.5 A2:1 D3:1 | G2:1.5 G2:0.5 D3:1 G2:1 | E2:1.5 E2:0.5 B2:1 E2:1 |"
      " A2:1 E3:1 D3:1 A2:1 | G2:1.5 G2:0.5 D3:1 G2:1 ";
  t.parts.push_back(Part(Instrument::kBass, 0.62f, Repeat(bass, 2)));
  // Each count is one beat, half rest and half chord: a count of 2 with "A4+C5" gives "r:0.5
  // A4+C5:0.5 r:0.5 A4+C5:0.5 ". The trailing space lets results be joined directly.
  auto offbeats = [](const char* chord, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string("r:0.5 ") + chord + ":0.5 ";
    return out;
  };
  // Follows the pad's chords: 4 counts fill a bar, and the seventh bar is split 2 and 2 where the
  // chord changes halfway. That makes 32 beats, doubled below.
  const std::string skank = offbeats("B4+D5", 4) + offbeats("G4+B4", 4) + offbeats("G4+C5", 4) +
                            offbeats("F#4+A4", 4) + offbeats("B4+D5", 4) + offbeats("G4+B4", 4) +
                            offbeats("A4+C5", 2) + offbeats("F#4+A4", 2) + offbeats("B4+D5", 4);
  t.parts.push_back(Part(Instrument::kPluck, 0.26f, Repeat(skank, 2)));
  // All 16 bars are written out, since the second pass has a different melody over the same
  // chords.
  t.parts.push_back(Part(Instrument::kLead, 0.3f,
                         "B4:1 D5:0.5 B4 G4:1 D5:1 | E5:1.5 D5:0.5 B4:2 | C5:1 E5:0.5 G5 E5:1 C5:1 |"
                         " D5:2 A4:1 F#4:1 | B4:1 D5:0.5 G5 F#5:1 D5:1 | E5:1 G5:1 B5:1.5 A5:0.5 |"
                         " A5:1 G5:0.5 E5 F#5:1 D5:1 | G5:3 r:1 |"
                         " D6:1 B5:0.5 G5 D5:1 G5:1 | E5:0.5 G5 B5:1 E6:1 D6:1 | C6:1.5 B5:0.5 A5:1 G5:1 |"
                         " F#5:1 A5:1 D6:2 | D6:1 B5:0.5 G5 B5:1 D6:1 | E6:1.5 D6:0.5 B5:2 |"
                         " C6:1 A5:1 F#5:1 A5:1 | G5:3 r:1"));
  // The last beat is halved into hit and rest, so a copy is still 4 beats and 16 copies make 64.
  t.parts.push_back(Part(Instrument::kKick, 0.5f, Repeat("x:1 r:1 x:1 x:0.5 r:0.5", 16)));
  t.parts.push_back(Part(Instrument::kSnare, 0.3f, Repeat("r:1 x:1", 32)));
  t.parts.push_back(Part(Instrument::kHat, 0.13f, Repeat("x:0.75@0.8 x:0.25@0.5", 64)));
  return t;
}

Tune TuneOf(TuneId id) {
  switch (id) {
    case TuneId::kMenu: return MenuTune();
    case TuneId::kRunning: return RunningTune();
    case TuneId::kDeliveryDash: return DeliveryDashTune();
    case TuneId::kDeliveryShuffle: return DeliveryShuffleTune();
  }
  return RunningTune();
}

namespace {

// The tune's clip, or its rendering under way.
std::unique_ptr<TuneRenderer>& Renderer(TuneId id) {
  // Slots start null and are never emptied or moved, so the returned reference stays valid. They
  // are filled without a lock, so calls belong on one thread.
  static std::array<std::unique_ptr<TuneRenderer>, std::size(kAll)> renderers;
  std::unique_ptr<TuneRenderer>& r = renderers[static_cast<size_t>(id)];
  // Any first request composes the tune, even one that only asks for progress.
  if (!r) r = std::make_unique<TuneRenderer>(TuneOf(id));
  return r;
}

}  // namespace

AudioClipHandle TuneClip(TuneId id) {
  TuneRenderer& r = *Renderer(id);
  // Blocks until the clip is finished. The largest possible budget keeps the number of rounds low,
  // and a renderer that is already done ends the loop on its first Step.
  while (!r.Step(SIZE_MAX)) {
  }
  return r.clip();
}

// The first call also parses all the notes, which `work` does not limit.
bool MakeTuneClip(TuneId id, size_t work) { return Renderer(id)->Step(work); }

float TuneClipProgress(TuneId id) { return Renderer(id)->progress(); }

}  // namespace mz
