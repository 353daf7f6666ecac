/*
 * Offers a second try at a save-me that the keys did not cover. MessageSaveMe opens the box
 * through StartShowMessage after a failed HandleReborn and then closes itself, so from there on
 * this box decides how the run goes on. Apply calls HandleReborn once more; Cancel, or an Apply
 * that fails again, leads to Modules::EndRunSequence. The labels for the key count and the price
 * are handed to the page by Build, and the page updates them.
 */
#include "game/run/message_buy_keys.h"

#include "engine/ui/dialog_animator.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/page_main_game.h"
#include "game/run/run_routines.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using namespace mz;

void MessageBuyKeys::StartShowMessage() {
  // The box is built inactive, so it is switched on before its animator gets the opening trigger.
  gameObject()->SetActive(true);
  if (auto* anim = GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  // Keys and price are refreshed at each opening, as both can have changed since the last one.
  // Without a page the box still opens, with its labels as they were.
  if (PageMainGame* page = PageMainGame::Get()) {
    page->UpdateKeys();
    page->UpdateNeedKeys(Modules::SaveMePrice());
  }
}

void MessageBuyKeys::ButtonApply() {
  if (!runui::CloseWithClick(gameObject())) return;
  // There is one retry per opening: a second failure ends the run instead of showing the box
  // again.
  if (!Modules::HandleReborn()) Modules::EndRunSequence();
}

void MessageBuyKeys::ButtonCancel() {
  if (!runui::CloseWithClick(gameObject())) return;
  Modules::EndRunSequence();
}

MessageBuyKeys* MessageBuyKeys::Build(Transform* parent, PageMainGame& page) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("MesNotEnoughKey", parent);
  root->Stretch();
  auto* box = root->gameObject()->AddComponent<MessageBuyKeys>();
  Ref<MessageBuyKeys> self(box);
  DimBehind(root->transform());

  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 20}, {340, 300});
  Transform* ct = card->transform();
  Text* title = TitleBand(ct, kOrange, kOrangeDeep, 50, "Title", "", 24, 1.5f);
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 24;
  page.textTitleNoKeys = title;

  RectTransform* keyIcon = MakeIcon(ct, "Key", Icon::kKey, 56);
  keyIcon->SetAnchored({0.5f, 0.5f}, {-30, 52}, {56, 56});
  Text* owned = Label(ct, "TextTotalKeySave", "0", 34, kInk, TextAnchor::kMiddleLeft);
  owned->rectTransform()->SetAnchored({0.5f, 0.5f}, {30, 50}, {90, 50});
  page.textTotalKeySave = owned;
  Text* need = Label(ct, "TextNeedKeys", "", 19, kInk, TextAnchor::kMiddleCenter, FontRole::kB);
  need->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -12}, {300, 56});
  need->resizeTextForBestFit = true;
  need->resizeTextMaxSize = 19;
  page.textNeedKeys = need;

  Button* cancel = CandyButton(ct, "ButtonCancel", {140, 54}, kBlue, kBlueDeep, "Cancel", 22);
  cancel->rectTransform()->SetAnchored({0, 0}, {18, 20}, {140, 54});
  cancel->playClickSound = false;
  cancel->AddListener([self] {
    if (MessageBuyKeys* m = self.Get()) m->ButtonCancel();
  });
  page.textButCancel = UiFactory::ButtonLabel(cancel);
  Button* apply = CandyButton(ct, "ButtonApply", {140, 54}, kGreen, kGreenDeep, "Apply", 22);
  apply->rectTransform()->SetAnchored({1, 0}, {-18, 20}, {140, 54});
  apply->playClickSound = false;
  apply->AddListener([self] {
    if (MessageBuyKeys* m = self.Get()) m->ButtonApply();
  });
  page.textButApply = UiFactory::ButtonLabel(apply);

  root->gameObject()->AddComponent<DialogAnimator>();
  root->gameObject()->SetActive(false);
  return box;
}
