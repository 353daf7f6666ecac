#pragma once
// The settings dialog: language, music, sound effects, the level of effects, sky effects (shown
// only), swipe sensitivity, the source of rivals, the bent horizon, the privacy policy and quit.
// Every change takes effect at once and is saved at once (Modules::SaveSettingValue, with its check
// copies). It is opened from the menu's gear, from the pause box, or by Escape in the menu; Escape
// closes it, unless the language list is open over it (then the list closes first).
//
//   box->SetActive(true); setting->StartShowMessage(); animator->SetTrigger("TriOpen");
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Image;
class Slider;
class Text;
class Transform;
}  // namespace mz

class MessageSetting : public mz::Component {
  MZ_COMPONENT(MessageSetting)

 public:
  using TextRef = mz::Ref<mz::Text>;
  using ObjectRef = mz::Ref<mz::SceneObject>;

  // The value label of each row.
  TextRef valueLanguage, valueVolumeBG, valueVolumeAT, valueReducedEffect, valueSkyEffect, valueCountryEnemy,
      valueCurvedWorld;
  mz::Ref<mz::Image> iconFlag;            // the current language's icon; hidden without one
  mz::Ref<mz::Slider> sliderSensitivity;  // 0..1 for the sensitivity 0..100
  ObjectRef listLanguages;                // the language list box
  ObjectRef curvedWorld;                  // the object that bends the horizon, shown while the setting is on
  ObjectRef callPlane;                    // the plane scheduler (none until planes exist)
  // Captions.
  TextRef textTitle, textLanguage, textBGMusic, textAGMusic, textLevelEffect, textSkyEffect, textSensitivity,
      textCompetitor, textCurvedWorld, textButtonPrivacyPolicy, textButtonQuitGame;
  /// The privacy policy the button opens in the browser (a page shipped with the game by default).
  std::string privacyPolicyUrl;

  /// Fills the labels and the slider from the settings; the opener calls it before "TriOpen".
  void StartShowMessage();
  void ButtonLanguageClick();
  void ButtonVolumeBGClick();
  void ButtonVolumeATClick();
  void ButtonReducedEffects();
  /// The slider's value-changed handler.
  void SliderSensitivity();
  void ButtonCountryEnemy();
  void ButtonCurvedWorld();
  void ButtonCloseMessage();
  void ButtonPrivacyPolicy();
  void ButtonQuitGame();

  void Awake() override;
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  /// The dialog under `parent`, built hidden.
  static MessageSetting* Build(mz::Transform* parent);
  /// file:// address of the privacy policy page in the content folder.
  static std::string DefaultPrivacyPolicyUrl();

 private:
  bool IsOpen() const;
  void ShowValues();
  bool showing_ = false;  // StartShowMessage is moving the slider: no save
  bool rtl_ = false;      // the language reads right to left: the rows are mirrored
};
