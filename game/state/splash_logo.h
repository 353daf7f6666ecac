#pragma once
// The splash of the boot scene: a short animated logo played on the splash surface. Its pieces pop
// in one after another and the title fades up; it plays on real time so nothing can hold it.
#include <vector>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace mz {
class RectTransform;
class CanvasGroup;
}  // namespace mz

class SplashLogo : public mz::Component {
  MZ_COMPONENT(SplashLogo)
 public:
  std::vector<mz::Ref<mz::RectTransform>> pieces;  // pop in one after another
  mz::Ref<mz::CanvasGroup> title;                  // fades up after the pieces
  float pieceDelay = 0.08f;   // seconds between two pieces
  float popLength = 0.35f;    // seconds one piece takes to pop in
  float titleStart = 0.45f;   // seconds before the title starts to fade up
  float titleLength = 0.4f;
  bool mute = false;          // the splash's sound is off (music is off in the settings)

  void Visit(mz::FieldVisitor& v) override;
  void Update() override;

  /// Back to the first frame.
  void Rewind();
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

  /// Scale of a piece `t` seconds after it started to pop: 0 -> a little past 1 -> 1.
  static float PopScale(float t, float length);

 private:
  void Apply();
  float time_ = 0;
  bool playing_ = false;
};

/// Fades a panel from clear to opaque once it is shown: the closing transition of the loading scene.
class FadeInPanel : public mz::Component {
  MZ_COMPONENT(FadeInPanel)
 public:
  mz::Ref<mz::CanvasGroup> group;
  float duration = 1;

  void Visit(mz::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

  float alpha() const;

 private:
  float elapsed_ = 0;
};
