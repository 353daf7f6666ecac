/*
 * Builds the first-run bonus box and decides where the run goes once it is dismissed. Build lays
 * out the whole tree hidden and stores the title, content and button labels in the page, so their
 * texts can be set from outside this class. The OKAY button leads to ButtonCloseBox, which reads
 * Modules::winRunning to pick game over or the record box.
 */
#include "game/run/message_bonus_first.h"

#include "engine/ui/dialog_animator.h"
#include "engine/ui/pulse_effect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using namespace mz;

void MessageBonusFirst::ButtonCloseBox() {
  // The next step is taken only when CloseWithClick returns true, so a click it turns down starts
  // neither game over nor the record box.
  if (!runui::CloseWithClick(gameObject())) return;
  if (Modules::winRunning == 0) Modules::HandleGameOver();
  else Modules::ShowMessageWinRunning();
}

MessageBonusFirst* MessageBonusFirst::Build(Transform* parent, PageMainGame& page) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("BonusFirstBox", parent);
  root->Stretch();
  auto* box = root->gameObject()->AddComponent<MessageBonusFirst>();
  // The listener outlives this call, so it holds a Ref and looks the box up on each click; if the
  // box is gone, the click does nothing.
  Ref<MessageBonusFirst> self(box);
  DimBehind(root->transform());

  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 20}, {350, 380});
  Transform* ct = card->transform();
  Text* title = TitleBand(ct, kPink, kPinkDeep, 54, "Title", "", 28, 2);
  page.textTitleBonusFirst = title;

  // The gifts: a heap of diamonds and a board.
  RectTransform* gifts = UiFactory::CreateRect("Gifts", ct);
  gifts->SetAnchored({0.5f, 0.5f}, {0, 70}, {240, 90});
  Image* glow = UiFactory::CreateImage("Glow", gifts->transform(), SpriteFactory::Circle(128), Color(1, 0.85f, 0.3f, 0.35f));
  glow->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 0}, {150, 150});
  glow->raycastTarget = false;
  glow->gameObject()->AddComponent<PulseEffect>()->amplitude = 0.12f;
  // Each diamond is 8 smaller and 24 further right than the one before, and the middle one sits 16
  // higher: sizes 58, 50, 42 at x -62, -38, -14 and y -4, 12, -4.
  for (int i = 0; i < 3; ++i) {
    RectTransform* gem = MakeIcon(gifts->transform(), "Gem", Icon::kDiamond, 58 - i * 8.0f);
    gem->SetAnchored({0.5f, 0.5f}, {-62.0f + i * 24, (i % 2) * 16.0f - 4}, {58 - i * 8.0f, 58 - i * 8.0f});
  }
  RectTransform* board = MakeIcon(gifts->transform(), "Board", Icon::kBoard, 84);
  board->SetAnchored({0.5f, 0.5f}, {56, 0}, {84, 84});

  Text* content = Label(ct, "Content", "", 20, kInk, TextAnchor::kMiddleCenter, FontRole::kB);
  content->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -44}, {310, 96});
  content->resizeTextForBestFit = true;
  content->resizeTextMinSize = 13;
  content->resizeTextMaxSize = 20;
  page.textContentBonusFirst = content;

  Button* ok = CandyButton(ct, "ButtonOkay", {200, 60}, kGreen, kGreenDeep, "OKAY", 26);
  ok->rectTransform()->SetAnchored({0.5f, 0}, {0, 22}, {200, 60});
  ok->playClickSound = false;
  ok->gameObject()->AddComponent<PulseEffect>();
  ok->AddListener([self] {
    if (MessageBonusFirst* m = self.Get()) m->ButtonCloseBox();
  });
  page.textButtonBonusFirst = UiFactory::ButtonLabel(ok);

  root->gameObject()->AddComponent<DialogAnimator>();
  root->gameObject()->SetActive(false);
  return box;
}
