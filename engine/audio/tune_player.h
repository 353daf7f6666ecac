#pragma once
// TunePlayer: the music of a scene, on one object (usually the main camera). It loops one tune at a
// time on its own music-group AudioSource and changes tunes with a short fade through silence, on
// real time so a paused game changes tunes too. Asking for the tune that already plays keeps it
// going from where it is.
//
//   camera->AddComponent<TunePlayer>()->PlayTune(TuneClip(TuneId::kMenu));
#include "engine/audio/audio_source.h"

namespace mz {

class TunePlayer : public Component {
  MZ_COMPONENT(TunePlayer)

 public:
  void PlayTune(AudioClipHandle tune);
  /// Fades the tune out and stops.
  void StopTune();
  /// The tune playing, or fading in; null when silent.
  const AudioClipHandle& currentTune() const { return next_ ? next_ : current_; }
  AudioSource* source() const { return source_.Get(); }

  float volume = 1;           // the music's own level, under the music group's volume
  float fadeSeconds = 0.5f;   // the whole change: half fading out, half fading in

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  enum class Phase { kSteady, kFadingOut, kFadingIn };
  void Begin(AudioClipHandle tune);  // by value: callers pass next_, which Begin clears

  Ref<AudioSource> source_;
  AudioClipHandle current_;
  AudioClipHandle next_;  // waits for the fade-out; null with `stopping_`
  bool stopping_ = false;
  Phase phase_ = Phase::kSteady;
  float level_ = 1;  // fade level, 0..1
};

}  // namespace mz
