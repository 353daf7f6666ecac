#pragma once
// AudioSource: plays clips on the object it sits on. One clip at a time through Play (looped or
// once), any number of short sounds on top through PlayOneShot.
//
//   auto* s = holder->AddComponent<AudioSource>();
//   s->SetClip(clip); s->SetLoop(true); s->SetGroup(AudioGroup::kMusic); s->Play();
//   pool[i]->SetPitch(pitchCoin); pool[i]->SetClip(coin); pool[i]->Play();   // a pool of players
//   ui->PlayOneShot(click);
//
// Time: a source's place in its clip moves with real time × pitch (sound goes on while the game is
// paused), counted in its LateUpdate from the frame after it started. A once clip stops when that
// place reaches its length, so a 1 s clip at pitch 2 plays for 0.5 s, with a device or without.
//
// A source only plays while it is enabled on an active object: Play does nothing otherwise,
// disabling stops it, and enabling plays its clip again when playOnAwake is set.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace mz {

class AudioSource : public Component {
  MZ_COMPONENT(AudioSource)

 public:
  ~AudioSource() override;

  /// Sets the clip Play plays; a different clip stops the one playing. The clip also goes into the
  /// AudioLibrary when its name is free there, so copies of this source find it.
  void SetClip(AudioClipHandle clip);
  const AudioClipHandle& clip() const { return clip_; }

  float volume() const { return volume_; }
  void SetVolume(float v);  // 0..1
  /// Playback speed and pitch together, 0..3; 0 holds the sound where it is.
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  AudioGroup group() const { return group_; }
  void SetGroup(AudioGroup g);
  /// Spatial sources fade with distance from the AudioListener; others play at the listener.
  bool spatial() const { return spatial_; }
  void SetSpatial(bool on, float minDistance = 5, float maxDistance = 100);

  /// Plays the clip from its start, replacing what Play played before.
  void Play();
  /// Stops everything this source plays, one-shots included.
  void Stop();
  void Pause();
  void UnPause();
  /// True while the clip or a one-shot sounds (not while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Plays `clip` once on top of whatever plays, at volume × volumeScale and the source's pitch.
  void PlayOneShot(AudioClipHandle clip, float volumeScale = 1);
  /// Seconds into the clip Play plays.
  float time() const { return static_cast<float>(main_.time); }
  void SetTime(float seconds);
  /// Voices sounding now: the clip and each one-shot.
  int voiceCount() const { return (main_.active ? 1 : 0) + static_cast<int>(oneShots_.size()); }

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Voice {
    AudioClipHandle clip;
    VoiceId id = 0;
    uint32_t generation = 0;  // of the output that made `id`
    double time = 0;          // seconds into the clip
    int64_t startFrame = -1;
    float volumeScale = 1;
    bool active = false;
  };
  VoiceSettings Settings(const Voice& v) const;
  void StartVoice(Voice& v);
  void StopVoice(Voice& v);
  /// Gives the voice a live back-end voice again after the output changed.
  void Revive(Voice& v);
  void PushSettings();
  /// Moves a voice on by `dt` of real time; false once a voice that does not loop has ended.
  bool Advance(Voice& v, double dt, bool loops);
  float Rate() const;

  AudioClipHandle clip_;
  std::string clipName_;  // the clip by name, for prefabs and copies
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool mute_ = false;
  AudioGroup group_ = AudioGroup::kEffects;
  bool spatial_ = false;
  float minDistance_ = 5;
  float maxDistance_ = 100;

  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  uint32_t pushedMix_ = 0;      // the output's mixVersion last pushed
};

}  // namespace mz
