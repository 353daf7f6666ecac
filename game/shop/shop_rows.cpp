/*
 * Turns presses on the shop's rows into calls to shop_rules and writes the answer back into the
 * labels. A buying press goes to BuyUpgrade or BuyItem, and the returned Outcome picks what
 * follows: after a purchase the labels are read again from Modules, and when funds, level or
 * number stand in the way a coloured message shows until a one-second Invoke puts the row back.
 * Stock, level and diamonds are not kept here, so LoadDataNow has to run after they change.
 * Expandable rows work apart from this: a press sets a direction, and Update moves the height
 * frame by frame.
 */
#include "game/shop/shop_rows.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ui.h"
#include "game/shop/shop_rules.h"
#include "game/state/modules.h"

using namespace mz;

namespace {

const std::string& Lang(const AllLanguages::LangText& text) { return AllLanguages::Text(text, Modules::indexLanguage); }

void SetB(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->Set(text, runui::FontOf(FontRole::kB));
}

void ShowCoins(const Ref<Text>& label) {
  if (Text* t = label.Get()) t->text = std::to_string(Modules::totalCoin);
}

// Puts `n` in place of the first '?' of the translated text; a translation without one comes back
// unchanged.
std::string WithNumber(const AllLanguages::LangText& text, int n) {
  std::string s = Lang(text);
  if (size_t q = s.find('?'); q != std::string::npos) s.replace(q, 1, std::to_string(n));
  return s;
}

}  // namespace

// ---- upgrade rows -----------------------------------------------------------------------------------

void UpgradesController::Start() {
  LoadDataNow();
  if (Text* note = textNote.Get()) note->gameObject()->SetActive(false);
}

// The level is read afresh, so this has to run after each purchase. `price` ends up as the lower
// of the rule's price and this row's maxCost, and the label shows that same number. The bar fills
// by level over maxLevelItem, so level 3 of 10 gives 0.3; the max with 1 keeps a zero maximum from
// dividing by zero.
void UpgradesController::LoadDataNow() {
  const int level = shop::UpgradeLevel(codeItem);
  price = std::min(shop::UpgradePrice(codeItem, level), maxCost);
  if (Text* cost = textCost.Get()) cost->text = std::to_string(price);
  if (Image* bar = progressBox.Get())
    bar->fillAmount = std::clamp(static_cast<float>(level) / static_cast<float>(std::max(1, Modules::maxLevelItem)), 0.0f, 1.0f);
}

void UpgradesController::Visit(FieldVisitor& v) {
  // `price` is left out because LoadDataNow works it out from the level.
  v("codeItem", codeItem);
  v("progressBox", progressBox);
  v("textCost", textCost);
  v("textNote", textNote);
  v("maxCost", maxCost);
}

void ButtonUpgradesItem::Start() {
  // Taken before a message can recolour the note, since HideMessage puts this colour back.
  if (Text* note = textNote.Get()) originColorNote = note->color;
}

void ButtonUpgradesItem::ButtonClick() {
  if (Text* note = textNote.Get()) note->font = runui::FontOf(FontRole::kB);
  Modules::PlayAudioClipFree(Modules::audioUpgrade, false);
  UpgradesController* row = controller.Get();
  if (!row) return;
  row->LoadDataNow();  // the price of the level the player sees now
  // The price comes from the row's codeItem and the level to raise from the button's own, so both
  // must hold the same code.
  switch (shop::BuyUpgrade(codeItem, row->price)) {
    case shop::Outcome::kBought:
      ShowCoins(textCoin);
      // The level has just gone up, so the next price and the longer bar are due.
      row->LoadDataNow();
      break;
    case shop::Outcome::kNotEnough: ShowMessage(Lang(AllLanguages::shopNotEnough)); break;
    case shop::Outcome::kMaxLevel: ShowMessage(Lang(AllLanguages::shopMaxLevel)); break;
    // The remaining outcomes leave the row as it was, with only the sound played above.
    default: break;
  }
}

