#include "game/state/page_boot.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/state/country_code.h"
#include "game/state/device_services.h"
#include "game/state/save_load_data.h"
#include "game/state/splash_logo.h"

void PageBoot::Visit(mz::FieldVisitor& v) {
  v("nameSceneLoad", nameSceneLoad);
  v("contentSplash", contentSplash);
  v("contentShow", contentShow);
  v("contentLoad", contentLoad);
  v("timeSplash", timeSplash);
  v("mySplashImage", mySplashImage);
  v("splashVideo", splashVideo);
  v("textContent", textContent);
  v("textLoading", textLoading);
  v("textButNext", textButNext);
  v("showVideo", showVideo);
  v("listPermission", listPermission);
  v("timePermission", timePermission);
  v("countPermission", countPermission);
  v("totalPermission", totalPermission);
}

void PageBoot::Start() {
  // Large screens draw the world at half size in each direction.
  const int width = mz::Input::screenWidth();
  const int height = mz::Input::screenHeight();
  if (width > 720 && height > 720) DeviceServices::requestedResolution = DeviceServices::RenderResolutionFor(width, height);

  if (!showVideo) {
    RunExtraContent();
  } else {
    SplashLogo* logo = splashVideo.Get();
    // The plain copy is read on purpose: the profile (and its check key) is not loaded yet.
    if (logo && SaveLoadData::LoadData("SaveSetVolumeBG", false) == "0") logo->mute = true;
    if (contentSplash) contentSplash->SetActive(true);
    if (mz::RawImage* surface = mySplashImage.Get()) surface->color = mz::Color::white();
    if (logo) {
      logo->Rewind();
      logo->Play();
    }
    Invoke(&PageBoot::RunExtraContent, timeSplash);
  }

  if (contentLoad) contentLoad->SetActive(true);
  // The loading scene is built during the wait, a step a frame, asleep until it replaces this one:
  // its chunk templates never freeze a frame.
  preload_ = mz::Engine::Get().scenes().LoadSceneAsync(nameSceneLoad);
  preload_->allowSceneActivation = false;
  StartCoroutine(LoadAfterWaiting());
}

mz::Routine PageBoot::LoadAfterWaiting() {
  co_await mz::Seconds(1);
  NextPageClick();
}

int PageBoot::NoticeLanguageIndex() {
  // Tries the saved code, then the device's language, and falls back to index 0 if the code found
  // is unsupported. Modules::indexLanguage cannot serve here because the load pass sets it later.
  std::string code = SaveLoadData::LoadData("SaveSetLanguage", false);
  if (code.empty()) code = ToCountryCode(mz::device::GetSystemLanguage());
  int index = AllLanguages::SupportedIndexOf(code);
  return index < 0 ? 0 : index;
}

void PageBoot::SetLabel(const Modules::TextRef& label, const std::string& text,
                        const std::vector<std::shared_ptr<mz::Font>>& fonts, int language) {
  mz::Text* t = label.Get();
  if (!t) return;
  // A font list shorter than the language table gives a null font instead of a read past its end.
  // The language index must not be negative, which NoticeLanguageIndex ensures.
  std::shared_ptr<mz::Font> font = static_cast<size_t>(language) < fonts.size() ? fonts[static_cast<size_t>(language)] : nullptr;
  t->Set(text, font);
}

void PageBoot::RunExtraContent() {
  if (contentSplash) contentSplash->SetActive(false);
  if (SplashLogo* logo = splashVideo.Get()) logo->Stop();
  const int language = NoticeLanguageIndex();
  SetLabel(textContent, AllLanguages::Text(AllLanguages::notifiPermission, language), listFontLangB, language);
  SetLabel(textButNext, AllLanguages::Text(AllLanguages::notifiButNext, language), listFontLangA, language);
  SetLabel(textLoading, AllLanguages::Text(AllLanguages::menuWaitMoment, language), listFontLangB, language);
}

void PageBoot::NextButtonClick() {
  if (contentShow) contentShow->SetActive(false);
  RequestPermissions();
}

void PageBoot::RequestPermissions() {
  listPermission.clear();
  for (const char* name : {STORAGE_PERMISSION, LOCATION_PERMISSION, STATE_PERMISSION})
    if (!DeviceServices::HasUserAuthorizedPermission(name)) listPermission.push_back(name);

  if (listPermission.empty()) {
    mz::PreferenceStore& store = mz::PreferenceStore::Get();
    store.SetInt("SaveBootGame", 1);
    store.MarkDirty();
    if (contentLoad) contentLoad->SetActive(true);
    NextPageClick();
    return;
  }
  totalPermission = static_cast<int>(listPermission.size());
  timePermission = 0;
  countPermission = 0;
  // Answers may come after this page is gone; they are dropped then.
  mz::Ref<PageBoot> self(this);
  DeviceServices::RequestUserPermissions(
      listPermission,
      [self](const std::string&) {
        if (PageBoot* page = self.Get()) {
          ++page->timePermission;
          ++page->countPermission;
          page->CheckPermissionDone();
        }
      },
      [self](const std::string&) {
        if (PageBoot* page = self.Get()) {
          ++page->timePermission;
          page->CheckPermissionDone();
        }
      });
}

void PageBoot::CheckPermissionDone() {
  if (timePermission < totalPermission) return;
  if (countPermission == totalPermission) {
    mz::PreferenceStore& store = mz::PreferenceStore::Get();
    store.SetInt("SaveBootGame", 1);
    store.MarkDirty();
  }
  if (contentLoad) contentLoad->SetActive(true);
  NextPageClick();
}

void PageBoot::NextPageClick() {
  // The scene being built wakes as soon as its steps are done; without one a new load starts.
  if (preload_ && !preload_->isDone) {
    preload_->allowSceneActivation = true;
    return;
  }
  mz::Engine::Get().scenes().LoadSceneAsync(nameSceneLoad);
}
