#include "game/run/load_run_sounds.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/sound_effects.h"
#include "engine/audio/tunes.h"
#include "engine/core/scene_object.h"
#include "game/run/run_sounds.h"

namespace {

// The tunes the menu and a run play from the start (a delivery's are made during a run).
constexpr mz::TuneId kBootTunes[] = {mz::TuneId::kMenu, mz::TuneId::kRunning};

}  // namespace

float LoadRunSounds::GetPercent() {
  if (indexLoad_ == 0 || made_) return 1.0f;
  const auto effects = mz::AllSoundEffects();
  float made = static_cast<float>(effectsMade_);
  for (mz::TuneId t : kBootTunes) made += mz::TuneClipProgress(t);
  // Just below 1 until the last slice is in: exactly 1 means the step is over.
  return std::min(made / static_cast<float>(effects.size() + std::size(kBootTunes)), 0.99f);
}

void LoadRunSounds::Update() {
  if (made_) return;
  // One effect a frame (each is a few milliseconds at most), then the tunes a slice at a time.
  const auto effects = mz::AllSoundEffects();
  if (effectsMade_ < effects.size()) {
    mz::SoundEffectClip(effects[effectsMade_++]);
    return;
  }
  for (mz::TuneId t : kBootTunes) {
    if (mz::TuneClipProgress(t) >= 1) continue;
    mz::MakeTuneClip(t, kWorkPerFrame);
    return;
  }
  // Every clip is made: handing them to the run's clip fields is now quick.
  FillMissingRunSounds();
  made_ = true;
}

void LoadRunSounds::AddToLoadingScene() {
  static bool added = false;
  if (added) return;
  added = true;
  AddLoadingSceneExtension([](LoadingSceneParts& parts) {
    if (parts.poolOthers) parts.poolOthers->AddComponent<LoadRunSounds>();
  });
}
