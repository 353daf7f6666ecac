#pragma once
// A fresh process for the game state: an empty preference store in a temporary folder, a fixed
// device (identifier, language, date) and every field of Modules at its initial value. Relaunch()
// starts "the next process" on the same store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "game/state/device_services.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/sound_player.h"
#include "tests/support/temp_dir.h"

namespace statetest {

inline constexpr const char* kDeviceId = "Qx7kLm2nPa9rSt4v";
inline const mz::DateTime kToday{2024, 3, 7, 10, 30, 0};

/// A clip the sound routines can hold; nothing ever plays it.
inline Modules::AudioClipRef FakeClip() {
  static char tag;
  return Modules::AudioClipRef(reinterpret_cast<mz::AudioClip*>(&tag), [](mz::AudioClip*) {});
}

/// A sound player that records what it was asked; `busy` says whether it is playing.
class RecordingPlayer : public SoundPlayer {
  MZ_COMPONENT(RecordingPlayer)
 public:
  bool busy = false;
  int plays = 0;
  int stops = 0;
  std::vector<float> pitches;
  bool isPlaying() const override { return busy; }
  void Play() override {
    ++plays;
    pitches.push_back(pitch);
  }
  void Stop() override {
    ++stops;
    busy = false;
  }
};

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Make("mz-state"));
    mz::device::SetUniqueIdentifier(std::string(kDeviceId));
    mz::device::SetSystemLanguage(mz::SystemLanguage::English);
    mz::device::SetNow(kToday);
    DeviceServices::ResetPermissions();
    DeviceServices::standInGrants = true;
    DeviceServices::requestedResolution.reset();
    DeviceServices::targetFrameRate = -1;
    mz::Input::Reset();
    mz::Input::SetScreenSize(540, 960);
    mz::Time::Reset();
    Modules::ResetToInitialValues();
    mz::PreferenceStore::Open(prefsPath());
  }

  void TearDown() override {
    engine_.reset();
    mz::PreferenceStore::Close();
    mz::device::SetUniqueIdentifier(std::nullopt);
    mz::device::SetSystemLanguage(std::nullopt);
    mz::device::SetNow(std::nullopt);
    dir_.Remove();
  }

  std::string prefsPath() const { return dir_.path() + "/prefs.json"; }
  mz::PreferenceStore& store() { return mz::PreferenceStore::Get(); }

  /// The next process on the same store: this one ends as the game does (what it saved goes to
  /// disk), the store is read again from disk and Modules starts over.
  void Relaunch() {
    engine_.reset();
    mz::PreferenceStore::FlushOpened();
    mz::PreferenceStore::Close();
    Modules::ResetToInitialValues();
    mz::Time::Reset();
    mz::PreferenceStore::Open(prefsPath());
  }

  /// The check key of this device, as the load pass sets it.
  static void UseDeviceKey() { SaveLoadData::khoaBiMat = std::string(kDeviceId).substr(0, 5); }

  mz::Engine& engine() {
    if (!engine_) engine_ = std::make_unique<mz::Engine>();
    return *engine_;
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine().Frame(1.0f / 60.0f);
  }
  /// Runs frames until `done` holds or `limit` frames have passed; the frames it took.
  template <class Pred>
  int RunUntil(Pred done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      engine().Frame(1.0f / 60.0f);
    }
    return done() ? limit : -1;
  }

  mztest::TempDir dir_;
  std::unique_ptr<mz::Engine> engine_;
};

}  // namespace statetest
