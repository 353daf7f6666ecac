/*
 * Runs a dialog that offers a reward once enough time has passed since a stored date. BuildBox
 * makes the widgets and keeps references to them in the component; ShowMessageBox then starts a
 * one-second tick in which UpdateTime turns the clock into the bar, the status text and
 * allowClick. A click on the video button is accepted only while allowClick is set; it stores a
 * new date and hands over to the video hook, or grants at once when there is no hook. The two
 * subclasses differ through kind(), which supplies the date key, bonus name, reward number and
 * texts, and through the look chosen in Build.
 */
#include "game/run/cooldown_reward.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using namespace mz;

// ---- the box --------------------------------------------------------------------------------------

void CooldownReward::ChangeAllLanguage() {
  runui::SetLangText(textTitle.Get(), *kind().title);
  runui::SetLangText(textInfo.Get(), *kind().info, FontRole::kB);
  runui::SetLangText(textButView.Get(), AllLanguages::menuUpVideo);
  // The bar doubles as the record of the wait: it is full only after UpdateTime found the time
  // over. Without a bar the status reads as waiting until the next tick.
  const Image* fill = runProgress.Get();
  runui::SetLangText(textStatus.Get(), fill && fill->fillAmount >= 1 ? AllLanguages::menuClickView : AllLanguages::menuPleaseWait);
}

void CooldownReward::ShowMessageBox() {
  ChangeAllLanguage();
  // Opening the box again must not leave two ticks running, so the old one goes first.
  CancelInvoke(&CooldownReward::UpdateTime);
  InvokeRepeating(&CooldownReward::UpdateTime, 1, 1);
  // The first tick comes a second later; this call keeps the box from showing an outdated bar
  // until then.
  UpdateTime();
}

void CooldownReward::UpdateTime() {
  const int64_t elapsed = device::Now().ToSeconds() - Modules::LoadOldDateTime(kind().dateKey).ToSeconds();
  // At least 1, so that the division below never has a zero divisor.
  const int wait = std::max(1, secondsCooldown);
  Image* fill = runProgress.Get();
  if (elapsed < 0) {
    // The clock went back behind the last reward: the wait starts again from now, the stock stays.
    Modules::SaveNewDateTime(kind().dateKey);
    allowClick = false;
    runui::SetLangText(textStatus.Get(), AllLanguages::menuPleaseWait);
    if (fill) fill->fillAmount = 0;
    return;
  }
  if (elapsed >= wait) {
    allowClick = true;
    runui::SetLangText(textStatus.Get(), AllLanguages::menuClickView);
    if (fill) fill->fillAmount = 1;
  } else {
    allowClick = false;
    runui::SetLangText(textStatus.Get(), AllLanguages::menuPleaseWait);
    // Both sides are cast because whole-number division would give 0 for the entire wait; 6
    // seconds out of 15 fill the bar to 0.4.
    if (fill) fill->fillAmount = static_cast<float>(elapsed) / static_cast<float>(wait);
  }
}

// Stops the tick at once and leaves the hiding to the close animation. The sound is played here
// because the button's own click sound is switched off in BuildBox.
void CooldownReward::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  CancelInvoke(&CooldownReward::UpdateTime);
  if (SceneObject* box = messageBox.Get())
    if (auto* anim = box->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriClose);
}

void CooldownReward::ButtonViewAdsClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // An early click is heard but changes nothing; above all it must not store a new date, which
  // would lengthen the wait.
  if (!allowClick) return;
  // The wait starts again at the click, whatever the video does.
  Modules::SaveNewDateTime(kind().dateKey);
  allowClick = false;
  // Set ahead of both branches, because the one without videos grants the reward immediately.
  Modules::itemBonusViewAds = kind().bonus;
  if (RunHooks::showRewardedVideo) {
    // The video service shows one, or loads one for next time and grants nothing.
    RunHooks::showRewardedVideo(kind().rewardNum);
  } else {
    // A build without videos: the wait alone earns the reward.
    RewardPlayer();
  }
  // The stored date is now fresh, so this empties the bar and resets the status without waiting
  // for the next tick.
  UpdateTime();
}

void CooldownReward::OnDisable() { CancelInvoke(&CooldownReward::UpdateTime); }

void CooldownReward::RewardPlayer() { CallReward(true); }

// With false nothing is granted.
void CooldownReward::CallReward(bool check) {
  if (check) Modules::RewardKeysSkis();
}

void CooldownReward::Visit(FieldVisitor& v) {
  v("secondsCooldown", secondsCooldown);
  v("runProgress", runProgress);
  v("textNumMenu", textNumMenu);
  v("messageBox", messageBox);
  v("allowClick", allowClick);
  v("textTitle", textTitle);
  v("textInfo", textInfo);
  v("textStatus", textStatus);
  v("textButView", textButView);
}

// ---- the two kinds --------------------------------------------------------------------------------