void ButtonUpgradesItem::ShowMessage(const std::string& message) {
  if (SceneObject* bar = progressBox.Get()) bar->SetActive(false);
  if (Text* note = textNote.Get()) {
    note->gameObject()->SetActive(true);
    note->Set(message, runui::FontOf(FontRole::kB));
    note->color = colorError;
  }
  // A second press within the second drops the pending hide, so the new message gets its full
  // time.
  CancelInvoke(&ButtonUpgradesItem::HideMessage);
  Invoke(&ButtonUpgradesItem::HideMessage, 1);
}

void ButtonUpgradesItem::HideMessage() {
  if (Text* note = textNote.Get()) {
    note->text.clear();
    note->color = originColorNote;
    note->gameObject()->SetActive(false);
  }
  if (SceneObject* bar = progressBox.Get()) bar->SetActive(true);
}

void ButtonUpgradesItem::Visit(FieldVisitor& v) {
  v("codeItem", codeItem);
  v("controller", controller);
  v("progressBox", progressBox);
  v("textCost", textCost);
  v("textNote", textNote);
  v("textCoin", textCoin);
  v("colorError", colorError);
  v("originColorNote", originColorNote);
}

// ---- buy rows ---------------------------------------------------------------------------------------

void BuyItemController::LoadDataNow() {
  if (codeItem == shop::kMysteryBox) {
    // Until there is a page to open them on, a bought box waits in the stock, and the row says so.
    const bool kept = !RunHooks::openMysteryBoxPage && Modules::totalMysteryBox > 0;
    SetB(textTotal, kept ? WithNumber(AllLanguages::shopBoxKept, Modules::totalMysteryBox) : Lang(AllLanguages::shopUseRight));
    return;
  }
  // A code without a stock gives null here and is shown as 0.
  const int* stock = shop::StockOf(codeItem);
  SetB(textTotal, Lang(AllLanguages::shopTotal) + " " + std::to_string(stock ? *stock : 0));
}

void BuyItemController::Visit(FieldVisitor& v) {
  v("codeItem", codeItem);
  v("textTotal", textTotal);
}

void ButtonBuyItem::Start() {
  if (Text* note = textNote.Get()) originColorNote = note->color;
  // The price label is written only here, while a press charges the `price` field; code that
  // changes the price later must rewrite the label too.
  if (Text* cost = textCost.Get()) cost->text = std::to_string(price);
}

void ButtonBuyItem::ButtonClick() {
  if (Text* note = textNote.Get()) note->font = runui::FontOf(FontRole::kB);
  const shop::Outcome outcome = shop::BuyItem(codeItem, price);
  if (outcome == shop::Outcome::kNotSold) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    return;
  }
  if (outcome == shop::Outcome::kBought) {
    Modules::PlayAudioClipFree(Modules::audioBuyCoin, false);
    ShowCoins(textCoin);
    // A message from an earlier refused press may still be waiting to be cleared; the note is
    // restored at once instead, with the new count.
    CancelInvoke(&ButtonBuyItem::ReturnValueTotal);
    ReturnValueTotal();
    if (codeItem == shop::kMysteryBox) {
      // Set before the hook runs, so the name is already in place when the box page opens.
      Modules::nextPageOpenBox = "ShopItems";  // the box page comes back here
      if (RunHooks::openMysteryBoxPage) {
        if (SceneObject* page = Modules::containShopItem.Get()) page->SetActive(false);
        RunHooks::openMysteryBoxPage();
      }
    }
    return;
  }
  // Only kMaxNumber and kNotEnough get this far, as BuyItem returns nothing else besides the two
  // outcomes handled above.
  const std::string& message = Lang(outcome == shop::Outcome::kMaxNumber ? AllLanguages::shopMaxNumber : AllLanguages::shopNotEnough);
  if (Text* note = textNote.Get()) {
    note->Set(message, runui::FontOf(FontRole::kB));
    note->color = colorNotCoin;
  }
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  CancelInvoke(&ButtonBuyItem::ReturnValueTotal);
  Invoke(&ButtonBuyItem::ReturnValueTotal, 1);
}

void ButtonBuyItem::ReturnValueTotal() {
  // The words come back through the stock note, which reads the count again, and the colour is
  // restored separately on textNote.
  if (BuyItemController* stock = stockNote.Get()) stock->LoadDataNow();
  if (Text* note = textNote.Get()) note->color = originColorNote;
}

