#pragma once
// The boot scene: the splash, the localized notice about the permissions, the permission request
// when the notice's button is pressed, and the switch to the loading scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "game/state/modules_types.h"

namespace mz {
class RawImage;
}  // namespace mz
class SplashLogo;

class PageBoot : public mz::Component {
  MZ_COMPONENT(PageBoot)
 public:
  static constexpr const char* STORAGE_PERMISSION = "android.permission.READ_EXTERNAL_STORAGE";
  static constexpr const char* LOCATION_PERMISSION = "android.permission.ACCESS_FINE_LOCATION";
  static constexpr const char* STATE_PERMISSION = "android.permission.READ_PHONE_STATE";

  std::string nameSceneLoad = "LoadData";
  Modules::ObjectRef contentSplash;  // splash panel
  Modules::ObjectRef contentShow;    // notice panel with the "next" button
  Modules::ObjectRef contentLoad;    // waiting panel
  float timeSplash = 2;              // seconds of splash before the notice is prepared
  mz::Ref<mz::RawImage> mySplashImage;
  mz::Ref<SplashLogo> splashVideo;   // the animated logo that plays on the splash surface
  Modules::TextRef textContent;      // notice body (font B)
  Modules::TextRef textLoading;      // waiting text (font B)
  Modules::TextRef textButNext;      // button caption (font A)
  std::vector<std::shared_ptr<mz::Font>> listFontLangA;
  std::vector<std::shared_ptr<mz::Font>> listFontLangB;
  bool showVideo = true;
  std::vector<std::string> listPermission;  // permissions still to ask for
  int timePermission = 0;                   // answers received
  int countPermission = 0;                  // permissions granted
  int totalPermission = 0;                  // permissions asked

  void Visit(mz::FieldVisitor& v) override;
  void Start() override;

  /// Hides the splash and localizes the notice.
  void RunExtraContent();
  /// The notice's button.
  void NextButtonClick();
  void RequestPermissions();
  void CheckPermissionDone();
  /// Loads the next scene in the background.
  void NextPageClick();

  /// The language of the notice: the saved code, else the device's; index 0 when not supported.
  static int NoticeLanguageIndex();

 private:
  mz::Routine LoadAfterWaiting();
  // The next scene, built in the background from the start and woken when the wait is over.
  std::shared_ptr<mz::AsyncOperation> preload_;
  void SetLabel(const Modules::TextRef& label, const std::string& text,
                const std::vector<std::shared_ptr<mz::Font>>& fonts, int language);
};
