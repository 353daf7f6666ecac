#pragma once
// A sound player as the shared sound routines drive it: one clip at a time with pitch, volume, loop
// and play-on-activation. The audio module's source stands behind it in the game; a silent player
// keeps the state where there is no sound device, and tests record what was played.
#include <memory>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

class SoundPlayer : public mz::Component {
 public:
  virtual bool isPlaying() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;

  Modules::AudioClipRef clip;
  float pitch = 1;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool music = false;  // a background loop: under the music volume, not the effects'
};

/// A player that plays nothing: it keeps what it was asked and never reports a sound running.
class SilentSoundPlayer : public SoundPlayer {
  MZ_COMPONENT(SilentSoundPlayer)
 public:
  bool isPlaying() const override { return false; }
  void Play() override { ++playCount; }
  void Stop() override {}
  void Visit(mz::FieldVisitor& v) override;

  int playCount = 0;
};

namespace Modules {
/// Makes the player a holder gets (the one-shot pool's and each looping sound's); the game runtime
/// sets one that sounds (AudioSoundPlayer::AddTo). While it is null a holder gets a silent player.
inline SoundPlayer* (*addSoundPlayer)(mz::SceneObject* holder) = nullptr;
}  // namespace Modules
