/*
 * Shows the figures of a finished run and leads back into the menu or the next run. Build makes
 * the page once and leaves it hidden; CallStart fills it from the run's values in Modules and
 * shows it. The double button asks RunHooks for a video, and the reward travels from RewardPlayer
 * through Modules::RewardDoubleCoin, which pays, back to ShowDoubleCoins, which only changes the
 * display. Both ways out go through Leave, which hands over to the main page. The labels and the
 * button are held as Refs and tested before use, so a missing one is skipped.
 */
#include "game/run/page_run_results.h"

#include "engine/ui/button.h"
#include "engine/ui/count_up_number.h"
#include "engine/ui/pulse_effect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/effect_up_score.h"
#include "game/run/page_main_game.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using namespace mz;

void PageRunResults::ChangeAllLanguage() {
  runui::SetLangText(textTitleScore, AllLanguages::topScore);
  runui::SetLangText(textTitleCoins, AllLanguages::playCoins);
  runui::SetLangText(textTitleBest, AllLanguages::menuHighScore);
  runui::SetLangText(textButPlay, AllLanguages::menuPlay);
  runui::SetLangText(textButHome, AllLanguages::playGoHome);
}

void PageRunResults::CallStart() {
  gameObject()->SetActive(true);
  ChangeAllLanguage();  // opened: never a stale language
  // The score is held as a fraction and rounded for display, just like the best score below.
  if (CountUpNumber* n = textScore.Get()) n->StartCount(Modules::RoundToInt(Modules::scorePlayer));
  if (CountUpNumber* n = textCoins.Get()) n->StartCount(Modules::coinPlayer);
  if (Text* t = textBest.Get()) t->text = std::to_string(Modules::RoundToInt(Modules::totalScore));
  if (Button* b = buttonDoubleCoin.Get()) {
    // ShowDoubleCoins turns the button off once the reward is used, so each opening has to turn it
    // on again.
    b->interactable = true;
    // Offered only when there is something to double and a video is ready at this moment;
    // readiness is not asked again while the page is open.
    b->gameObject()->SetActive(Modules::coinPlayer > 0 && RunHooks::RewardVideoReady());
  }
}

// Reward kind of the double-diamond video.
constexpr int kRewardDoubleCoin = 4;

void PageRunResults::ButtonDoubleCoinClick() {
  Button* b = buttonDoubleCoin.Get();
  // A spent button is not interactable, so no second video is asked for in the same opening.
  // Without the hook the click does nothing, not even a sound.
  if (!b || !b->interactable || !RunHooks::showRewardedVideo) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  RunHooks::showRewardedVideo(kRewardDoubleCoin);
}

void PageRunResults::RewardPlayer() { CallReward(true); }

// A check of false pays nothing and leaves the button usable.
void PageRunResults::CallReward(bool check) {
  if (check) Modules::RewardDoubleCoin();
}

// Display only: the diamonds must already be paid, as RewardDoubleCoin does before it calls this.
void PageRunResults::ShowDoubleCoins() {
  if (CountUpNumber* n = textCoins.Get()) {
    // Finish comes before the switch-off, so a count still running is completed first. Left
    // enabled, the counter and EffectUpScore could both write to the same label.
    n->Finish();
    n->SetEnabled(false);  // the doubled count takes the label over
    if (auto* up = n->gameObject()->GetComponent<EffectUpScore>()) up->StartEffect(2.0f * static_cast<float>(Modules::coinPlayer));
  }
  if (Button* b = buttonDoubleCoin.Get()) {
    b->interactable = false;
    if (auto* img = b->GetComponent<Image>()) img->color = Color(0.6f, 0.6f, 0.6f, 1);
  }
}

