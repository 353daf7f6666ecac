#pragma once
// The game's tunes, written as notes: a calm menu tune and a driving running tune. Each renders
// once per process on first use.
#include <cstddef>
#include <span>

#include "engine/audio/tune.h"

namespace mz {

enum class TuneId {
  kMenu,     // C major, 96 beats a minute, 8 bars: pad, arpeggios, a singing lead
  kRunning,  // A minor, 132 beats a minute, 16 bars: four to the floor, the lead joins in bar 9
};

std::span<const TuneId> AllTunes();
/// The tune's clip name ("TuneMenu", "TuneRunning").
const char* TuneName(TuneId t);
Tune MenuTune();
Tune RunningTune();
/// The shared looping clip of the tune, made on first use (finished, when MakeTuneClip began it).
AudioClipHandle TuneClip(TuneId t);
/// Makes TuneClip(t) on by about `work` samples of synthesis (see TuneRenderer::Step); true once
/// it is made. A loading screen calls it frame after frame, so no frame waits for a whole tune.
bool MakeTuneClip(TuneId t, size_t work);
/// Share of TuneClip(t) made so far, 0..1.
float TuneClipProgress(TuneId t);

}  // namespace mz
