// The synthesised sounds: every effect has a sensible length, is heard, never clips and starts and
// ends without a click; the three whooshes sound apart; tunes are one exact lap with no seam, made
// at once or a slice at a time; notes read as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/tunes.h"

namespace mz::test {
namespace {

/// Largest magnitude over the first or last `ms` milliseconds, 0..1.
float EdgePeak(const AudioClip& c, double ms, bool atEnd) {
  // An empty clip gives 0, since the loop never runs.
  const auto& s = c.samples();
  // The window is cut down to whole samples and capped at the clip's size, so a clip shorter than
  // `ms` is scanned whole. At 44100 Hz, for example, 2 ms is 88.2 and so 88 samples.
  size_t n = std::min(s.size(), static_cast<size_t>(ms / 1000 * c.sampleRate()));
  int peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[atEnd ? s.size() - 1 - i : i])));
  return peak / 32768.0f;
}

struct EffectCase {
  SoundEffect effect;
  double minSeconds, maxSeconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EffectCase; failures then show the effect's name instead of raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << SoundEffectName(c.effect); }

class Effects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effects, HaveASensibleLengthAndAreHeardWithoutClipping) {
  const EffectCase& c = GetParam();
  AudioClipHandle clip = MakeSoundEffect(c.effect);
  EXPECT_EQ(clip->name(), SoundEffectName(c.effect));
  EXPECT_GE(clip->length(), c.minSeconds);
  EXPECT_LE(clip->length(), c.maxSeconds);
  AudioClip::Levels l = clip->MeasureLevels();
  EXPECT_GT(l.rms, 0.03f) << "heard, not a whisper";
  EXPECT_GT(l.peak, 0.7f);
  EXPECT_LT(l.peak, 0.85f) << "headroom for several at once";
  EXPECT_EQ(l.clipped, 0u);
  // The limit of 0.02 is about 655 on the 32768 scale, and it holds for every sample in the last 2
  // ms, not just the final one.
  EXPECT_LT(EdgePeak(*clip, 2, true), 0.02f) << "ends in silence, without a click";
  // Renders the effect a second time and compares sample by sample, so any randomness in the
  // synthesis has to repeat exactly.
  EXPECT_EQ(MakeSoundEffect(c.effect)->samples(), clip->samples()) << "the same effect every time";
}

INSTANTIATE_TEST_SUITE_P(Table, Effects,
                         ::testing::Values(EffectCase{SoundEffect::kCoin, 0.25, 0.6},
                                           EffectCase{SoundEffect::kSwipe, 0.15, 0.4},
                                           EffectCase{SoundEffect::kSwipeUp, 0.15, 0.4},
                                           EffectCase{SoundEffect::kSwipeDown, 0.15, 0.5},
                                           EffectCase{SoundEffect::kJump, 0.15, 0.45},
                                           EffectCase{SoundEffect::kLand, 0.1, 0.35},
                                           EffectCase{SoundEffect::kCrash, 0.5, 1.5},
                                           EffectCase{SoundEffect::kHorn, 0.8, 2.0},
                                           EffectCase{SoundEffect::kPowerUp, 0.4, 1.2},
                                           EffectCase{SoundEffect::kButton, 0.03, 0.12},
                                           EffectCase{SoundEffect::kStingMagnet, 0.3, 0.8},
                                           EffectCase{SoundEffect::kStingDoubleCoin, 0.3, 0.8},
                                           EffectCase{SoundEffect::kStingMultiplier, 0.3, 0.8},
                                           EffectCase{SoundEffect::kUpgrade, 0.3, 0.8},
                                           EffectCase{SoundEffect::kBuy, 0.3, 0.8},
                                           EffectCase{SoundEffect::kStingSneaker, 0.3, 0.8},
                                           EffectCase{SoundEffect::kStingJetpack, 0.4, 1.0},
                                           EffectCase{SoundEffect::kStingHoverbike, 0.4, 1.0},
                                           EffectCase{SoundEffect::kStingJetBall, 0.4, 1.0},
                                           EffectCase{SoundEffect::kStingTrampoline, 0.3, 0.8},
                                           EffectCase{SoundEffect::kStingKey, 0.3, 0.8},
                                           EffectCase{SoundEffect::kStingBlueArrow, 0.2, 0.6},
                                           EffectCase{SoundEffect::kStingSecretBox, 0.5, 1.2},
                                           EffectCase{SoundEffect::kBoom, 0.8, 1.6}),
                         [](const auto& info) { return std::string(SoundEffectName(info.param.effect)); });

