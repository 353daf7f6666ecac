#pragma once
// Sound clips by name, for the places that can only name them: prefab JSON and copies made by
// Instantiate (an AudioSource's clip is copied by name). Names are process-wide asset names.
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace mz {

class AudioLibrary {
 public:
  /// Adds a clip under its name, replacing one of that name.
  static void Add(AudioClipHandle clip);
  /// Adds a clip unless its name is taken; true when it went in (or was already the one there).
  static bool AddIfAbsent(const AudioClipHandle& clip);
  static AudioClipHandle Find(std::string_view name);
  static void Clear();
};

}  // namespace mz
