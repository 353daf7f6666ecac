#pragma once
// Shared pieces of the audio tests: a fresh Engine per test, the output of the test's choice, clips
// of known length, and an output that writes down what the sources asked of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz::test {

/// A mono clip of `seconds` at 1000 samples a second (a soft square wave, so it is not silent).
inline AudioClipHandle ToneClip(std::string name, double seconds) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * 1000 + 0.5));
  for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 5) % 2 ? 4000 : -4000;
  return std::make_shared<AudioClip>(std::move(name), std::move(s), 1, 1000);
}

/// An output that renders nothing and keeps every request, for checking what reaches a device.
class RecordingBackend final : public AudioBackend {
 public:
  struct Voice {
    AudioClipHandle clip;
    double offset = 0;
    VoiceSettings settings;
    bool paused = false;
    bool stopped = false;
  };
  std::map<VoiceId, Voice> voices;

  const char* name() const override { return "recording"; }
  bool audible() const override { return false; }
  VoiceId Start(const AudioClipHandle& clip, double offset, const VoiceSettings& s) override {
    voices[++next_] = Voice{clip, offset, s};
    return next_;
  }
  void Update(VoiceId v, const VoiceSettings& s) override { voices.at(v).settings = s; }
  void SetPaused(VoiceId v, bool paused) override { voices.at(v).paused = paused; }
  void Stop(VoiceId v) override { voices.at(v).stopped = true; }
  void SetListener(Vector3 p, Vector3 f, Vector3 u) override {
    listenerPosition = p;
    listenerForward = f;
  }
  Vector3 listenerPosition, listenerForward;

  /// The voice started last.
  Voice& last() { return voices.rbegin()->second; }
  int sounding() const {
    int n = 0;
    for (auto& [id, v] : voices) n += !v.stopped;
    return n;
  }

 private:
  VoiceId next_ = 0;
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);  // never make a sound on the machine running the tests
    engine_ = std::make_unique<Engine>();
    holder_ = CreateObject("Holder");
  }
  void TearDown() override {
    Time::timeScale = 1;
    engine_.reset();
    AudioSystem::Close();
  }
  /// Runs `frames` frames of `dt` real seconds each.
  void Step(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
  }
  AudioSource* AddSource(AudioClipHandle clip) {
    auto* s = holder_->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }
  RecordingBackend* OpenRecording() {
    auto b = std::make_unique<RecordingBackend>();
    RecordingBackend* raw = b.get();
    AudioSystem::OpenWith(std::move(b));
    return raw;
  }

  std::unique_ptr<Engine> engine_;
  SceneObject* holder_ = nullptr;
};

}  // namespace mz::test