// The flight loops play over and over while a flight lasts: heard, with headroom, and no click where
// the end meets the start.
TEST(Effects, FlightLoopsAreHeardAndJoinWithoutAClick) {
  for (SoundEffect e : {SoundEffect::kLoopJetpack, SoundEffect::kLoopHoverbike, SoundEffect::kLoopJetBall}) {
    SCOPED_TRACE(SoundEffectName(e));
    AudioClipHandle clip = MakeSoundEffect(e);
    AudioClip::Levels l = clip->MeasureLevels();
    EXPECT_GT(l.rms, 0.03f);
    EXPECT_LT(l.peak, 0.85f);
    EXPECT_EQ(l.clipped, 0u);
    const auto& s = clip->samples();
    ASSERT_GT(s.size(), 2u);
    // The step across the seam is no larger than the loop's ordinary steps.
    int largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
  }
}

TEST(Effects, TableCoversEveryEffect) { EXPECT_EQ(AllSoundEffects().size(), 27u) << "24 with a row above, 3 loops"; }

/// Brightness of a stretch of a clip: the power-weighted mean frequency of its spectrum, in Hz, from
/// Hann-windowed stretches of 512 samples (a plain DFT: the clips are short).
double Brightness(const AudioClip& c, size_t from, size_t to) {
  constexpr size_t kN = 512;
  const auto& s = c.samples();
  std::vector<double> cosine(kN), sine(kN), windowed(kN), power(kN / 2, 0.0);
  for (size_t n = 0; n < kN; ++n) {
    cosine[n] = std::cos(2 * M_PI * static_cast<double>(n) / kN);
    sine[n] = std::sin(2 * M_PI * static_cast<double>(n) / kN);
  }
  for (size_t at = from; at + kN <= to; at += kN / 2) {
    for (size_t n = 0; n < kN; ++n) windowed[n] = (0.5 - 0.5 * cosine[n]) * s[at + n];
    for (size_t k = 1; k < kN / 2; ++k) {
      double re = 0, im = 0;
      for (size_t n = 0; n < kN; ++n) {
        re += windowed[n] * cosine[k * n % kN];
        im -= windowed[n] * sine[k * n % kN];
      }
      power[k] += re * re + im * im;
    }
  }
  double sum = 0, weighted = 0;
  for (size_t k = 1; k < kN / 2; ++k) {
    sum += power[k];
    weighted += power[k] * static_cast<double>(k) * c.sampleRate() / kN;
  }
  return sum > 0 ? weighted / sum : 0;
}

struct WhooshHeard {
  double seconds, start, end, overall;  // length; brightness of the first and last thirds, and of all
};

WhooshHeard Hear(SoundEffect e) {
  AudioClipHandle c = SoundEffectClip(e);
  const size_t n = c->samples().size();
  return {c->length(), Brightness(*c, 0, n / 3), Brightness(*c, 2 * n / 3, n), Brightness(*c, 0, n)};
}

TEST(Effects, TheThreeWhooshesSoundApart) {
  // A player tells the three moves apart by ear: sideways is short and level in pitch, up rises
  // and ends bright, down falls, is dark and the longest.
  const WhooshHeard side = Hear(SoundEffect::kSwipe);
  const WhooshHeard up = Hear(SoundEffect::kSwipeUp);
  const WhooshHeard down = Hear(SoundEffect::kSwipeDown);
  std::printf("whoosh   seconds  first third  last third  all (Hz)\n"
              "sideways %6.2f  %10.0f  %10.0f  %6.0f\nup       %6.2f  %10.0f  %10.0f  %6.0f\n"
              "down     %6.2f  %10.0f  %10.0f  %6.0f\n",
              side.seconds, side.start, side.end, side.overall, up.seconds, up.start, up.end, up.overall,
              down.seconds, down.start, down.end, down.overall);

  EXPECT_NEAR(side.end / side.start, 1.0, 0.2) << "sideways keeps its pitch";
  EXPECT_GT(up.end / up.start, 1.8) << "up rises";
  EXPECT_LT(down.end / down.start, 0.5) << "down falls";

  EXPECT_GT(up.seconds, 1.5 * side.seconds);
  EXPECT_GT(down.seconds, 1.2 * up.seconds);

  EXPECT_LT(down.overall, 0.6 * side.overall) << "down is the dark one";
  EXPECT_LT(down.overall, 0.6 * up.overall);
  EXPECT_GT(up.end, 1.2 * side.overall) << "up ends brighter than sideways ever is";
}

class Tunes : public ::testing::TestWithParam<TuneId> {};

TEST_P(Tunes, AreOneExactLapThatLoopsWithoutASeam) {
  Tune tune = TuneOf(GetParam());
  AudioClipHandle clip = TuneClip(GetParam());
  EXPECT_NEAR(clip->length(), tune.beats * 60.0 / tune.bpm, 1.0 / clip->sampleRate());
  EXPECT_GT(clip->length(), 12.0) << "long enough not to tire the ear at once";
  AudioClip::Levels l = clip->MeasureLevels();
  EXPECT_GT(l.rms, 0.05f);
  EXPECT_EQ(l.clipped, 0u);
  // Across the loop point the wave moves no more than it does anywhere inside the lap.
  const auto& s = clip->samples();
  int largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  for (const TunePart& p : tune.parts)
    for (const Note& n : p.notes) EXPECT_LE(n.beat + n.beats, tune.beats + 1e-4f) << "a note past the lap";
}

