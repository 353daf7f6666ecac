#pragma once
// The contract every sound back-end keeps (OpenAL in openal_backend.cpp, the silent one in
// silent_backend.cpp). A back-end only renders voices: when a voice finishes, whether a source is
// playing and where it is in its clip are kept by AudioSource on the engine's own clock, so every
// back-end, and no device at all, gives the game the same source states. Only engine/audio
// includes this header.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/math/vector.h"

namespace mz {

/// A voice of a back-end; 0 is none.
using VoiceId = uint32_t;

struct VoiceSettings {
  float gain = 1;     // the final gain: source volume × group × master, 0 when muted
  float pitch = 1;    // > 0; a held voice (pitch 0) is paused instead
  bool loop = false;
  bool spatial = false;  // false: plays at the listener, unaffected by positions
  Vector3 position;      // world position of a spatial voice
  float minDistance = 5;   // full volume up to here
  float maxDistance = 100; // no further fading beyond here
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  /// True when the sound reaches a device a person can hear.
  virtual bool audible() const = 0;
  /// Starts `clip` at `offset` seconds into it. 0 when no voice is free; the source then plays on
  /// in silence.
  virtual VoiceId Start(const AudioClipHandle& clip, double offset, const VoiceSettings& s) = 0;
  virtual void Update(VoiceId voice, const VoiceSettings& s) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  /// Stops the voice and frees it.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetListener(Vector3 position, Vector3 forward, Vector3 up) = 0;
};

/// Renders nothing; every call succeeds.
std::unique_ptr<AudioBackend> MakeSilentBackend();
/// Opens the default OpenAL device; null with `error` set when there is none.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(std::string* error);

}  // namespace mz
