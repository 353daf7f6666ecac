#pragma once
// The save-me offer after a crash: a second chance for keys (1, 2, 4, 8 ... per run), and in the
// box with a video button also for a watched video. It runs for `timeCooldown` seconds of fixed
// steps, so a frozen game holds it; when it runs out, or the player taps beside it, the run ends.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Image;
class Text;
class Transform;
}  // namespace mz

class MessageSaveMe : public mz::Component {
  MZ_COMPONENT(MessageSaveMe)

 public:
  mz::Ref<mz::Image> iconCooldown;  // radial countdown, 1 -> 0
  mz::Ref<mz::Text> textKey;        // key price of this save-me
  mz::Ref<mz::Text> totalTextKey;   // keys owned
  int timeCooldown = 3;             // seconds the offer stays open
  bool mesShow = false;             // the offer is running
  int totalTime = 0;                // offer length in fixed steps
  int tunTime = 0;                  // fixed steps elapsed
  bool clickReborn = false;         // a button of the box was pressed
  mz::Ref<mz::Text> textSaveMe, textSaveMeAds;

  /// Starts the offer of a box the runner has just opened.
  void StartShowMessage();
  /// The key button: revive for keys, or the not-enough-keys box.
  void ButtonSaveMeClick();
  /// The video button: a video for a free revive.
  void ButtonSaveMeAdsClick();
  /// A watched video (reward kind 3).
  void RewardPlayer() { HandleClickAdsDone(); }
  void CallReward(bool check);
  void HandleClickAdsDone();
  /// The box's background: a tap beside the offer declines it.
  void PanelOutsideClick(bool check);

  void FixedUpdate() override;
  void Visit(mz::FieldVisitor& v) override;

  /// Builds a box under `parent` (hidden); `withVideo` adds the video button.
  static MessageSaveMe* Build(mz::Transform* parent, bool withVideo);

 private:
  void Close();
  void HandleClickAdsDoneLater();
};
