/*
 * Runs the round buttons that offer a head start and a score booster during a run.
 * CreateButtonItemBuys places them through CallButtonItemBuy, which builds a button, gives it its
 * item and count, opens it and starts its hiding timer. A press goes through ClickButton to the
 * use method for codeItem, which takes one from the stock in Modules, saves it, redraws the label
 * and has the hero run the item. Then the button closes or its timer starts afresh.
 */
#include "game/shop/button_item_buy.h"

#include <cctype>

#include "engine/ui/button.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/runner/game_guide.h"
#include "game/runner/hero_controller.h"
#include "game/shop/shop_icons.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

using namespace mz;

namespace {

// These codes choose the branch in ClickButton and also form the end of the object's name in
// CallButtonItemBuy.
constexpr const char* kHeadStart = "headStart";
constexpr const char* kScoreBooster = "scoreBooster";

Modules::SpriteRef IconOr(const Modules::SpriteRef& icon, shopicons::Kind fallback) {
  return icon ? icon : shopicons::Icon(fallback);
}

}  // namespace

void ButtonItemBuy::Start() {
  Ref<ButtonItemBuy> self(this);
  if (auto* button = GetComponent<Button>()) {
    // The use methods choose the sound that fits the outcome, so the button's own click is off.
    button->playClickSound = false;
    button->AddListener([self] {
      if (ButtonItemBuy* b = self.Get()) b->ClickButton();
    });
  }
}

void ButtonItemBuy::Update() {
  // The lock belongs to the head start; a booster button leaves its lock hidden as built.
  if (codeItem != kHeadStart) return;
  SceneObject* lock = iconLock.Get();
  const bool locked = !HeadStartUsable();
  // Touches the object just when the state differs, not on every frame.
  if (lock && lock->activeSelf() != locked) lock->SetActive(locked);
}

// Shared by the lock icon and the press, so what the button shows and what it accepts agree.
// During the guide it holds at step 6 alone.
bool ButtonItemBuy::HeadStartUsable() {
  if (!Modules::allowUseHoverbike) return false;  // a tunnel or a roof overhead
  if (Modules::gameGuide == "YES" && Modules::stepGuide != 6) return false;
  // A second head start during the first one's ride would only throw the rest of that ride away.
  return !Modules::useCable;
}

void ButtonItemBuy::ClickButton() {
  if (Modules::statusGame != StatusGame::play) return;
  // A button that is already closing takes no more presses, so a quick second tap can't spend
  // another item.
  if (auto* anim = GetComponent<DialogAnimator>(); anim && anim->IsInState(DialogAnimator::kClosing)) return;
  if (codeItem == kHeadStart) UseHeadStart();
  else if (codeItem == kScoreBooster) UseScoreBooster();
}

void ButtonItemBuy::UseHeadStart() {
  if (!HeadStartUsable() || Modules::totalHeadStart < 1) return;
  // Read before the item runs, so the guide step below rests on the state at the moment of the
  // press.
  const bool guide = Modules::gameGuide == "YES";
  --Modules::totalHeadStart;
  // The stock is lowered and saved before the hero starts the ride.
  Modules::SaveHeadStart();
  ShowNumber(Modules::totalHeadStart);
  Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
  if (HeroController* hero = HeroController::MainHero())
    hero->RunFunctionItem(TypeItems::hoverbike, hero->gameObject()->transform().position().x, true);
  if (guide) GameGuide::HeadStartDone();
  // With 1 in stock the press leaves 0 and the button closes at once; with 3 it leaves 2 and the
  // hiding timer starts again.
  if (Modules::totalHeadStart == 0) CloseButton();
  else AutoHide();
}

