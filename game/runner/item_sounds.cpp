/*
 * Maps item kinds to sound effects and hands the clips to Modules for playing. A sting is started
 * once and not tracked, while a flight's loop is tied to a named child object of the runner, so
 * that a later call can find that object again and stop the loop.
 */
#include "game/runner/item_sounds.h"

#include "engine/audio/sound_effects.h"
#include "engine/core/scene.h"
#include "game/state/modules.h"

using mz::SoundEffect;

namespace {

Modules::AudioClipRef Clip(SoundEffect e) { return std::const_pointer_cast<mz::AudioClip>(mz::SoundEffectClip(e)); }

}  // namespace

// Flights and the trampoline count here although PlayItemSting stays silent for them, so the two
// switches differ and can't be merged into one list.
bool HasOwnSting(TypeItems kind) {
  switch (kind) {
    case TypeItems::key:
    case TypeItems::sneaker:
    case TypeItems::magnet:
    case TypeItems::jetpack:
    case TypeItems::trampoline:
    case TypeItems::xpoint:
    case TypeItems::hoverbike:
    case TypeItems::jetball:
    case TypeItems::doubleCoin:
    case TypeItems::blueArrow:
    case TypeItems::secretBox:
      return true;
    default:
      return false;
  }
}

void PlayItemSting(TypeItems kind) {
  SoundEffect e;
  switch (kind) {
    case TypeItems::key: e = SoundEffect::kStingKey; break;
    case TypeItems::sneaker: e = SoundEffect::kStingSneaker; break;
    case TypeItems::magnet: e = SoundEffect::kStingMagnet; break;
    case TypeItems::xpoint: e = SoundEffect::kStingMultiplier; break;
    case TypeItems::doubleCoin: e = SoundEffect::kStingDoubleCoin; break;
    case TypeItems::blueArrow: e = SoundEffect::kStingBlueArrow; break;
    case TypeItems::secretBox: e = SoundEffect::kStingSecretBox; break;
    default: return;  // the flights' and the trampoline's sound with their climb
  }
  Modules::PlayAudioClipFree(Clip(e), false);
}

void PlayFlightLoop(mz::SceneObject* runner, TypeItems kind) {
  if (!runner) return;
  mz::SceneObject* holder = runner->GetChild("FlightLoop");
  // The holder is reused once made, so a jetpack followed by a hoverbike loops on the same object.
  // A call that only stops the loop also creates it if missing.
  if (!holder) holder = runner->scene()->CreateObject("FlightLoop", &runner->transform());
  SoundEffect e;
  switch (kind) {
    case TypeItems::jetpack: e = SoundEffect::kLoopJetpack; break;
    case TypeItems::hoverbike: e = SoundEffect::kLoopHoverbike; break;
    case TypeItems::jetball: e = SoundEffect::kLoopJetBall; break;
    default:
      Modules::StopAudioClipLoop(holder);
      return;
  }
  Modules::PlayAudioClipLoop(Clip(e), holder, false, false);
}