TEST(RenderTune, NotesRingingPastTheEndComeInAtTheStart) {
  // One pad note on the last beat of a four-beat lap: its release spills over the loop point.
  Tune t;
  t.name = "Spill";
  t.bpm = 120;
  t.beats = 4;
  t.parts.push_back(TunePart{Instrument::kPad, 1, ParseNotes("r:3 C4:1")});
  AudioClipHandle clip = RenderTune(t);
  // Four beats at 120 bpm last 2 s: the release is folded into the lap and does not lengthen the
  // clip.
  EXPECT_DOUBLE_EQ(clip->length(), 2.0);
  EXPECT_GT(EdgePeak(*clip, 50, false), 0.05f);
  // The note now covers beats 1 to 2, or 0.5 s to 1 s, which leaves a full second for the release
  // to die away before the loop point.
  t.parts[0].notes = ParseNotes("r:1 C4:1");
  EXPECT_EQ(EdgePeak(*RenderTune(t), 50, false), 0.0f) << "a note inside the lap leaves the start silent";
}

TEST(RenderTune, TheSameLapHoweverTheWorkIsCut) {
  // A loading screen makes the tunes a slice a frame; the lap must be the one made at once.
  const Tune menu = MenuTune();
  const AudioClipHandle whole = TuneClip(TuneId::kMenu);
  for (size_t work : {size_t{1}, size_t{500'000}}) {
    TuneRenderer r(menu);
    int steps = 0;
    float progress = 0;
    while (!r.Step(work)) {
      ++steps;
      EXPECT_GE(r.progress(), progress);
      progress = r.progress();
    }
    EXPECT_FLOAT_EQ(r.progress(), 1);
    EXPECT_GT(steps, work == 1 ? 100 : 10) << "the work was spread";
    ASSERT_TRUE(r.clip());
    EXPECT_EQ(r.clip()->name(), whole->name());
    EXPECT_TRUE(r.clip()->samples() == whole->samples()) << "slices of " << work << " samples";
  }
}

INSTANTIATE_TEST_SUITE_P(Every, Tunes, ::testing::ValuesIn(AllTunes().begin(), AllTunes().end()),
                         [](const auto& info) { return std::string(TuneName(info.param)); });

TEST(Tunes, RegisteredClipsAreFoundByName) {
  RegisterSynthesisedClips();
  EXPECT_EQ(AudioLibrary::Find("Coin"), SoundEffectClip(SoundEffect::kCoin));
  EXPECT_EQ(AudioLibrary::Find("TuneMenu"), TuneClip(TuneId::kMenu));
}

// ---- notes as text --------------------------------------------------------------------------------

TEST(ParseNotes, ReadsPitchesLengthsChordsRestsAndHits) {
  // The second argument is the starting beat. The chord fills beats 4 to 6, the bar line takes no
  // time, and the rest moves F#3 to beat 7. A note without a length takes the last one given, so x
  // and A4 last 0.5, while the velocity 0.25 applies to Bb2 alone.
  std::vector<Note> n = ParseNotes("C4+E4:2 | r:1 F#3 Bb2:0.5@0.25 x A4", 4);
  struct Expected {
    float beat, beats;
    int pitch;
    float velocity;
  };
  const Expected want[] = {{4, 2, 60, 1}, {4, 2, 64, 1}, {7, 1, 54, 1}, {8, 0.5f, 46, 0.25f},
                           {8.5f, 0.5f, 60, 1}, {9, 0.5f, 69, 1}};
  // Must be an ASSERT, because the loop indexes `want` by the size of `n` and would read past its
  // end if more notes came back.
  ASSERT_EQ(n.size(), std::size(want));
  for (size_t i = 0; i < n.size(); ++i) {
    EXPECT_FLOAT_EQ(n[i].beat, want[i].beat) << i;
    EXPECT_FLOAT_EQ(n[i].beats, want[i].beats) << i;
    EXPECT_EQ(n[i].pitch, want[i].pitch) << i;
    EXPECT_FLOAT_EQ(n[i].velocity, want[i].velocity) << i;
  }
  EXPECT_FLOAT_EQ(NotesEnd("C4+E4:2 | r:1 F#3 Bb2:0.5@0.25 x A4", 4), 9.5f);
}

TEST(ParseNotes, BadTokenIsNamed) {
  std::string error;
  // Parsing stops at the first bad token, so the valid D4 after it is dropped too.
  std::vector<Note> n = ParseNotes("C4:1 H9:1 D4", 0, &error);
  EXPECT_EQ(error, "bad note \"H9:1\"");
  EXPECT_EQ(n.size(), 1u) << "the notes before it are kept";
}

}  // namespace
}  // namespace mz::test