const CooldownReward::Kind& CooldownKey::kind() const {
  // Static, because callers receive a reference that must outlive the call. The texts are held as
  // pointers into AllLanguages and read each time the labels are set.
  static const Kind k{"GetKey", "Key", 1, &AllLanguages::menuGetKeys, &AllLanguages::menuNoteKeys};
  return k;
}

const CooldownReward::Kind& CooldownSkis::kind() const {
  static const Kind k{"GetSkis", "Skis", 2, &AllLanguages::menuGetHoverboard, &AllLanguages::menuNoteHoverboard};
  return k;
}

// Expects `self` to sit on `root` already, as both Build functions arrange. Most labels start
// empty and get their words from ChangeAllLanguage when the box is shown.
void CooldownReward::BuildBox(CooldownReward& self, Transform* root, bool keys) {
  using namespace runui;
  DimBehind(root);
  const Color band = keys ? kOrange : kBlue, deep = keys ? kOrangeDeep : kBlueDeep;
  Image* card = Card(root, "Card", {0.5f, 0.5f}, {0, 20}, {360, 380});
  Transform* ct = card->transform();
  Text* title = TitleBand(ct, band, deep, 54, "TextTitle", "", 26, 1.5f);
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 26;
  self.textTitle = title;

  Image* glow = UiFactory::CreateImage("Glow", ct, SpriteFactory::Circle(128), Color(band.r, band.g, band.b, 0.22f));
  glow->rectTransform()->SetAnchored({0.5f, 1}, {0, -70}, {112, 112});
  glow->raycastTarget = false;
  MakeIcon(ct, "Icon", keys ? Icon::kKey : Icon::kBoard, 78)->SetAnchored({0.5f, 1}, {0, -86}, {78, 78});

  Text* info = Label(ct, "TextInfo", "", 19, kInk, TextAnchor::kMiddleCenter, FontRole::kB);
  info->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -6}, {316, 58});
  info->horizontalOverflow = HorizontalWrapMode::kWrap;
  info->resizeTextForBestFit = true;
  info->resizeTextMaxSize = 19;
  self.textInfo = info;

  Image* track = UiFactory::CreateImage("ProgressBack", ct, SpriteFactory::RoundedRect(12), Color(0, 0, 0, 0.18f));
  track->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -56}, {280, 22});
  track->raycastTarget = false;
  // Same place and size as the track and created after it, so the green part covers the track from
  // one end as fillAmount grows from 0 to 1.
  Image* fill = UiFactory::CreateImage("RunProgress", ct, SpriteFactory::RoundedRect(12), kGreen);
  fill->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -56}, {280, 22});
  fill->type = Image::Type::kFilled;
  fill->fillMethod = Image::FillMethod::kHorizontal;
  fill->fillOrigin = 0;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  self.runProgress = fill;
  Text* status = Label(ct, "TextStatus", "", 20, deep);
  status->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -88}, {300, 30});
  self.textStatus = status;

  // The listeners hold a Ref instead of the bare pointer and test it at each click, so a component
  // that is gone is not called.
  Ref<CooldownReward> ref(&self);
  Button* view = CandyButton(ct, "ButtonViewAds", {230, 60}, kGreen, kGreenDeep, "WATCH VIDEO", 24);
  view->rectTransform()->SetAnchored({0.5f, 0}, {0, 22}, {230, 60});
  view->playClickSound = false;
  view->AddListener([ref] {
    if (CooldownReward* c = ref.Get()) c->ButtonViewAdsClick();
  });
  Text* viewLabel = UiFactory::ButtonLabel(view);
  viewLabel->resizeTextForBestFit = true;
  viewLabel->resizeTextMaxSize = 24;
  self.textButView = viewLabel;
  Button* close = RoundButton(ct, "ButtonClose", 46, kPink);
  close->rectTransform()->SetAnchored({1, 1}, {10, 10}, {46, 46});
  close->playClickSound = false;
  MakeIcon(close->transform(), "Cross", Icon::kClose, 28)->SetAnchored({0.5f, 0.5f}, {0, 0}, {28, 28});
  close->AddListener([ref] {
    if (CooldownReward* c = ref.Get()) c->ButtonCloseClick();
  });
  // ButtonCloseClick looks for the animator on messageBox, so both must be on the root.
  self.messageBox = root->gameObject();
  root->gameObject()->AddComponent<DialogAnimator>();
}

CooldownKey* CooldownKey::Build(Transform* parent) {
  RectTransform* root = UiFactory::CreateRect("GetKeysBox", parent);
  root->Stretch();
  auto* box = root->gameObject()->AddComponent<CooldownKey>();
  BuildBox(*box, root->transform(), true);
  // Hidden only after everything is built; ShowMessageBox does not activate it, so the caller has
  // to show the box.
  root->gameObject()->SetActive(false);
  return box;
}

CooldownSkis* CooldownSkis::Build(Transform* parent) {
  RectTransform* root = UiFactory::CreateRect("GetSkisBox", parent);
  root->Stretch();
  auto* box = root->gameObject()->AddComponent<CooldownSkis>();
  BuildBox(*box, root->transform(), false);
  root->gameObject()->SetActive(false);
  return box;
}
