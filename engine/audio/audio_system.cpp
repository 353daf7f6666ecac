/*
 * Owns the single audio output and the volumes applied to it. Open and OpenWith both copy the
 * current mix, destroy the old output and install a new one, so volumes carry over. Get opens a
 * silent output on demand. Sources notice changes by comparing generation and mixVersion, as
 * nothing here calls them.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

namespace mz {
namespace {

std::unique_ptr<AudioSystem> gSystem;
// Lives outside AudioSystem so that counting goes on across outputs. The first output gets 1,
// while an unstarted voice holds 0.
uint32_t gGeneration = 0;

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), generation_(++gGeneration) {}

AudioSystem::~AudioSystem() = default;

AudioSystem::Mix AudioSystem::CurrentMix() {
  Mix m;
  if (gSystem) {
    m.master = gSystem->master_;
    m.groups = gSystem->groups_;
  }
  return m;
}

AudioSystem& AudioSystem::Install(std::unique_ptr<AudioBackend> backend, const Mix& mix) {
  gSystem.reset(new AudioSystem(backend ? std::move(backend) : MakeSilentBackend()));
  gSystem->master_ = mix.master;
  gSystem->groups_ = mix.groups;
  return *gSystem;
}

AudioSystem& AudioSystem::OpenWith(std::unique_ptr<AudioBackend> backend) {
  // Copied before the reset, since the volumes live inside the object being destroyed.
  Mix keep = CurrentMix();
  gSystem.reset();
  return Install(std::move(backend), keep);
}

AudioSystem& AudioSystem::Open(const AudioOptions& options) {
  Mix keep = CurrentMix();
  gSystem.reset();  // the old output lets go of the device before it is asked for again
  std::unique_ptr<AudioBackend> backend;
  // Returns null when no device opens, and Install then falls back to the silent back-end.
  if (!options.silent) backend = OpenOpenAlBackend(nullptr);
  return Install(std::move(backend), keep);
}

void AudioSystem::Close() { gSystem.reset(); }
bool AudioSystem::IsOpen() { return gSystem != nullptr; }

AudioSystem& AudioSystem::Get() {
  if (!gSystem) OpenWith(MakeSilentBackend());
  return *gSystem;
}

void AudioSystem::SetMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  ++mixVersion_;
}

void AudioSystem::SetGroupVolume(AudioGroup g, float v) {
  groups_[Index(g)].volume = std::clamp(v, 0.0f, 1.0f);
  ++mixVersion_;
}

void AudioSystem::SetGroupMuted(AudioGroup g, bool muted) {
  groups_[Index(g)].muted = muted;
  ++mixVersion_;
}

float AudioSystem::GroupGain(AudioGroup g) const {
  const Group& gr = groups_[Index(g)];
  // Master 0.5 and group 0.4 give 0.2; muting leaves the stored volume untouched.
  return gr.muted ? 0.0f : master_ * gr.volume;
}

}  // namespace mz
