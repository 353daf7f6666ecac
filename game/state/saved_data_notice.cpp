#include "game/state/saved_data_notice.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/state/modules.h"

namespace {
// In front of every page and dialog; only the debug overlay (1000) is further in front.
constexpr int kSortingOrder = 990;
constexpr mz::Color kPanel{0.55f, 0.08f, 0.06f, 0.9f};

int LanguageNow() {
  int i = Modules::indexLanguage;
  return i >= 0 && i < AllLanguages::kLanguageCount ? i : 0;
}
}  // namespace

void SavedDataNotice::EndFrame() {
  if (!shown_) {
    // No store yet (an engine without a game): nothing to watch.
    mz::PreferenceStore::Trouble trouble = mz::PreferenceStore::Opened() ? mz::PreferenceStore::Get().trouble()
                                                                         : mz::PreferenceStore::Trouble::kNone;
    if (trouble != mz::PreferenceStore::Trouble::kNone) Show(trouble == mz::PreferenceStore::Trouble::kSavingOff);
    return;
  }
  mz::SceneObject* root = root_.Get();
  if (!root) return;
  if (mz::Time::unscaledTime >= hideAt_) {
    mz::Destroy(root);
    return;
  }
  // The profile may pick the player's language while the notice is up (it comes before the load).
  if (mz::Text* label = label_.Get(); label && LanguageNow() != language_) {
    language_ = LanguageNow();
    const AllLanguages::LangText& text = savingOff_ ? AllLanguages::notifiSaveOff : AllLanguages::notifiSaveFailed;
    label->Set(AllLanguages::Text(text, language_),
               mz::Font::ForLanguage(AllLanguages::listLangShort[static_cast<size_t>(language_)], mz::FontRole::kB));
  }
}

void SavedDataNotice::Show(bool savingOff) {
  if (!mz::Engine::Exists()) return;
  shown_ = true;
  savingOff_ = savingOff;
  hideAt_ = mz::Time::unscaledTime + kShowSeconds;

  mz::Canvas* canvas = mz::UiFactory::CreateCanvas(mz::Engine::Get().activeScene(), "SavedDataNotice", kSortingOrder);
  mz::Image* panel = mz::UiFactory::CreateImage("Panel", &canvas->gameObject()->transform(),
                                                mz::SpriteFactory::RoundedRect(18), kPanel);
  panel->rectTransform()->SetAnchored({0.5f, 1}, {0, -14}, {450, 74});
  panel->raycastTarget = false;  // a notice, not a wall: taps go through to the page below
  mz::Text* label = mz::UiFactory::CreateText("TextNotice", &panel->gameObject()->transform(), "", nullptr, 20,
                                              mz::Color::white());
  label->rectTransform()->Stretch({14, 8, 14, 8});
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 12;
  label->resizeTextMaxSize = 20;
  label->raycastTarget = false;
  root_ = canvas->gameObject();
  label_ = label;
  language_ = -1;
  mz::DontDestroyOnLoad(canvas->gameObject());
  EndFrame();  // writes the text in the language of now
}
