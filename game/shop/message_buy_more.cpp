/*
 * Sells one more of a single stock item in a box laid over the stopped run, and hands back to the
 * run when it closes. Showing the object calls StartShowMessage through OnEnable, which stops game
 * time and resets the buy button. Each press then goes through shop::QuickBuy and either redraws
 * the amounts or locks the button. ButtonCancel does not restore game time itself: it starts the
 * resume countdown and raises a flag in Modules. The two subclasses differ in item, price, icon
 * and flag, and share BuildBox for the look.
 */
#include "game/shop/message_buy_more.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/item_icons.h"
#include "game/run/message_time_count.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/shop/shop_icons.h"
#include "game/shop/shop_rules.h"
#include "game/state/list_character_use.h"
#include "game/state/modules.h"

using namespace mz;

namespace {

const std::string& Lang(const AllLanguages::LangText& text) { return AllLanguages::Text(text, Modules::indexLanguage); }

void SetLabel(const Ref<Text>& label, const std::string& text, FontRole role = FontRole::kA) {
  if (Text* t = label.Get()) t->Set(text, runui::FontOf(role));
}

}  // namespace

void MessageBuyMore::StartShowMessage() {
  Time::timeScale = 0;
  Modules::StopAudioClipLoop(Modules::containMainGame.Get());
  // A refused purchase leaves the button locked with the reason as its label, so both are put back
  // each time the box is shown.
  if (Button* buy = buttonBuy.Get()) buy->interactable = true;
  SetLabel(textButBuy, Lang(AllLanguages::shopButtonBuy));
  SetLabel(textButCancel, Lang(AllLanguages::menuCancel));
  SetLabel(textTitle, Lang(codeItem == shop::kHoverboard ? AllLanguages::shopHoverboard : AllLanguages::shopScoreBooster));
  if (Image* icon = iconItem.Get(); icon && codeItem == shop::kHoverboard) {
    // The board's picture is asked for again at each showing, with item icon 0 when none comes
    // back. The score booster keeps the picture it was built with.
    Modules::SpriteRef board = Modules::ChangeIconHoverboard("");
    icon->sprite = board ? board : itemicons::Icon(0);
  }
  ShowLabels();
}

void MessageBuyMore::ShowLabels() {
  // An item without a stock counter gives null here and is shown as 0.
  const int* stock = shop::StockOf(codeItem);
  SetLabel(textTotal, Lang(AllLanguages::shopTotal) + " " + std::to_string(stock ? *stock : 0), FontRole::kB);
  if (Text* t = textCoin.Get()) t->text = std::to_string(shop::QuickBuyFunds());
  if (Text* t = textPrice.Get()) t->text = std::to_string(price);
  // This label belongs to the run's page, not to the box. A purchase can spend the run's own
  // diamonds, so the count there has to follow.
  if (Text* t = textCoinPlay.Get()) t->text = std::to_string(Modules::coinPlayer);
}

// A sale leaves the button open for the next one. A refusal turns the label into the reason and
// locks the button until the box is shown again; an outcome other than the three named changes
// neither.
void MessageBuyMore::ButtonBuy() {
  Button* buy = buttonBuy.Get();
  if (buy && !buy->interactable) return;
  switch (shop::QuickBuy(codeItem, price)) {
    case shop::Outcome::kBought:
      Modules::PlayAudioClipFree(Modules::audioBuyCoin, false);
      ShowLabels();
      return;
    case shop::Outcome::kNotEnough:
      SetLabel(textButBuy, Lang(AllLanguages::shopButNotEnough));
      break;
    case shop::Outcome::kMaxNumber:
      SetLabel(textButBuy, Lang(AllLanguages::shopMaxNumber));
      break;
    default: return;
  }
  if (buy) buy->interactable = false;
}

void MessageBuyMore::ButtonCancel() {
  SceneObject* box = gameObject();
  // Together the two early returns keep one showing from starting the countdown and raising the
  // flag twice: this one covers a box already hidden, the next one a box still playing its closing
  // animation.
  if (!box->activeSelf()) return;
  auto* anim = GetComponent<DialogAnimator>();
  if (anim && anim->IsInState(DialogAnimator::kClosing)) return;  // a second press on the closing box
  if (anim) anim->SetTrigger(DialogAnimator::kTriClose);
  else box->SetActive(false);
  if (SceneObject* count = countTimeResume.Get())
    if (auto* timer = count->GetComponent<MessageTimeCount>()) timer->StartCount();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SetFlagOnClose();
}

void MessageBuyMore::Visit(FieldVisitor& v) {
  v("codeItem", codeItem);
  v("price", price);
  v("textTitle", textTitle);
  v("textTotal", textTotal);
  v("textCoin", textCoin);
  v("textCoinPlay", textCoinPlay);
  v("textPrice", textPrice);
  v("textButBuy", textButBuy);
  v("textButCancel", textButCancel);
  v("buttonBuy", buttonBuy);
  v("iconItem", iconItem);
  v("countTimeResume", countTimeResume);
}

// Item and price are set in the constructor because BuildBox prints the price while it builds the
// button.
MessageBuyHoverMore::MessageBuyHoverMore() {
  codeItem = shop::kHoverboard;
  price = shop::kPriceHoverboard;
}

