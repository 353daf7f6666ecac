#pragma once
// The pause dialog. Game time stands still while it is open (the page froze it); resuming closes it
// and starts the 3-2-1 countdown, which runs on real time and lets the game go on at its end. Home
// banks the run and returns to the menu.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Text;
class Transform;
}  // namespace mz
class PageMainGame;

class MessagePauseGame : public mz::Component {
  MZ_COMPONENT(MessagePauseGame)

 public:
  mz::Ref<mz::SceneObject> countTimeResume;  // the countdown box
  mz::Ref<mz::Text> textTitle, textResume, textSetting, textGoHome;

  /// Opens the box, localized.
  void ShowMessageBox();
  void UpdateLanguages();
  /// Resume: the box closes and the countdown starts.
  void ButtonCloseClick();
  /// Home: the run is banked and the menu comes back.
  void ButtonHomeClick();
  void ButtonSettingClick();

  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  static MessagePauseGame* Build(mz::Transform* parent);

 private:
  bool IsOpen() const;
};
