#pragma once
// The game's tunes, written as notes: a calm menu tune, a driving running tune and two cheerful
// tunes for carrying a bag. Each renders once per process on first use.
#include <cstddef>
#include <span>

#include "engine/audio/tune.h"

namespace mz {

enum class TuneId {
  kMenu,     // C major, 96 beats a minute, 8 bars: pad, arpeggios, a singing lead
  kRunning,  // A minor, 132 beats a minute, 16 bars: four to the floor, the lead joins in bar 9
  kDeliveryDash,     // D major, 140 beats a minute, 16 bars: bright arpeggios, the lead joins in bar 9
  kDeliveryShuffle,  // G major, 116 beats a minute, 16 bars: offbeat chords under a whistled tune
};

std::span<const TuneId> AllTunes();
/// The tune's clip name ("TuneMenu", "TuneRunning", "TuneDeliveryDash", "TuneDeliveryShuffle").
const char* TuneName(TuneId t);
Tune MenuTune();
Tune RunningTune();
/// The two tunes of a bag delivery.
Tune DeliveryDashTune();
Tune DeliveryShuffleTune();
/// The notes of tune `t`.
Tune TuneOf(TuneId t);
/// The shared looping clip of the tune, made on first use (finished, when MakeTuneClip began it).
AudioClipHandle TuneClip(TuneId t);
/// Makes TuneClip(t) on by about `work` samples of synthesis (see TuneRenderer::Step); true once
/// it is made. A loading screen calls it frame after frame, so no frame waits for a whole tune.
bool MakeTuneClip(TuneId t, size_t work);
/// Share of TuneClip(t) made so far, 0..1.
float TuneClipProgress(TuneId t);

}  // namespace mz
