#pragma once
// The sound output of the process and its volume controls. Open it once at start-up: it takes the
// sound device when there is one and otherwise runs silent, with every AudioSource keeping the same
// states (a source "plays" for its clip's length over its pitch, then stops; loops keep playing).
// Sources that play before anything was opened get the silent output.
//
// Volumes the settings drive: every source belongs to a group (effects or music); a source sounds at
// its own volume × its group's volume × the master volume, and not at all while its group is muted.
// Muting changes nothing else: muted sources still play, loop and finish on time.
//
//   AudioSystem::Open();                               // at start-up (the headless game: {.silent = true})
//   AudioSystem::Get().SetSoundOn(volumeAction == 1);  // the settings' switches
//   AudioSystem::Get().SetMusicOn(volumeBackground == 1);
#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace mz {

enum class AudioGroup { kEffects, kMusic };

struct AudioOptions {
  bool silent = false;  // never touch a device (headless runs)
};

class AudioSystem {
 public:
  /// Opens the sound device, or the silent output when there is none or `options.silent`. An
  /// output that was open is closed first; playing sources carry on on the new one.
  static AudioSystem& Open(const AudioOptions& options = {});
  /// Uses `backend` as the output (tests give a recording one).
  static AudioSystem& OpenWith(std::unique_ptr<AudioBackend> backend);
  static void Close();
  static bool IsOpen();
  /// The open output; the silent one, opened now, when nothing was.
  static AudioSystem& Get();

  const char* backendName() const { return backend_->name(); }
  /// True when sound reaches a device a person can hear.
  bool audible() const { return backend_->audible(); }
  AudioBackend& backend() { return *backend_; }
  /// Differs for every output opened, so a source can tell that its voices belong to an old one.
  uint32_t generation() const { return generation_; }

  void SetMasterVolume(float v);
  float masterVolume() const { return master_; }
  void SetGroupVolume(AudioGroup g, float v);
  float groupVolume(AudioGroup g) const { return groups_[Index(g)].volume; }
  void SetGroupMuted(AudioGroup g, bool muted);
  bool groupMuted(AudioGroup g) const { return groups_[Index(g)].muted; }
  void SetSoundOn(bool on) { SetGroupMuted(AudioGroup::kEffects, !on); }
  void SetMusicOn(bool on) { SetGroupMuted(AudioGroup::kMusic, !on); }

  /// Master × group volume, 0 while the group is muted.
  float GroupGain(AudioGroup g) const;
  /// Bumped by every volume or mute change; sources compare it to push new gains to their voices.
  uint32_t mixVersion() const { return mixVersion_; }

  ~AudioSystem();

 private:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  static size_t Index(AudioGroup g) { return g == AudioGroup::kMusic ? 1 : 0; }

  struct Group {
    float volume = 1;
    bool muted = false;
  };
  // Volumes survive reopening the output: they are the player's settings, not the device's.
  struct Mix {
    float master = 1;
    std::array<Group, 2> groups{};
  };
  static Mix CurrentMix();
  static AudioSystem& Install(std::unique_ptr<AudioBackend> backend, const Mix& mix);
  std::unique_ptr<AudioBackend> backend_;
  uint32_t generation_;
  float master_ = 1;
  std::array<Group, 2> groups_{};
  uint32_t mixVersion_ = 1;
};

}  // namespace mz
