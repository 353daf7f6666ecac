#pragma once
// The sound player that sounds: a SoundPlayer over the engine's AudioSource on the same object. The
// game runtime makes it the player every holder gets (Modules::addSoundPlayer), so the one-shot pool
// and the looping players reach the sound output; without a device the output is silent and the
// source still keeps time, so isPlaying tells a busy player from a free one either way.
#include "engine/audio/audio_source.h"
#include "game/state/sound_player.h"

class AudioSoundPlayer : public SoundPlayer {
  MZ_COMPONENT(AudioSoundPlayer)

 public:
  /// Gives `holder` an AudioSoundPlayer over an AudioSource of its own; the shape of
  /// Modules::addSoundPlayer.
  static SoundPlayer* AddTo(mz::SceneObject* holder);

  bool isPlaying() const override;
  /// Hands the fields (clip, pitch, volume, loop, play-on-activation, group) to the source and
  /// plays the clip from its start. Music plays at half its volume, under the effects.
  void Play() override;
  void Stop() override;
  void Visit(mz::FieldVisitor& v) override;

  mz::AudioSource* source() const { return source_.Get(); }

 private:
  mz::AudioSource* Source();
  mz::Ref<mz::AudioSource> source_;
};
