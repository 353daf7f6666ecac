#pragma once
// The one word the player gets when progress is not reaching the disk: a short line over the top of
// the screen, in the player's language, over every scene, for a few seconds, once per process. It
// looks at the preference store at the end of every frame; the details go to stderr from the store.
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class SavedDataNotice : public mz::EngineModule {
 public:
  /// Seconds of real time the notice stays (a paused game does not hold it).
  static constexpr float kShowSeconds = 6;

  void EndFrame() override;

  /// True once the notice has been shown in this process.
  bool shown() const { return shown_; }
  /// The label while the notice is up (tests and screenshots look at it).
  mz::Text* label() const { return label_.Get(); }

 private:
  void Show(bool savingOff);

  bool shown_ = false;
  bool savingOff_ = false;   // which of the two texts is up
  int language_ = -1;        // the language the label is written in
  double hideAt_ = 0;        // real time at which the notice goes
  mz::Ref<mz::SceneObject> root_;
  mz::Ref<mz::Text> label_;
};