void ButtonBuyItem::Visit(FieldVisitor& v) {
  v("codeItem", codeItem);
  v("price", price);
  v("stockNote", stockNote);
  v("textCost", textCost);
  v("textNote", textNote);
  v("textCoin", textCoin);
  v("colorNotCoin", colorNotCoin);
  v("originColorNote", originColorNote);
}

// ---- expandable rows --------------------------------------------------------------------------------

void ButtonDownItem::ButtonClick() {
  // statusOpen changes only when a move ends, so typeRun > 0 catches a row still on its way open;
  // pressing it then turns it back.
  if (statusOpen || typeRun > 0) {
    StartRun(-1);
    return;
  }
  if (SceneObject* list = listItems.Get())
    for (int i = 0; i < list->childCount(); ++i) {
      // Other rows are found by the child names "AllElements" and "ButDown", so renaming either in
      // the layout stops them from closing here. Children without them are skipped.
      SceneObject* elements = list->GetChild(i)->GetChild("AllElements");
      SceneObject* button = elements ? elements->GetChild("ButDown") : nullptr;
      auto* other = button ? button->GetComponent<ButtonDownItem>() : nullptr;
      if (other && other != this && (other->statusOpen || other->typeRun > 0)) other->StartRun(-1);
    }
  if (ScrollRect* scroll = myScrollrect.Get()) {
    elasticity = scroll->elasticity;
    decelerationRate = scroll->decelerationRate;
    scroll->elasticity = 0;
    scroll->decelerationRate = 0;
  }
  // The press in reference-screen units: a row opened low on the screen pulls the list up with it.
  const float screenH = static_cast<float>(std::max(1, Input::screenHeight()));
  // Scales the press from pixels to reference units: with a reference height of 1000 on a
  // 2000-pixel screen, a press at 600 counts as 300. The default pointWorld of -1 lies below any
  // press on the screen, so such a row does not pull the list.
  pullUp = Input::mousePosition().y * Modules::KTCScenes.y / screenH < pointWorld;
  StartRun(+1);
}

void ButtonDownItem::StartRun(int direction) {
  typeRun = direction;
  mesRun = true;
  // Details appear before the row grows; on closing they stay until Update reaches the end, so
  // they do not vanish from a row still tall.
  if (SceneObject* d = details.Get(); d && direction > 0) d->SetActive(true);
}

void ButtonDownItem::Update() {
  LayoutElement* row = layoutElement.Get();
  if (!mesRun || !row) return;
  // A negative preferredHeight means none has been set yet, so the move starts from the closed
  // height.
  const float before = row->preferredHeight < 0 ? minHeightItem : row->preferredHeight;
  // Unscaled time keeps the row moving when the game's time scale is 0. At the default 250 units
  // per second, going from 80 to 160 takes 0.32 seconds.
  float height = before + speedRun * static_cast<float>(typeRun) * Time::unscaledDeltaTime;
  const bool done = height <= minHeightItem || height >= maxHeightItem;
  height = std::clamp(height, minHeightItem, maxHeightItem);
  row->preferredHeight = height;
  // The list rises by the growth left after clamping, so it moves exactly as far as the row grew.
  // Closing does not move it back.
  if (typeRun > 0 && pullUp)
    if (RectTransform* parent = objParent.Get())
      parent->anchoredPosition = parent->anchoredPosition + Vector2(0, height - before);
  if (!done) return;
  mesRun = false;
  statusOpen = typeRun > 0;
  if (SceneObject* d = details.Get()) d->SetActive(statusOpen);
  if (statusOpen)
    if (ScrollRect* scroll = myScrollrect.Get()) {
      scroll->elasticity = elasticity;
      scroll->decelerationRate = decelerationRate;
    }
  typeRun = 0;
}

void ButtonDownItem::Visit(FieldVisitor& v) {
  v("listItems", listItems);
  v("minHeightItem", minHeightItem);
  v("maxHeightItem", maxHeightItem);
  v("statusOpen", statusOpen);
  v("objParent", objParent);
  v("myScrollrect", myScrollrect);
  v("pointWorld", pointWorld);
  v("layoutElement", layoutElement);
  v("details", details);
  v("speedRun", speedRun);
}
