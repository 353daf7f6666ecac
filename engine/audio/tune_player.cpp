/*
 * Plays looping music on one AudioSource and changes tunes by fading the old one to silence before
 * the new one begins. PlayTune and StopTune set the goal in next_, stopping_ and phase_;
 * LateUpdate moves level_ towards it and makes the switch at zero. Awake must run first, since it
 * supplies the source.
 */
#include "engine/audio/tune_player.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz {

void TunePlayer::Awake() {
  source_ = gameObject()->GetComponent<AudioSource>();
  if (!source_) source_ = gameObject()->AddComponent<AudioSource>();
  source_->SetGroup(AudioGroup::kMusic);
  source_->SetLoop(true);
}

void TunePlayer::Begin(AudioClipHandle tune) {
  current_ = tune;
  next_ = nullptr;
  AudioSource* s = source_.Get();
  if (!s) return;
  s->SetClip(tune);
  s->SetLoop(true);
  s->Play();
}

void TunePlayer::PlayTune(AudioClipHandle tune) {
  if (!tune) return StopTune();
  stopping_ = false;
  AudioSource* s = source_.Get();
  bool sounding = s && s->isPlaying() && current_;
  // The request also cancels a waiting tune or a stop, and a fade-out turns round from its present
  // level, so there is no jump or restart.
  if (tune == current_ && sounding) {
    next_ = nullptr;
    if (phase_ == Phase::kFadingOut) phase_ = Phase::kFadingIn;  // coming back: fade up again
    return;
  }
  if (!sounding || fadeSeconds <= 0) {
    Begin(tune);
    level_ = fadeSeconds > 0 ? 0.0f : 1.0f;
    phase_ = fadeSeconds > 0 ? Phase::kFadingIn : Phase::kSteady;
  } else {
    next_ = std::move(tune);
    phase_ = Phase::kFadingOut;
  }
  if (s) s->SetVolume(volume * level_);
}

void TunePlayer::StopTune() {
  next_ = nullptr;
  AudioSource* s = source_.Get();
  if (!s || !s->isPlaying() || fadeSeconds <= 0) {
    if (s) s->Stop();
    current_ = nullptr;
    phase_ = Phase::kSteady;
    return;
  }
  stopping_ = true;
  phase_ = Phase::kFadingOut;
}

void TunePlayer::LateUpdate() {
  AudioSource* s = source_.Get();
  if (!s) return;
  // Each half takes fadeSeconds / 2. With 0.5, a frame of 0.05 s moves the level by 0.05 / 0.25 =
  // 0.2, so five frames reach silence.
  const float step = fadeSeconds > 0 ? Time::unscaledDeltaTime / (fadeSeconds * 0.5f) : 1.0f;
  switch (phase_) {
    case Phase::kSteady: break;
    case Phase::kFadingOut:
      level_ = std::max(0.0f, level_ - step);
      if (level_ > 0) break;
      if (stopping_) {
        s->Stop();
        current_ = nullptr;
        stopping_ = false;
        phase_ = Phase::kSteady;
      } else {
        // level_ is zero here, so the new tune starts unheard.
        Begin(next_);
        phase_ = Phase::kFadingIn;
      }
      break;
    case Phase::kFadingIn:
      level_ = std::min(1.0f, level_ + step);
      if (level_ >= 1) phase_ = Phase::kSteady;
      break;
  }
  s->SetVolume(volume * level_);
}

void TunePlayer::Visit(FieldVisitor& v) {
  v("volume", volume);
  v("fadeSeconds", fadeSeconds);
}

}  // namespace mz
