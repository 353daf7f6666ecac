#include "game/state/audio_sound_player.h"

#include "engine/core/scene_object.h"

namespace {

// The music sits under the effects: a jump or a crash is heard over it, and the tunes (peaking at
// 0.7) and an effect (0.8) together stay clear of full scale most of the time.
constexpr float kMusicLevel = 0.5f;

}  // namespace

SoundPlayer* AudioSoundPlayer::AddTo(mz::SceneObject* holder) {
  if (!holder) return nullptr;
  auto* player = holder->AddComponent<AudioSoundPlayer>();
  player->Source();
  return player;
}

mz::AudioSource* AudioSoundPlayer::Source() {
  if (!source_) {
    mz::AudioSource* s = gameObject()->GetComponent<mz::AudioSource>();
    source_ = s ? s : gameObject()->AddComponent<mz::AudioSource>();
  }
  return source_.Get();
}

bool AudioSoundPlayer::isPlaying() const {
  const mz::AudioSource* s = source_.Get();
  return s && s->isPlaying();
}

void AudioSoundPlayer::Play() {
  mz::AudioSource* s = Source();
  if (!s) return;
  s->SetClip(clip);
  s->SetPitch(pitch);
  s->SetVolume(music ? volume * kMusicLevel : volume);
  s->SetLoop(loop);
  s->SetPlayOnAwake(playOnAwake);
  s->SetGroup(music ? mz::AudioGroup::kMusic : mz::AudioGroup::kEffects);
  s->Play();
}

void AudioSoundPlayer::Stop() {
  if (mz::AudioSource* s = source_.Get()) s->Stop();
}

void AudioSoundPlayer::Visit(mz::FieldVisitor& v) {
  v("pitch", pitch);
  v("volume", volume);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("music", music);
  v("source", source_);
}
