// The OpenAL Soft back-end. Each voice is an OpenAL source playing a buffer made once per clip;
// sources are kept for reuse. The engine's coordinates have +Z forward and OpenAL's -Z, so z flips
// on the way in.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace mz {
namespace {

// OpenAL Soft mixes up to 256 sources by default; leave room for other users of the device.
constexpr size_t kMaxSources = 128;
// Name OpenAL Soft gives the device of its "null" driver, which renders into nothing.
constexpr const char* kNoOutputDevice = "No Output";

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, bool audible)
      : device_(device), context_(context), audible_(audible) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }

  ~OpenAlBackend() override {
    for (auto& [id, src] : voices_) alSourceStop(src);
    for (auto& [id, src] : voices_) freeSources_.push_back(src);
    for (ALuint s : freeSources_) {
      alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(1, &s);
    }
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const char* name() const override { return "openal"; }
  bool audible() const override { return audible_; }

  VoiceId Start(const AudioClipHandle& clip, double offset, const VoiceSettings& s) override {
    if (!clip || clip->frameCount() == 0) return 0;
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint src = TakeSource();
    if (!src) return 0;
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(src, s);
    alSourcef(src, AL_SEC_OFFSET, static_cast<float>(std::clamp(offset, 0.0, clip->length())));
    alSourcePlay(src);
    if (alGetError() != AL_NO_ERROR) {
      Release(src);
      return 0;
    }
    if (++next_ == 0) ++next_;
    voices_[next_] = src;
    return next_;
  }

  void Update(VoiceId v, const VoiceSettings& s) override {
    if (ALuint src = Find(v)) Apply(src, s);
  }

  void SetPaused(VoiceId v, bool paused) override {
    ALuint src = Find(v);
    if (!src) return;
    ALint state = 0;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(src);
    if (!paused && state == AL_PAUSED) alSourcePlay(src);
  }

  void Stop(VoiceId v) override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    ALuint src = it->second;
    voices_.erase(it);
    Release(src);
  }

  void SetListener(Vector3 p, Vector3 f, Vector3 u) override {
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
  }

 private:
  struct Buffer {
    ALuint buffer = 0;
    std::weak_ptr<const AudioClip> clip;
  };

  ALuint Find(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0 : it->second;
  }

  void Apply(ALuint src, const VoiceSettings& s) {
    alSourcef(src, AL_GAIN, std::max(0.0f, s.gain));
    alSourcef(src, AL_PITCH, std::max(0.01f, s.pitch));
    alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (s.spatial) {
      alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(src, AL_POSITION, s.position.x, s.position.y, -s.position.z);
      alSourcef(src, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
      alSourcef(src, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
    } else {
      alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(src, AL_POSITION, 0, 0, 0);
    }
  }

  ALuint TakeSource() {
    if (!freeSources_.empty()) {
      ALuint s = freeSources_.back();
      freeSources_.pop_back();
      return s;
    }
    if (voices_.size() >= kMaxSources) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? s : 0;
  }

  void Release(ALuint src) {
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, 0);
    alGetError();
    freeSources_.push_back(src);
  }

  ALuint BufferFor(const AudioClipHandle& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.buffer;
    CollectBuffers();
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& pcm = clip->samples();
    alBufferData(b, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &b);
      return 0;
    }
    buffers_[clip->id()] = Buffer{b, clip};
    return b;
  }

  /// Frees the buffers of clips nobody holds any more. A voice holds its clip through its source,
  /// so a gone clip's buffer is attached to no playing source.
  void CollectBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  ALCdevice* device_;
  ALCcontext* context_;
  bool audible_;
  std::unordered_map<VoiceId, ALuint> voices_;
  std::vector<ALuint> freeSources_;
  std::unordered_map<uint64_t, Buffer> buffers_;  // by clip id
  VoiceId next_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenAlBackend(std::string* error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    if (error) *error = "no sound device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (error) *error = "the sound device refused a context";
    return nullptr;
  }
  // The short name of a default device may be a generic alias; the full name tells the null driver.
  bool audible = true;
  for (ALCenum which : {ALC_DEVICE_SPECIFIER, ALC_ALL_DEVICES_SPECIFIER}) {
    if (which == ALC_ALL_DEVICES_SPECIFIER && !alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")) continue;
    const ALCchar* name = alcGetString(device, which);
    if (name && std::strcmp(name, kNoOutputDevice) == 0) audible = false;
  }
  return std::make_unique<OpenAlBackend>(device, context, audible);
}

}  // namespace mz