void ButtonItemBuy::UseScoreBooster() {
  if (Modules::gameGuide == "YES") return;
  // With no stock nothing is spent: the press opens the purchase box if the label shows the buy
  // text and the page has such a box.
  if (Modules::totalScoreBooster < 1) {
    PageMainGame* page = PageMainGame::Get();
    if (buyState && page)
      if (SceneObject* box = page->mesBuyScoreMore.Get()) {
        Modules::PlayAudioClipFree(Modules::audioButton, false);
        box->SetActive(true);
        if (auto* anim = box->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
      }
    return;
  }
  // The run's multiplier counts the boosters used: 1 + one per booster.
  if (Modules::countScoreUse > Modules::maxUseScorebooster) return;
  // Reached once the stock and the limit have been checked, so a refused press counts towards no
  // task. With a limit of 3, the count stands at 4 after three boosters and the next press is
  // turned down.
  TaskData::HandleTask(26, 1, 7);
  TaskData::HandleTask(39, 1, 4);
  --Modules::totalScoreBooster;
  Modules::SaveScoreBooster();
  ShowNumber(Modules::totalScoreBooster);
  Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
  if (HeroController* hero = HeroController::MainHero())
    hero->RunFunctionItem(TypeItems::scoreBooster, hero->gameObject()->transform().position().x, true);
  if (PageMainGame* page = PageMainGame::Get()) page->RunEffectScoreBooster();
  // After the last booster the button stays for timeCloseAfterBuy with its buy text, giving time
  // to buy more. Both timers are cancelled first, so neither an earlier hiding nor an earlier
  // check cuts that short.
  if (Modules::totalScoreBooster == 0) {
    CancelInvoke(&ButtonItemBuy::TimedClose);
    CancelInvoke(&ButtonItemBuy::CloseIfStillEmpty);
    Invoke(&ButtonItemBuy::CloseIfStillEmpty, timeCloseAfterBuy);
  } else {
    AutoHide();
  }
}

void ButtonItemBuy::CloseIfStillEmpty() {
  // The stock is read again when the timer ends, so a purchase made meanwhile keeps the button.
  if (Modules::totalScoreBooster < 1) CloseButton();
}

void ButtonItemBuy::AutoHide() {
  // Cancelling first makes this a restart: one hiding is pending, counted from the latest call.
  CancelInvoke(&ButtonItemBuy::TimedClose);
  Invoke(&ButtonItemBuy::TimedClose, timeAutoHide);
}

void ButtonItemBuy::TimedClose() {
  // The guide's last step points at this button: it waits for the player however long the swipes took.
  if (codeItem == kHeadStart && Modules::gameGuide == "YES") {
    // Sets the timer again instead of closing, so the guide is checked once per timeAutoHide until
    // it is over.
    AutoHide();
    return;
  }
  CloseButton();
}

void ButtonItemBuy::CloseButton() {
  // Drops the pending hiding, so it can't trigger a second close.
  CancelInvoke(&ButtonItemBuy::TimedClose);
  if (auto* anim = GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriClose);
  else gameObject()->SetActive(false);
}

void ButtonItemBuy::ShowNumber(int total) {
  Text* label = textNumber.Get();
  // Set before the label is checked, because UseScoreBooster relies on it even when there is no
  // label. A total of 0 gives the centred buy text, and 3 gives "3" at the right.
  buyState = total < 1;
  if (!label) return;
  if (buyState) {
    label->Set(AllLanguages::Text(AllLanguages::shopButtonBuy, Modules::indexLanguage), runui::FontOf(FontRole::kA));
    label->alignment = TextAnchor::kMiddleCenter;
  } else {
    label->text = std::to_string(total);
    label->alignment = TextAnchor::kMiddleRight;
  }
}

void ButtonItemBuy::Visit(FieldVisitor& v) {
  v("codeItem", codeItem);
  v("textNumber", textNumber);
  v("icon", icon);
  v("iconLock", iconLock);
  v("timeAutoHide", timeAutoHide);
  v("timeCloseAfterBuy", timeCloseAfterBuy);
  v("buyState", buyState);
}

// Builds the look and the component; the item, icon, count and final position come from
// CallButtonItemBuy. The images laid over the button ignore presses so that they reach the button
// itself.
ButtonItemBuy* ButtonItemBuy::Build(Transform* parent) {
  using namespace runui;
  Button* button = RoundButton(parent, "PanelShowBuyItems", 96, Color::white());
  RectTransform* rt = button->rectTransform();
  rt->SetAnchored({1, 0}, {0, 0}, {96, 96});
  Image* ring = UiFactory::CreateImage("Ring", button->transform(), SpriteFactory::Ring(128, 10), kOrange);
  ring->rectTransform()->Stretch();
  ring->raycastTarget = false;
  Image* iconImage = UiFactory::CreateImage("Icon", button->transform());
  iconImage->rectTransform()->Stretch({12, 12, 12, 12});
  iconImage->preserveAspect = true;
  iconImage->raycastTarget = false;
  Image* lock = UiFactory::CreateImage("IconLock", button->transform(), shopicons::Icon(shopicons::Kind::kLock));
  lock->rectTransform()->SetAnchored({1, 1}, {-4, -4}, {40, 40});
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  // Hidden at first; Update shows it when a head start can't be used.
  lock->gameObject()->SetActive(false);
  Image* pill = UiFactory::CreateImage("NumberBack", button->transform(), SpriteFactory::RoundedRect(14), kOrange);
  pill->rectTransform()->SetAnchored({0.5f, 0}, {0, -10}, {70, 28});
  pill->raycastTarget = false;
  Text* number = Label(pill->transform(), "Number", "", 18, Color::white(), TextAnchor::kMiddleRight);
  number->rectTransform()->Stretch({8, 8, 2, 2});
  number->resizeTextForBestFit = true;
  number->resizeTextMaxSize = 18;
  Outline(number, kOrangeDeep, 1.2f);
  auto* item = button->gameObject()->AddComponent<ButtonItemBuy>();
  item->textNumber = number;
  item->icon = iconImage;
  item->iconLock = lock->gameObject();
  auto* anim = button->gameObject()->AddComponent<DialogAnimator>();
  anim->useUnscaledTime = false;  // a paused run holds its buttons still too
  return item;
}

namespace ItemBuyButtons {

ButtonItemBuy* CallButtonItemBuy(float pointX, float pointY, const Modules::SpriteRef& iconButton, int totalTime,
                                 const std::string& codeItem) {
  SceneObject* holder = Modules::containButtonBuy.Get();
  // The buttons need a holder to stand in; without one nothing is built and the caller gets null.
  if (!holder) return nullptr;
  ButtonItemBuy* button = ButtonItemBuy::Build(&holder->transform());
  SceneObject* copy = button->gameObject();
  // Named after its operation and its item: "ButtonItemBuyHeadStart", "ButtonItemBuyScoreBooster".
  std::string item = codeItem;
  // The cast to unsigned char is needed because toupper is undefined for negative char values, and
  // the test keeps an empty code from being indexed.
  if (!item.empty()) item[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
  copy->SetName("ButtonItemBuy" + item);
  if (auto* rt = copy->GetComponent<RectTransform>()) rt->anchoredPosition = {pointX, pointY};
  button->codeItem = codeItem;
  if (Image* image = button->icon.Get()) image->sprite = iconButton;
  // Sets buyState along with the label, so a button made with no stock starts as a buy button.
  button->ShowNumber(totalTime);
  if (auto* anim = copy->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  button->AutoHide();
  return button;
}

void CreateButtonItemBuys() {
  // With a head start to offer the two buttons stand one above the other, whatever the boosters'
  // stock: the booster's buy button never covers the head start.
  const bool both = Modules::totalHeadStart >= 1;
  // Buttons are 96 high: with both, the booster fills 0 to 96 and the head start begins at 120,
  // leaving 24 between them. Alone, the booster stands at 10.
  const float heightHeadStart = both ? 120 : 10, heightBooster = both ? 0 : 10;
  if (Modules::totalHeadStart >= 1)
    CallButtonItemBuy(0, heightHeadStart, IconOr(Modules::iconHeadStart, shopicons::Kind::kHeadStart),
                      Modules::totalHeadStart, kHeadStart);
  // Made whatever the stock, as an empty one still offers the purchase; the head start needs at
  // least one.
  CallButtonItemBuy(0, heightBooster, IconOr(Modules::iconScoreBooster, shopicons::Kind::kScoreBooster),
                    Modules::totalScoreBooster, kScoreBooster);
  Modules::SetAllowHoverbike(false);
}

}  // namespace ItemBuyButtons
