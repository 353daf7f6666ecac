/*
 * Runs the pause dialog and its three ways on: resume, settings and home. Each button handler asks
 * IsOpen first, so clicks count only while the dialog is up. Resume hands over to the
 * MessageTimeCount on countTimeResume and leaves the time scale alone, while Home restores the
 * time scale itself, banks the run and resets the page. Build leaves countTimeResume empty, so it
 * has to be set before a resume can start the countdown.
 */
#include "game/run/message_pause_game.h"

#include "engine/core/time.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/pulse_effect.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/message_time_count.h"
#include "game/run/page_main_game.h"
#include "game/run/run_routines.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using namespace mz;

bool MessagePauseGame::IsOpen() const {
  auto* anim = GetComponent<DialogAnimator>();
  return gameObject()->activeInHierarchy() && (!anim || anim->isShown());
}

void MessagePauseGame::ShowMessageBox() {
  gameObject()->SetActive(true);
  if (auto* anim = GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  UpdateLanguages();
}

void MessagePauseGame::UpdateLanguages() {
  runui::SetLangText(textTitle, AllLanguages::playPause);
  runui::SetLangText(textResume, AllLanguages::playResume);
  runui::SetLangText(textSetting, AllLanguages::playSetting);
  runui::SetLangText(textGoHome, AllLanguages::playGoHome);
}

void MessagePauseGame::Update() {
  if (!IsOpen()) return;
  // The settings opened from here take Escape themselves.
  if (PageMainGame* page = PageMainGame::Get())
    if (SceneObject* setting = page->mesSetting.Get(); setting && setting->activeSelf()) return;
  // Escape is asked for last, so this box leaves the key alone while it is closed or the settings
  // are up. It then acts just like the resume button, countdown included.
  if (TakeEscapeKey()) ButtonCloseClick();
}

void MessagePauseGame::ButtonCloseClick() {
  if (!IsOpen()) return;
  if (auto* anim = GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriClose);
  else gameObject()->SetActive(false);
  if (SceneObject* count = countTimeResume.Get())
    if (auto* timer = count->GetComponent<MessageTimeCount>()) timer->StartCount();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessagePauseGame::ButtonHomeClick() {
  if (!IsOpen()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The countdown is not started on this way out, so the time scale is put back here, before the
  // menu returns.
  Time::timeScale = 1;
  // Banking has to come before ResetGame, or the run would be reset before it was saved.
  Modules::BankRun();
  gameObject()->SetActive(false);
  Modules::autoTapPlay = false;
  if (PageMainGame* page = PageMainGame::Get()) {
    page->UpdateScoreNow();
    page->ResetGame();
  }
}

void MessagePauseGame::ButtonSettingClick() {
  if (!IsOpen()) return;
  // The pause box stays open meanwhile; Update looks at mesSetting to leave Escape to the
  // settings.
  if (PageMainGame* page = PageMainGame::Get()) page->ButtonSettingClick();
}

void MessagePauseGame::Visit(FieldVisitor& v) {
  v("countTimeResume", countTimeResume);
  v("textTitle", textTitle);
  v("textResume", textResume);
  v("textSetting", textSetting);
  v("textGoHome", textGoHome);
}

MessagePauseGame* MessagePauseGame::Build(Transform* parent) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("MesPauseGame", parent);
  root->Stretch();
  auto* box = root->gameObject()->AddComponent<MessagePauseGame>();
  Ref<MessagePauseGame> self(box);
  DimBehind(root->transform());

  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 10}, {320, 360});
  Transform* ct = card->transform();
  Text* title = TitleBand(ct, kBlue, kBlueDeep, 56, "Title", "PAUSED", 30, 2);
  box->textTitle = title;

  // One row per button: the member pointers name the handler to call and the label field to fill.
  struct Row {
    const char* name;
    Color color, deep;
    float y;
    void (MessagePauseGame::*click)();
    Ref<Text> MessagePauseGame::*label;
  };
  const Row rows[] = {
      {"ButtonResume", kGreen, kGreenDeep, 56, &MessagePauseGame::ButtonCloseClick, &MessagePauseGame::textResume},
      {"ButtonSetting", kPurple, kPurpleDeep, -20, &MessagePauseGame::ButtonSettingClick, &MessagePauseGame::textSetting},
      {"ButtonHome", kOrange, kOrangeDeep, -96, &MessagePauseGame::ButtonHomeClick, &MessagePauseGame::textGoHome},
  };
  for (const Row& r : rows) {
    Button* b = CandyButton(ct, r.name, {240, 60}, r.color, r.deep, "", 26);
    // The centres end up at 51, -25 and -101, a step of 76, which leaves 16 between buttons 60
    // high.
    b->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, r.y - 5}, {240, 60});
    b->playClickSound = false;
    // Copied out because the rows array is gone by the time of a click, so the lambda must not
    // hold a reference to r.
    auto click = r.click;
    b->AddListener([self, click] {
      if (MessagePauseGame* m = self.Get()) (m->*click)();
    });
    box->*r.label = UiFactory::ButtonLabel(b);
    if (r.click == &MessagePauseGame::ButtonCloseClick) b->gameObject()->AddComponent<PulseEffect>();
  }

  auto* anim = root->gameObject()->AddComponent<DialogAnimator>();
  // Game time is frozen while this box is up, so on scaled time its opening and closing would
  // stand still.
  anim->useUnscaledTime = true;
  root->gameObject()->SetActive(false);
  return box;
}
