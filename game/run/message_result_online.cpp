/*
 * Shows the record box and carries out its two ways out. The OKAY button banks the run and resets
 * the page, without passing through HandleGameOver. The cross clears the record flag and goes on
 * to HandleGameOver, with no banking done here. Both handlers go through CloseWithClick first and
 * do nothing when it returns false.
 */
#include "game/run/message_result_online.h"

#include "engine/ui/dialog_animator.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/page_main_game.h"
#include "game/run/run_routines.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using namespace mz;

void MessageResultOnline::UpdateLanguages() {
  runui::SetLangText(textButOkay, AllLanguages::playBonusButton);
}

void MessageResultOnline::ShowMessageBox() {
  gameObject()->SetActive(true);
  if (auto* anim = GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  UpdateLanguages();
}

void MessageResultOnline::ButtonOkayClick() {
  if (!runui::CloseWithClick(gameObject())) return;
  Modules::BankRun();
  Modules::autoTapPlay = false;
  if (PageMainGame* page = PageMainGame::Get()) page->ResetGame();
}

void MessageResultOnline::ButtonCloseBox() {
  if (!runui::CloseWithClick(gameObject())) return;
  // Cleared before HandleGameOver, so that what follows no longer finds a record; the bonus box,
  // for one, picks the record box whenever winRunning is not 0.
  Modules::winRunning = 0;
  Modules::HandleGameOver();
}

MessageResultOnline* MessageResultOnline::Build(Transform* parent) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("ResultOnlineBox", parent);
  // Unlike the pause and save-me boxes, this one takes a 360 by 140 area near the bottom and adds
  // no dim background, so the scene behind it stays in view.
  root->SetAnchored({0.5f, 0}, {0, 90}, {360, 140});
  auto* box = root->gameObject()->AddComponent<MessageResultOnline>();
  Ref<MessageResultOnline> self(box);
  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {360, 140}, Color(1, 1, 1, 0.92f));
  Transform* ct = card->transform();
  Button* ok = CandyButton(ct, "ButtonOkay", {200, 60}, kGreen, kGreenDeep, "OKAY", 26);
  ok->rectTransform()->SetAnchored({0.5f, 0.5f}, {-20, 0}, {200, 60});
  ok->playClickSound = false;
  ok->AddListener([self] {
    if (MessageResultOnline* m = self.Get()) m->ButtonOkayClick();
  });
  box->textButOkay = UiFactory::ButtonLabel(ok);
  Button* close = RoundButton(ct, "ButtonClose", 46, kPink);
  close->rectTransform()->SetAnchored({1, 1}, {8, 8}, {46, 46});
  close->playClickSound = false;
  MakeIcon(close->transform(), "Cross", Icon::kClose, 40)->SetAnchored({0.5f, 0.5f}, {0, 0}, {40, 40});
  close->AddListener([self] {
    if (MessageResultOnline* m = self.Get()) m->ButtonCloseBox();
  });
  root->gameObject()->AddComponent<DialogAnimator>();
  root->gameObject()->SetActive(false);
  return box;
}