void PageRunResults::Leave(bool playAgain) {
  // Once the page is closed, a second click or an Escape press in the same moment does nothing and
  // cannot reset the game twice.
  if (!gameObject()->activeSelf()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // Set before ResetGame so that the choice between menu and next run is in place when the reset
  // runs.
  Modules::autoTapPlay = playAgain;
  // The page hides itself here only when there is no main page to do the reset.
  if (PageMainGame* page = PageMainGame::Get()) page->ResetGame();
  else gameObject()->SetActive(false);
}

void PageRunResults::ButtonPlayClick() { Leave(true); }
void PageRunResults::ButtonHomeClick() { Leave(false); }

// Escape counts as the home button, with the same sound and the same guard in Leave.
void PageRunResults::Update() {
  if (TakeEscapeKey()) ButtonHomeClick();
}

// Hands each reference to the visitor under its field name. A new Ref in the class needs its own
// line here, or visitors will not see it.
void PageRunResults::Visit(FieldVisitor& v) {
  v("textScore", textScore);
  v("textCoins", textCoins);
  v("textBest", textBest);
  v("textTitleScore", textTitleScore);
  v("textTitleCoins", textTitleCoins);
  v("textTitleBest", textTitleBest);
  v("textButPlay", textButPlay);
  v("textButHome", textButHome);
  v("buttonDoubleCoin", buttonDoubleCoin);
}

// Builds the whole page in code with sample texts; CallStart and ChangeAllLanguage replace them,
// so their wording does not matter beyond layout. Call it once per parent, since each call makes
// another page.
PageRunResults* PageRunResults::Build(Transform* parent) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("ContainAchievement", parent);
  root->Stretch();
  auto* page = root->gameObject()->AddComponent<PageRunResults>();
  // The listeners capture this Ref and not the raw pointer, so a click that comes after the page
  // is gone finds null and does nothing.
  Ref<PageRunResults> self(page);
  Image* back = UiFactory::CreateImage("Background", root->transform(),
                                       SpriteFactory::VerticalGradient(Color(0.18f, 0.36f, 0.9f, 0.78f), Color(0.45f, 0.2f, 0.85f, 0.7f)));
  back->rectTransform()->Stretch();

  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 50}, {380, 460});
  Transform* ct = card->transform();
  Text* titleScore = Label(ct, "TitleScore", "SCORE", 26, kPurple);
  titleScore->rectTransform()->SetAnchored({0.5f, 1}, {0, -22}, {340, 34});
  page->textTitleScore = titleScore;
  Text* score = Label(ct, "Score", "0", 64, kOrange);
  score->rectTransform()->SetAnchored({0.5f, 1}, {0, -62}, {360, 80});
  // A long score may run past the 360 wide box instead of being wrapped or cut.
  score->horizontalOverflow = HorizontalWrapMode::kOverflow;
  Outline(score, Color::white(), 2);
  auto* scoreCount = score->gameObject()->AddComponent<CountUpNumber>();
  scoreCount->duration = 1.0f;
  page->textScore = scoreCount;

  Image* coinRow = UiFactory::CreateImage("CoinRow", ct, SpriteFactory::RoundedRect(30), Color::Hex(0xEAF6FF));
  coinRow->rectTransform()->SetAnchored({0.5f, 1}, {0, -170}, {320, 70});
  MakeIcon(coinRow->transform(), "Gem", Icon::kDiamond, 52)->SetAnchored({0, 0.5f}, {12, 0}, {52, 52});
  Text* coins = Label(coinRow->transform(), "Coins", "0", 36, kInk, TextAnchor::kMiddleLeft);
  coins->rectTransform()->Stretch({74, 110, 0, 0});
  auto* coinCount = coins->gameObject()->AddComponent<CountUpNumber>();
  page->textCoins = coinCount;
  // Sits on the same object as the CountUpNumber because ShowDoubleCoins looks for it there.
  coins->gameObject()->AddComponent<EffectUpScore>();
  Button* twice = CandyButton(coinRow->transform(), "ButtonDoubleCoin", {64, 40}, kPink, kPinkDeep, "x2", 22);
  twice->rectTransform()->SetAnchored({1, 0.5f}, {34, 0}, {64, 40});
  // The click handler plays audioButton itself, so the button's own sound is off to avoid hearing
  // two. The home and play buttons do the same, as Leave plays theirs.
  twice->playClickSound = false;
  twice->AddListener([self] {
    if (PageRunResults* p = self.Get()) p->ButtonDoubleCoinClick();
  });
  // Hidden until CallStart has checked the diamonds and the video.
  twice->gameObject()->SetActive(false);
  page->buttonDoubleCoin = twice;
  Text* coinWord = Label(coinRow->transform(), "TitleCoins", "diamonds", 18, kBlue, TextAnchor::kMiddleRight);
  coinWord->rectTransform()->Stretch({150, 14, 0, 0});
  page->textTitleCoins = coinWord;

  Text* bestTitle = Label(ct, "TitleBest", "HIGH SCORE", 20, kInk);
  bestTitle->rectTransform()->SetAnchored({0.5f, 1}, {0, -262}, {340, 30});
  page->textTitleBest = bestTitle;
  Text* best = Label(ct, "Best", "0", 30, kPink);
  best->rectTransform()->SetAnchored({0.5f, 1}, {0, -294}, {340, 40});
  page->textBest = best;

  Button* home = CandyButton(ct, "ButtonHome", {150, 60}, kBlue, kBlueDeep, "HOME", 24);
  home->rectTransform()->SetAnchored({0, 0}, {20, 22}, {150, 60});
  home->playClickSound = false;
  home->AddListener([self] {
    if (PageRunResults* p = self.Get()) p->ButtonHomeClick();
  });
  // The label inside the button is kept so that ChangeAllLanguage can translate it.
  page->textButHome = UiFactory::ButtonLabel(home);
  Button* play = CandyButton(ct, "ButtonPlay", {170, 60}, kGreen, kGreenDeep, "PLAY", 28);
  play->rectTransform()->SetAnchored({1, 0}, {-20, 22}, {170, 60});
  play->playClickSound = false;
  play->gameObject()->AddComponent<PulseEffect>();
  play->AddListener([self] {
    if (PageRunResults* p = self.Get()) p->ButtonPlayClick();
  });
  page->textButPlay = UiFactory::ButtonLabel(play);

  // Switched off last, once the tree is complete; CallStart turns it on.
  root->gameObject()->SetActive(false);
  return page;
}
