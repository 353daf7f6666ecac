/*
 * Fills the shared sound slots in Modules that are still empty with clips made by the engine's
 * effect and tune makers. One table of calls pairs each slot with its effect or tune, and a helper
 * leaves a slot alone when it already holds a clip. It therefore has to run after whatever else
 * sets those slots, and a second run changes nothing.
 */
#include "game/run/run_sounds.h"

#include <memory>

#include "engine/audio/sound_effects.h"
#include "engine/audio/tunes.h"
#include "game/state/modules.h"

namespace {

// The makers hand out a pointer to a const clip while the slots hold a mutable one, hence the
// cast; the slot shares ownership and nothing is copied. The argument is evaluated before the slot
// is tested, so the maker is called even for a slot that is already filled.
void Fill(Modules::AudioClipRef& clip, mz::AudioClipHandle made) {
  if (!clip) clip = std::const_pointer_cast<mz::AudioClip>(made);
}

}  // namespace

void FillMissingRunSounds() {
  using mz::SoundEffect;
  using mz::SoundEffectClip;
  using mz::TuneClip;
  using mz::TuneId;
  Fill(Modules::audioBGMenu, TuneClip(TuneId::kMenu));
  // The box opening asks for the same tune as the menu.
  Fill(Modules::audioBGOpenBox, TuneClip(TuneId::kMenu));
  Fill(Modules::audioBackgrond, TuneClip(TuneId::kRunning));
  Fill(Modules::audioButton, SoundEffectClip(SoundEffect::kButton));
  Fill(Modules::audioTapPlay, SoundEffectClip(SoundEffect::kPowerUp));
  Fill(Modules::audioSurprise, SoundEffectClip(SoundEffect::kSwipeUp));
  Fill(Modules::audioSwipeMove, SoundEffectClip(SoundEffect::kSwipe));
  Fill(Modules::audioSwipeUp, SoundEffectClip(SoundEffect::kJump));
  Fill(Modules::audioSwipeDown, SoundEffectClip(SoundEffect::kSwipeDown));
  Fill(Modules::audioCollider, SoundEffectClip(SoundEffect::kLand));
  Fill(Modules::audioColliderDie, SoundEffectClip(SoundEffect::kCrash));
  Fill(Modules::audioKeyReborn, SoundEffectClip(SoundEffect::kPowerUp));
  Fill(Modules::audioParReborn, SoundEffectClip(SoundEffect::kCoin));
  Fill(Modules::audioTrapClose, SoundEffectClip(SoundEffect::kCrash));
  Fill(Modules::audioShowMessage, SoundEffectClip(SoundEffect::kButton));
  // The shop, and the stocked items used at the start of a run.
  Fill(Modules::audioUpgrade, SoundEffectClip(SoundEffect::kUpgrade));
  Fill(Modules::audioBuyCoin, SoundEffectClip(SoundEffect::kBuy));
  Fill(Modules::audioUpSkis, SoundEffectClip(SoundEffect::kPowerUp));
  // The flights and the trampoline sound as their climb starts; the jetpack's loop while it flies.
  Fill(Modules::audioJetpackStart, SoundEffectClip(SoundEffect::kStingJetpack));
  Fill(Modules::audioCable, SoundEffectClip(SoundEffect::kStingHoverbike));
  Fill(Modules::audioJetBall, SoundEffectClip(SoundEffect::kStingJetBall));
  Fill(Modules::audioTrapoline, SoundEffectClip(SoundEffect::kStingTrampoline));
  Fill(Modules::audioRocket, SoundEffectClip(SoundEffect::kLoopJetpack));
}
