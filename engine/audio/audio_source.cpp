/*
 * Plays clips through voices of the current audio output while keeping its own clock for each one.
 * StartVoice asks the back-end for a voice, LateUpdate moves its time on and StopVoice gives it
 * back, so a sound ends by this clock and not by asking the device. Each voice remembers the
 * generation of the output that made its id, and ids from an older output are not used; LateUpdate
 * restarts such voices where they were. Setters change a field and push the result to the live
 * voices.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_library.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz {
namespace {

constexpr float kMaxPitch = 3;
// A source that fires one-shots faster than they end (a burst of coins) cuts its oldest.
constexpr size_t kMaxOneShots = 16;
// Frame times summed in double land this close to a clip's end; that counts as the end.
constexpr double kEndEpsilon = 1e-6;

}  // namespace

AudioSource::~AudioSource() {
  // A scene torn down without destroy callbacks still hands its voices back.
  StopVoice(main_);
  for (Voice& v : oneShots_) StopVoice(v);
}

// ---- settings -----------------------------------------------------------------------------------

void AudioSource::SetClip(AudioClipHandle clip) {
  if (clip == clip_) return;
  if (main_.active) StopVoice(main_);
  // Reset even when nothing is playing, as SetTime may have left a place in the old clip.
  main_.time = 0;
  clip_ = std::move(clip);
  clipName_ = clip_ ? clip_->name() : std::string();
  if (clip_) AudioLibrary::AddIfAbsent(clip_);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  PushSettings();
}

void AudioSource::SetPitch(float p) {
  pitch_ = std::clamp(p, 0.0f, kMaxPitch);
  PushSettings();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushSettings();
}

void AudioSource::SetGroup(AudioGroup g) {
  group_ = g;
  PushSettings();
}

void AudioSource::SetSpatial(bool on, float minDistance, float maxDistance) {
  spatial_ = on;
  minDistance_ = std::max(0.01f, minDistance);
  maxDistance_ = std::max(minDistance_, maxDistance);
  PushSettings();
}

// Clamps again because Visit exposes pitch_ without going through SetPitch.
float AudioSource::Rate() const { return std::clamp(pitch_, 0.0f, kMaxPitch); }

VoiceSettings AudioSource::Settings(const Voice& v) const {
  VoiceSettings s;
  s.gain = mute_ ? 0.0f : volume_ * v.volumeScale * AudioSystem::Get().GroupGain(group_);
  // Pitch 0 is done by pausing the voice, so the back-end gets a small positive pitch meanwhile.
  s.pitch = std::max(Rate(), 0.01f);
  // Compares addresses: the loop flag belongs to the Play voice, and one-shots end even on a
  // looping source.
  s.loop = &v == &main_ && loop_;
  s.spatial = spatial_;
  if (spatial_ && gameObject()) s.position = gameObject()->transform().position();
  s.minDistance = minDistance_;
  s.maxDistance = maxDistance_;
  return s;
}

// ---- voices -------------------------------------------------------------------------------------

void AudioSource::StartVoice(Voice& v) {
  AudioSystem& sys = AudioSystem::Get();
  v.generation = sys.generation();
  v.id = sys.backend().Start(v.clip, v.time, Settings(v));
  if (v.id && (paused_ || Rate() == 0)) sys.backend().SetPaused(v.id, true);
  // Set even when the back-end returned id 0, for example with no source free. The voice then runs
  // unheard and still ends on time.
  v.active = true;
}

void AudioSource::StopVoice(Voice& v) {
  // IsOpen comes first because Get would open a silent output just to stop a voice. An id from
  // another generation could name someone else's voice.
  if (v.id && AudioSystem::IsOpen() && AudioSystem::Get().generation() == v.generation)
    AudioSystem::Get().backend().Stop(v.id);
  v.id = 0;
  v.active = false;
}

void AudioSource::Revive(Voice& v) {
  if (!v.active || v.generation == AudioSystem::Get().generation()) return;
  v.id = 0;  // that output has gone, and its voices with it
  StartVoice(v);
}

void AudioSource::PushSettings() {
  // With no voices there is nothing to push; StartVoice reads the settings afresh.
  if (!main_.active && oneShots_.empty()) return;
  AudioSystem& sys = AudioSystem::Get();
  AudioBackend& b = sys.backend();
  bool hold = Rate() == 0;
  auto push = [&](Voice& v) {
    if (!v.id || v.generation != sys.generation()) return;
    b.Update(v.id, Settings(v));
    b.SetPaused(v.id, hold || paused_);
  };
  push(main_);
  for (Voice& v : oneShots_) push(v);
  pushedMix_ = sys.mixVersion();
}

bool AudioSource::Advance(Voice& v, double dt, bool loops) {
  // A sound started in frame 10 first moves on in frame 11.
  if (v.startFrame == Time::frameCount) dt = 0;  // that frame's time passed before the sound began
  const double len = v.clip ? v.clip->length() : 0;
  v.time += dt * Rate();
  // An empty clip ends at once, even when looping, which also keeps fmod from dividing by zero.
  if (len <= 0) return false;
  if (loops) {
    // Keeps the overshoot: in a 1 s clip, 0.9 + 0.25 wraps to 0.15.
    v.time = std::fmod(v.time, len);
    return true;
  }
  return v.time < len - kEndEpsilon;
}

// ---- playing ------------------------------------------------------------------------------------

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip_) return;
  StopVoice(main_);
  // Must come before StartVoice, which would start the new voice paused. It also resumes any
  // one-shots that were held.
  if (paused_) UnPause();
  main_.clip = clip_;
  main_.time = 0;
  main_.startFrame = Time::frameCount;
  main_.volumeScale = 1;
  StartVoice(main_);
}

void AudioSource::Stop() {
  StopVoice(main_);
  main_.time = 0;
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  // An idle source does not become paused, so a later one-shot is not held by mistake.
  if (!isPlaying()) return;
  paused_ = true;
  AudioSystem& sys = AudioSystem::Get();
  auto hold = [&](Voice& v) {
    if (v.id && v.generation == sys.generation()) sys.backend().SetPaused(v.id, true);
  };
  hold(main_);
  for (Voice& v : oneShots_) hold(v);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (Rate() == 0) return;  // still held by pitch 0
  AudioSystem& sys = AudioSystem::Get();
  auto resume = [&](Voice& v) {
    if (v.id && v.generation == sys.generation()) sys.backend().SetPaused(v.id, false);
  };
  resume(main_);
  for (Voice& v : oneShots_) resume(v);
}

bool AudioSource::isPlaying() const { return !paused_ && (main_.active || !oneShots_.empty()); }

void AudioSource::PlayOneShot(AudioClipHandle clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip) return;
  if (oneShots_.size() >= kMaxOneShots) {
    // New one-shots go in at the back, so the front is the oldest.
    StopVoice(oneShots_.front());
    oneShots_.erase(oneShots_.begin());
  }
  Voice v;
  v.clip = std::move(clip);
  v.startFrame = Time::frameCount;
  v.volumeScale = std::max(0.0f, volumeScale);
  StartVoice(v);
  oneShots_.push_back(std::move(v));
}

void AudioSource::SetTime(float seconds) {
  double len = clip_ ? clip_->length() : 0;
  main_.time = std::clamp(static_cast<double>(seconds), 0.0, len);
  if (!main_.active) return;
  // Restarting goes through StartVoice, so a paused source stays paused at its new place.
  StopVoice(main_);
  StartVoice(main_);  // the back-end voice starts again at the new place
}

// ---- lifecycle ----------------------------------------------------------------------------------

void AudioSource::Visit(FieldVisitor& v) {
  v("clip", clipName_);
  v("volume", volume_);
  v("pitch", pitch_);
  v("loop", loop_);
  v("playOnAwake", playOnAwake_);
  v("mute", mute_);
  v("group", group_);
  v("spatial", spatial_);
  v("minDistance", minDistance_);
  v("maxDistance", maxDistance_);
}

void AudioSource::Awake() {
  // A prefab or copy carries just the name. If the library lacks it, clip_ stays null and Play
  // does nothing.
  if (!clip_ && !clipName_.empty()) clip_ = AudioLibrary::Find(clipName_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
  if (!main_.active && oneShots_.empty()) return;
  AudioSystem& sys = AudioSystem::Get();
  // Revived before time moves on, so the new voice starts at the last known place and PushSettings
  // below does not skip it.
  Revive(main_);
  for (Voice& v : oneShots_) Revive(v);

  if (!paused_) {
    const double dt = Time::unscaledDeltaTime;
    if (main_.active && !Advance(main_, dt, loop_)) {
      StopVoice(main_);
      main_.time = 0;
    }
    for (size_t i = 0; i < oneShots_.size();) {
      if (Advance(oneShots_[i], dt, false)) {
        ++i;
        continue;
      }
      StopVoice(oneShots_[i]);
      // The next one-shot slides into slot i, so i stays put after an erase.
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Spatial sources push each time because their object may have moved; others wait for a volume
  // or mute change.
  if (pushedMix_ != sys.mixVersion() || spatial_) PushSettings();
}

}  // namespace mz
