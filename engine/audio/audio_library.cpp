/*
 * Keeps one process-wide map from clip name to shared handle, so a stored clip stays alive until
 * it is replaced or the map is cleared.
 */
#include "engine/audio/audio_library.h"

#include <map>
#include <string>

namespace mz {
namespace {
// The transparent comparison lets Find look up a string_view without building a string.
std::map<std::string, AudioClipHandle, std::less<>>& Clips() {
  static std::map<std::string, AudioClipHandle, std::less<>> clips;
  return clips;
}
}  // namespace

void AudioLibrary::Add(AudioClipHandle clip) {
  if (clip) Clips()[clip->name()] = std::move(clip);
}

bool AudioLibrary::AddIfAbsent(const AudioClipHandle& clip) {
  if (!clip) return false;
  auto [it, inserted] = Clips().try_emplace(clip->name(), clip);
  return inserted || it->second == clip;
}

AudioClipHandle AudioLibrary::Find(std::string_view name) {
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : it->second;
}

void AudioLibrary::Clear() { Clips().clear(); }

}  // namespace mz
