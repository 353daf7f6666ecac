#pragma once
// The game's sound effects, synthesised: no file is needed. Each is made once per process on first
// use and shared.
//
//   source->PlayOneShot(SoundEffectClip(SoundEffect::kCoin));
#include <span>

#include "engine/audio/audio_clip.h"

namespace mz {

enum class SoundEffect {
  kCoin,       // bright two-note chime; the game raises its pitch while coins come quickly
  kSwipe,      // sideways whoosh: short, level in pitch
  kSwipeUp,    // rising whoosh: bright, swelling as it rises
  kSwipeDown,  // falling whoosh: dark, sinking, the longest
  kJump,       // springy rising blip
  kLand,       // soft thump
  kCrash,      // bang, rattle and a metal clang
  kHorn,       // two-tone train horn
  kPowerUp,    // rising arpeggio and a shimmering top note
  kButton,     // short click
  kStingMagnet,      // a hum pulled upwards into a ringing fifth
  kStingDoubleCoin,  // two quick chimes a fifth apart, answered an octave up
  kStingMultiplier,  // a brassy two-step climb, the second step held and bent up
  kUpgrade,          // a ratchet of three quick clicks climbing into a bell
  kBuy,              // a till's click and two bright coins dropping in, the second higher
  kStingSneaker,     // two springy boings, the second higher
  kStingJetpack,     // ignition: a roar of noise sweeping up under a rising saw
  kStingHoverbike,   // an electric whine gliding up with a pulsing hum
  kStingJetBall,     // a round bubble pop, then a whoosh swirling up
  kStingTrampoline,  // a deep stretched boing
  kStingKey,         // a small bright three-note jingle
  kStingBlueArrow,   // a fast rising zip
  kStingSecretBox,   // a mysterious minor arpeggio landing on a bright major chord
  kBoom,             // a barrel blowing up: a deep thud, a long rumble of noise, debris
  kLoopJetpack,      // looped in flight: a steady filtered roar
  kLoopHoverbike,    // looped in flight: an even electric hum
  kLoopJetBall,      // looped in flight: an airy swirl
};

/// Every effect, in enum order.
std::span<const SoundEffect> AllSoundEffects();
/// The effect's clip name ("Coin", "SwipeUp" ...).
const char* SoundEffectName(SoundEffect e);
/// A new rendering of the effect.
AudioClipHandle MakeSoundEffect(SoundEffect e);
/// The shared clip of the effect, made on first use.
AudioClipHandle SoundEffectClip(SoundEffect e);

/// Puts every effect and tune into the AudioLibrary under its name.
void RegisterSynthesisedClips();

}  // namespace mz