// Raised on every close, bought or not, since ButtonCancel does not look at what was sold.
void MessageBuyHoverMore::SetFlagOnClose() { Modules::useSkisAfterBuy = true; }

MessageBuyScoreMore::MessageBuyScoreMore() {
  codeItem = shop::kScoreBooster;
  price = shop::kPriceScoreBooster;
}

void MessageBuyScoreMore::SetFlagOnClose() { Modules::reloadItemBuy = true; }

// ---- the look -----------------------------------------------------------------------------------

namespace {

void BuildBox(MessageBuyMore& box, RectTransform* root, PageMainGame& page, std::shared_ptr<Sprite> icon) {
  using namespace runui;
  root->Stretch();
  DimBehind(root->transform());
  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 20}, {360, 380});
  Transform* ct = card->transform();
  Text* title = TitleBand(ct, kPurple, kPurpleDeep, 54, "Title", "", 26, 1.5f);
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 26;
  box.textTitle = title;

  Image* disc = UiFactory::CreateImage("IconBack", ct, SpriteFactory::Circle(128), Color::Hex(0xEAF2FF));
  disc->rectTransform()->SetAnchored({0.5f, 1}, {0, -70}, {120, 120});
  disc->raycastTarget = false;
  Image* item = UiFactory::CreateImage("Icon", disc->transform(), std::move(icon));
  item->rectTransform()->Stretch({12, 12, 12, 12});
  item->preserveAspect = true;
  item->raycastTarget = false;
  box.iconItem = item;

  Text* total = Label(ct, "TextTotal", "", 20, kInk, TextAnchor::kMiddleCenter, FontRole::kB);
  total->rectTransform()->SetAnchored({0.5f, 1}, {0, -196}, {320, 30});
  box.textTotal = total;
  // The diamonds a purchase may spend: the wallet and this run's.
  box.textCoin = StockPill(ct, "PillCoinAvailable", Icon::kDiamond, {0.5f, 1}, {0, -232}, 150);

  // The handlers hold a Ref instead of the box itself, so a press after the box is gone does
  // nothing.
  Ref<MessageBuyMore> self(&box);
  Button* cancel = CandyButton(ct, "ButtonCancel", {150, 58}, kBlue, kBlueDeep, "Cancel", 22);
  cancel->rectTransform()->SetAnchored({0, 0}, {18, 20}, {150, 58});
  // ButtonCancel plays the button sound itself; the built-in click would double it.
  cancel->playClickSound = false;
  cancel->AddListener([self] {
    if (MessageBuyMore* m = self.Get()) m->ButtonCancel();
  });
  box.textButCancel = UiFactory::ButtonLabel(cancel);
  Button* buy = CandyButton(ct, "ButtonBuy", {150, 58}, kGreen, kGreenDeep, "BUY", 22);
  // Two buttons of 150 with side margins of 18 leave a gap of 24 on the 360 wide card.
  buy->rectTransform()->SetAnchored({1, 0}, {-18, 20}, {150, 58});
  buy->AddListener([self] {
    if (MessageBuyMore* m = self.Get()) m->ButtonBuy();
  });
  Text* buyLabel = UiFactory::ButtonLabel(buy);
  // The uneven insets keep a strip of the button free for the diamond and the price.
  buyLabel->rectTransform()->Stretch({6, 6, 4, 22});
  buyLabel->resizeTextForBestFit = true;
  buyLabel->resizeTextMaxSize = 22;
  box.textButBuy = buyLabel;
  RectTransform* gem = MakeIcon(buy->transform(), "Diamond", Icon::kDiamond, 18);
  gem->SetAnchored({0.5f, 0}, {-26, 12}, {18, 18});
  Text* price = Label(buy->transform(), "TextPrice", std::to_string(box.price), 17, Color::white(), TextAnchor::kMiddleLeft);
  price->rectTransform()->SetAnchored({0.5f, 0}, {22, 12}, {70, 20});
  Outline(price, kGreenDeep, 1.2f);
  box.textPrice = price;
  box.buttonBuy = buy;
  // Both are taken from the page once, here, so the page must have made its countdown and its
  // diamond label before it builds this box.
  box.countTimeResume = page.mesCountTime;
  box.textCoinPlay = page.textCoinPlay;

  root->gameObject()->AddComponent<DialogAnimator>();
  root->gameObject()->SetActive(false);
}

}  // namespace

MessageBuyHoverMore* MessageBuyHoverMore::Build(Transform* parent, PageMainGame& page) {
  RectTransform* root = UiFactory::CreateRect("MesBuyHoverMore", parent);
  // The root is switched off before the component is added: OnEnable stops game time, which must
  // not happen while the page is only being built.
  root->gameObject()->SetActive(false);
  auto* box = root->gameObject()->AddComponent<MessageBuyHoverMore>();
  BuildBox(*box, root, page, itemicons::Icon(0));
  return box;
}

MessageBuyScoreMore* MessageBuyScoreMore::Build(Transform* parent, PageMainGame& page) {
  RectTransform* root = UiFactory::CreateRect("MesBuyScoreMore", parent);
  root->gameObject()->SetActive(false);
  auto* box = root->gameObject()->AddComponent<MessageBuyScoreMore>();
  BuildBox(*box, root, page, shopicons::Icon(shopicons::Kind::kScoreBooster));
  return box;
}
