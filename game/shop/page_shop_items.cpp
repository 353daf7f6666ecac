/*
 * Builds and runs the shop page: a list of single-use items and a list of upgrades, shown one at a
 * time by two tabs. Build makes the tree hidden and files labels, stock notes and upgrade rows in
 * lists on the page. CallStart walks those lists to bring texts and numbers up to date, so it has
 * to run after Build and again whenever the page opens. Buying is left to the components on the
 * rows' buttons, which share the page's diamond label. Leaving by play or home hides the page and
 * shows the main game's container again.
 */
#include "game/shop/page_shop_items.h"

#include <string>

#include "engine/core/prefab.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/count_up_number.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/rising_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/run/item_icons.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/shop/shop_icons.h"
#include "game/shop/shop_rows.h"
#include "game/shop/shop_rules.h"
#include "game/state/list_character_use.h"
#include "game/state/modules.h"

using namespace mz;
using namespace runui;

namespace {

constexpr Color kSkyTop = Color::Hex(0x59C8FF);
constexpr Color kSkyBottom = Color::Hex(0xE9F8FF);
// Also the colour of the gaps in the level bar, which look like cuts only while they match the row
// behind them.
constexpr Color kRowBack = Color::Hex(0xF4F8FF);
constexpr Color kTabOff = Color::Hex(0x9DB4D9);

void Show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.Get()) s->SetActive(on);
}

// Used both when the rows are built and at each opening, so the board's picture falls back to item
// icon 0 in the same way in both places.
Modules::SpriteRef BoardIcon() {
  Modules::SpriteRef icon = Modules::ChangeIconHoverboard("");
  return icon ? icon : itemicons::Icon(0);
}

}  // namespace

// ---- opening and labels ---------------------------------------------------------------------------

void PageShopItems::CallStart() {
  // The board appears in both lists, and Build sets its picture only once, so both copies are
  // renewed here.
  for (const Ref<Image>* icon : {&iconSkisBuy, &iconSkisUpgrade})
    if (Image* i = icon->Get()) i->sprite = BoardIcon();
  ChangeAllLanguage();
  UpdateCoins();
  UpdateKeys();
  // Without this reload the rows and stock notes would go on showing what they read on the last
  // visit, though a run may have changed it since.
  for (const Ref<UpgradesController>& row : upgradeRows)
    if (UpgradesController* r = row.Get()) r->LoadDataNow();
  for (const Ref<BuyItemController>& note : stockNotes)
    if (BuyItemController* n = note.Get()) n->LoadDataNow();
  if (CountUpNumber* high = textHighScore.Get()) high->StartCount(Modules::RoundToInt(Modules::totalScore));
  Camera* cam = Camera::main();
  Modules::PlayAudioClipLoop(Modules::audioBGMenu, cam ? cam->gameObject() : nullptr, true, false);
}

void PageShopItems::ChangeAllLanguage() {
  // The list keeps pointers to the texts, not finished strings, so running this again is enough to
  // switch language. A second text, when there is one, follows after a space: an upgrade's note is
  // shopDetailUpgrades, a space, then the item's title. The first pointer must not be null; the
  // second may be.
  for (const LangLabel& l : langLabels) {
    Text* t = l.label.Get();
    if (!t) continue;
    std::string text = AllLanguages::Text(*l.text, Modules::indexLanguage);
    if (l.after) text += " " + AllLanguages::Text(*l.after, Modules::indexLanguage);
    t->Set(text, FontOf(l.role));
  }
}

void PageShopItems::UpdateCoins() {
  if (Text* t = textCoin.Get()) t->text = std::to_string(Modules::totalCoin);
}

void PageShopItems::UpdateKeys() {
  if (Text* t = textKey.Get()) t->text = std::to_string(Modules::totalKey);
}

// ---- buttons ----------------------------------------------------------------------------------------

void PageShopItems::ShowPanel(bool buy) {
  // One flag drives both panels and both tab colours, so one panel shows at a time and its tab is
  // the orange one. No sound is played here, which lets Build call it to set the first state.
  Show(panelBuyItem, buy);
  Show(panelUpgrades, !buy);
  if (Image* t = tabBuyItem.Get()) t->color = buy ? kOrange : kTabOff;
  if (Image* t = tabUpgrades.Get()) t->color = buy ? kTabOff : kOrange;
}

void PageShopItems::ButtonBuyItemClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowPanel(true);
}

void PageShopItems::ButtonUpgradesClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowPanel(false);
}

void PageShopItems::ButtonPlayClick() {
  Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  gameObject()->SetActive(false);
  // The container is switched on before the page is asked to start, so the run begins inside an
  // active tree.
  Show(Modules::containMainGame, true);
  if (PageMainGame* page = PageMainGame::Get()) page->ClickPlayGame(false);
}

void PageShopItems::ButtonGoHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  gameObject()->SetActive(false);
  Show(Modules::containMainGame, true);
  // The main page redraws its key count on return instead of keeping the number from before the
  // visit.
  if (PageMainGame* page = PageMainGame::Get()) page->UpdateKeys();
}

void PageShopItems::ButtonRankClick() {
  // The rank page is not in the game yet: the button says so instead of doing nothing.
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The object built with the page serves as a template and stays hidden. Each press shows a copy,
  // because the rising text destroys its object when it is done and would otherwise take the
  // template with it.
  SceneObject* original = mesRankComing.Get();
  if (!original || !original->transform().parent()) return;
  // A press while the last copy is still rising replaces it, so copies never pile up on each
  // other.
  if (SceneObject* shown = rankComingShown_.Get()) Destroy(shown);
  SceneObject* cue = Instantiate(original, original->transform().parent());
  if (!cue) return;
  // The copy gets its text in the current language before it is shown; the template's own label
  // stays empty and is not in langLabels.
  if (SceneObject* label = cue->GetChild("TextComing")) SetLangText(label->GetComponent<Text>(), AllLanguages::shopRankComing);
  cue->SetActive(true);
  rankComingShown_ = cue;
}

// The escape key takes the same way out as the home button, sound included.
void PageShopItems::Update() {
  if (TakeEscapeKey()) ButtonGoHomeClick();
}

void PageShopItems::Visit(FieldVisitor& v) {
  v("textCoin", textCoin);
  v("textKey", textKey);
  v("textHighScore", textHighScore);
  v("iconSkisBuy", iconSkisBuy);
  v("iconSkisUpgrade", iconSkisUpgrade);
  v("panelBuyItem", panelBuyItem);
  v("panelUpgrades", panelUpgrades);
  v("tabBuyItem", tabBuyItem);
  v("tabUpgrades", tabUpgrades);
  v("mesRankComing", mesRankComing);
}

// ---- the look -----------------------------------------------------------------------------------

namespace {

// The texts are held by pointer and must outlive the page, since the labels made from a row keep
// these addresses after the row's description is gone. The entries of AllLanguages used in Build
// meet this.
struct BuyRowSpec {
  int code;
  const AllLanguages::LangText* title;
  const AllLanguages::LangText* detail;
};

// The code and the icon are separate numberings: the jetpack has code 0 but icon 3, so neither can
// stand in for the other.
struct UpgradeRowSpec {
  int code;
  const AllLanguages::LangText* title;
  int icon;  // itemicons index
};

// Needed only while Build runs. The button handlers capture Refs to the page or to a row's
// component, not the builder, so they go on working after it is gone.
class Builder {
 public:
  explicit Builder(PageShopItems& page) : page_(page) {}

  // Makes a label that starts empty and gets its text from ChangeAllLanguage. Long translations
  // may shrink to half the size but not below 8: size 46 may go down to 23, while size 12 stops at
  // 8 instead of 6.
  Text* LangLabel(Transform* parent, const std::string& name, const AllLanguages::LangText& text, int size, Color color,
                  TextAnchor align, FontRole role, const AllLanguages::LangText* after = nullptr) {
    Text* t = Label(parent, name, "", size, color, align, role);
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = size;
    t->resizeTextMinSize = std::max(8, size / 2);
    // The address of the text is stored, so a temporary must not be passed in.
    page_.langLabels.push_back({t, &text, role, after});
    return t;
  }

  // Ties a button to one of the page's methods. The built-in click is turned off because the
  // methods tied here play their own sound.
  Button* Pressed(Button* b, void (PageShopItems::*op)()) {
    Ref<PageShopItems> self(&page_);
    b->playClickSound = false;
    b->AddListener([self, op] {
      if (PageShopItems* p = self.Get()) (p->*op)();
    });
    return b;
  }

  // Centres the disc in the 80 high row: with size 62 the offset is -(80 - 62) / 2 = -9, leaving 9
  // above and 9 below. The inner image is returned, not the disc, so a caller can change the
  // picture later.
  Image* IconDisc(Transform* parent, std::shared_ptr<Sprite> icon, float size) {
    Image* disc = UiFactory::CreateImage("IconBack", parent, SpriteFactory::Circle(128), Color::white());
    disc->rectTransform()->SetAnchored({0, 1}, {10, -(80 - size) / 2}, {size, size});
    disc->raycastTarget = false;
    Outline(disc, Color::Hex(0xC9D8F2), 2);
    Image* image = UiFactory::CreateImage("Icon", disc->transform(), std::move(icon));
    image->rectTransform()->Stretch({6, 6, 6, 6});
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
  }

  // A scroll list filling a panel card; rows are added to its content.
  UiFactory::ScrollList List(Transform* panel, const std::string& name, float top) {
    UiFactory::ScrollList list = UiFactory::CreateScrollList(name, panel, {440, 100}, 8);
    RectTransform* rt = list.scroll->rectTransform();
    // Anchored to all four corners, the list takes its size from the card and the margins: 10 at
    // the sides and the bottom, and the given distance at the top. The buy list passes 44 to clear
    // its heading, which ends at 10 + 30 = 40.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->SetOffsets({10, 10}, {-10, -top});
    return list;
  }

  void BuyRow(Transform* content, const BuyRowSpec& spec, ScrollRect* scroll, SceneObject* listItems, Text* coins,
              RectTransform* objParent) {
    RectTransform* row = UiFactory::CreateRect("RowBuyItem" + std::to_string(spec.code), content);
    auto* layout = row->gameObject()->AddComponent<LayoutElement>();
    // A closed row is 80 high. The layout element is handed to the opener below, which gives it
    // the means to change the row's height.
    layout->preferredHeight = layout->minHeight = 80;
    RectTransform* all = UiFactory::CreateRect("AllElements", row->transform());
    all->Stretch();
    // Clips whatever lies below the row's current height. The details start 84 down, just under
    // the closed row's 80, and reach to 146.
    all->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Transform* a = all->transform();
    Image* back = UiFactory::CreateImage("Back", a, SpriteFactory::RoundedRect(22), kRowBack);
    back->rectTransform()->Stretch();
    back->raycastTarget = false;

    // The row itself opens and closes its details.
    Button* down = UiFactory::CreateButton("ButDown", a, {10, 10}, Color(1, 1, 1, 0), "", nullptr, 10);
    // The invisible button covers the whole row, yet it is made before the buy button, which
    // therefore lies on top and gets its own presses.
    down->rectTransform()->Stretch();
    down->playClickSound = false;
    auto* opener = down->gameObject()->AddComponent<ButtonDownItem>();
    opener->listItems = listItems;
    opener->myScrollrect = scroll;
    opener->layoutElement = layout;
    opener->objParent = objParent;
    Ref<ButtonDownItem> openerRef(opener);
    down->AddListener([openerRef] {
      Modules::PlayAudioClipFree(Modules::audioButton, false);
      if (ButtonDownItem* o = openerRef.Get()) o->ButtonClick();
    });

    std::shared_ptr<Sprite> icon;
    // Head start and score booster use the sprite set in Modules when there is one and the shop's
    // own icon otherwise. Any code without a case of its own gets the wheel spin's icon, so a new
    // item needs a case here.
    switch (spec.code) {
      case shop::kHoverboard: icon = BoardIcon(); break;
      case shop::kMysteryBox: icon = shopicons::Icon(shopicons::Kind::kMysteryBox); break;
      case shop::kHeadStart:
        icon = Modules::iconHeadStart ? Modules::iconHeadStart : shopicons::Icon(shopicons::Kind::kHeadStart);
        break;
      case shop::kScoreBooster:
        icon = Modules::iconScoreBooster ? Modules::iconScoreBooster : shopicons::Icon(shopicons::Kind::kScoreBooster);
        break;
      default: icon = shopicons::Icon(shopicons::Kind::kWheelSpin); break;
    }
    Image* iconImage = IconDisc(a, icon, 62);
    // Kept on the page so that CallStart can renew the board's picture.
    if (spec.code == shop::kHoverboard) page_.iconSkisBuy = iconImage;

    Text* title = LangLabel(a, "TextTitle", *spec.title, 20, kInk, TextAnchor::kMiddleLeft, FontRole::kA);
    title->rectTransform()->SetAnchored({0, 1}, {82, -10}, {200, 30});
    // The stock note writes itself (BuyItemController), in the language's second font.
    Text* note = Label(a, "TextNote", "", 15, Color::Hex(0x4B5D82), TextAnchor::kMiddleLeft, FontRole::kB);
    note->resizeTextForBestFit = true;
    note->resizeTextMaxSize = 15;
    note->resizeTextMinSize = 12;
    note->rectTransform()->SetAnchored({0, 1}, {82, -42}, {200, 26});
    auto* stock = note->gameObject()->AddComponent<BuyItemController>();
    stock->codeItem = spec.code;
    stock->textTotal = note;
    // Listed on the page for the reload at each opening. The buy button below gets the same
    // controller, so both work on one note.
    page_.stockNotes.emplace_back(stock);
    Text* detail = LangLabel(a, "TextDetail", *spec.detail, 16, Color::Hex(0x4B5D82), TextAnchor::kUpperLeft, FontRole::kB);
    detail->rectTransform()->SetAnchored({0, 1}, {82, -84}, {330, 62});
    detail->horizontalOverflow = HorizontalWrapMode::kWrap;
    detail->gameObject()->SetActive(false);
    opener->details = detail->gameObject();

    // The price over the buy button.
    RectTransform* gem = MakeIcon(a, "Diamond", Icon::kDiamond, 20);
    // Measured from the row's right edge, the diamond spans 118 to 98, the price 96 to 12 and the
    // button under them 118 to 10, so diamond and button share their left edge.
    gem->SetAnchored({1, 1}, {-98, -8}, {20, 20});
    Text* cost = Label(a, "TextCost", "", 18, kInk, TextAnchor::kMiddleLeft);
    cost->rectTransform()->SetAnchored({1, 1}, {-12, -6}, {84, 24});
    Button* buy = CandyButton(a, "ButtonBuyItem" + std::to_string(spec.code), {108, 42}, kGreen, kGreenDeep, "BUY", 20);
    buy->rectTransform()->SetAnchored({1, 1}, {-10, -32}, {108, 42});
    buy->playClickSound = false;
    Text* buyLabel = UiFactory::ButtonLabel(buy);
    page_.langLabels.push_back({buyLabel, &AllLanguages::shopButtonBuy, FontRole::kA});
    auto* buyer = buy->gameObject()->AddComponent<ButtonBuyItem>();
    buyer->codeItem = spec.code;
    // The price is read once, while building, and the label is written from this same field, so
    // the two agree.
    buyer->price = shop::ItemPrice(spec.code);
    buyer->stockNote = stock;
    buyer->textCost = cost;
    buyer->textNote = note;
    buyer->textCoin = coins;
    cost->text = std::to_string(buyer->price);
    Ref<ButtonBuyItem> buyerRef(buyer);
    buy->AddListener([buyerRef] {
      if (ButtonBuyItem* b = buyerRef.Get()) b->ButtonClick();
    });
  }

  void UpgradeRow(Transform* content, const UpgradeRowSpec& spec, Text* coins) {
    RectTransform* row = UiFactory::CreateRect("RowUpgrades" + std::to_string(spec.code), content);
    auto* layout = row->gameObject()->AddComponent<LayoutElement>();
    layout->preferredHeight = layout->minHeight = 80;
    Transform* r = row->transform();
    Image* back = UiFactory::CreateImage("Back", r, SpriteFactory::RoundedRect(22), kRowBack);
    back->rectTransform()->Stretch();
    back->raycastTarget = false;
    Image* iconImage = IconDisc(r, itemicons::Icon(spec.icon), 62);
    // Code 5 is the hoverboard in the upgrade table in Build. If that number changes there, it has
    // to change here too, or CallStart renews the wrong row's picture.
    if (spec.code == 5) page_.iconSkisUpgrade = iconImage;
    Text* title = LangLabel(r, "TextTitle", *spec.title, 19, kInk, TextAnchor::kMiddleLeft, FontRole::kA);
    title->rectTransform()->SetAnchored({0, 1}, {82, -5}, {224, 26});
    // The note names the item again and may take two lines.
    Text* detail = LangLabel(r, "TextDetail", AllLanguages::shopDetailUpgrades, 12, Color::Hex(0x4B5D82),
                             TextAnchor::kUpperLeft, FontRole::kB, spec.title);
    detail->rectTransform()->SetAnchored({0, 1}, {82, -28}, {224, 38});
    detail->horizontalOverflow = HorizontalWrapMode::kWrap;
    detail->lineSpacing = 0.9f;

    // Ten levels as a segmented bar; the note of a refused press takes its place for a second.
    RectTransform* progress = UiFactory::CreateRect("ProgressBox", r);
    progress->SetAnchored({0, 1}, {82, -67}, {210, 10});
    Image* track = UiFactory::CreateImage("Track", progress->transform(), SpriteFactory::RoundedRect(8), Color::Hex(0xD3DEF2));
    track->rectTransform()->Stretch();
    track->raycastTarget = false;
    Image* fill = UiFactory::CreateImage("Fill", progress->transform(), SpriteFactory::RoundedRect(8), kYellow);
    fill->rectTransform()->Stretch();
    // The fill keeps its full width and is revealed from the left by its fill amount, so it stays
    // in step with the fixed gaps drawn over it.
    fill->type = Image::Type::kFilled;
    fill->fillMethod = Image::FillMethod::kHorizontal;
    fill->fillOrigin = Image::kOriginLeft;
    fill->raycastTarget = false;
    for (int i = 1; i < 10; ++i) {
      Image* gap = UiFactory::CreateImage("Gap", progress->transform(), nullptr, kRowBack);
      // The bar is 210 wide, so each of the ten levels takes 21. A gap 3 wide starts 1.5 before
      // each border: the first covers 19.5 to 22.5, the ninth 187.5 to 190.5. A change of the
      // bar's width or the number of levels has to be carried into these numbers.
      gap->rectTransform()->SetAnchored({0, 0.5f}, {21.0f * static_cast<float>(i) - 1.5f, 0}, {3, 10});
      gap->raycastTarget = false;
    }
    Text* note = Label(r, "TextNote", "", 15, kInk, TextAnchor::kMiddleLeft, FontRole::kB);
    note->rectTransform()->SetAnchored({0, 1}, {82, -60}, {224, 18});
    note->resizeTextForBestFit = true;
    note->resizeTextMaxSize = 15;

    Button* buy = CandyButton(r, "ButtonUpgradesItem" + std::to_string(spec.code), {110, 50}, kGreen, kGreenDeep, "", 19);
    buy->rectTransform()->SetAnchored({1, 0.5f}, {-10, 0}, {110, 50});
    buy->playClickSound = false;
    RectTransform* gem = MakeIcon(buy->transform(), "Diamond", Icon::kDiamond, 18);
    gem->SetAnchored({0, 0.5f}, {10, 2}, {18, 18});
    Text* cost = UiFactory::ButtonLabel(buy);
    // The cost is the button's own label. Its left inset of 30 clears the diamond, which spans 10
    // to 28.
    cost->rectTransform()->Stretch({30, 6, 4, 4});
    cost->resizeTextForBestFit = true;
    cost->resizeTextMaxSize = 19;

    auto* controller = row->gameObject()->AddComponent<UpgradesController>();
    controller->codeItem = spec.code;
    // This progressBox is the coloured fill alone, while the field of the same name on the upgrade
    // button below is the whole bar with track and gaps. Swapping them would act on the wrong
    // object.
    controller->progressBox = fill;
    controller->textCost = cost;
    controller->textNote = note;
    page_.upgradeRows.emplace_back(controller);
    auto* upgrader = buy->gameObject()->AddComponent<ButtonUpgradesItem>();
    upgrader->codeItem = spec.code;
    // The button is given the row's controller along with the same cost and note labels, so both
    // components write to the same texts; neither may assume that a label still holds what it
    // wrote last.
    upgrader->controller = controller;
    upgrader->progressBox = progress->gameObject();
    upgrader->textCost = cost;
    upgrader->textNote = note;
    upgrader->textCoin = coins;
    Ref<ButtonUpgradesItem> upgraderRef(upgrader);
    buy->AddListener([upgraderRef] {
      if (ButtonUpgradesItem* u = upgraderRef.Get()) u->ButtonClick();
    });
  }

 private:
  PageShopItems& page_;
};

}  // namespace

PageShopItems* PageShopItems::Build(Transform* parent) {
  RectTransform* root = UiFactory::CreateRect("PageShopItems", parent);
  root->Stretch();
  // The page is built switched off and Build leaves it so; showing it is up to the caller.
  root->gameObject()->SetActive(false);
  auto* page = root->gameObject()->AddComponent<PageShopItems>();
  Builder b(*page);
  Transform* r = root->transform();

  Image* sky = UiFactory::CreateImage("Background", r, SpriteFactory::VerticalGradient(kSkyTop, kSkyBottom));
  sky->rectTransform()->Stretch({-20, -20, -20, -20});

  // Top: home, the diamonds and keys, the title, the best score.
  Button* home = RoundButton(r, "ButtonGoHomeClick", 54, kBlue);
  home->rectTransform()->SetAnchored({0, 1}, {12, -10}, {54, 54});
  b.Pressed(home, &PageShopItems::ButtonGoHomeClick);
  Text* arrow = Label(home->transform(), "Arrow", "\u2190", 34, Color::white());
  arrow->rectTransform()->Stretch();
  // Has to be made before the lists, because each row takes this label from the page while it is
  // being built.
  page->textCoin = StockPill(r, "PillDiamonds", Icon::kDiamond, {0, 1}, {76, -14}, 170);
  page->textKey = StockPill(r, "PillKeys", Icon::kKey, {0, 1}, {254, -14}, 104);
  Text* title = b.LangLabel(r, "TextTitle", AllLanguages::menuShop, 46, Color::white(), TextAnchor::kMiddleCenter, FontRole::kA);
  title->rectTransform()->SetAnchored({0.5f, 1}, {0, -72}, {300, 56});
  Outline(title, kBlueDeep, 3);
  Text* bestTitle = b.LangLabel(r, "TextButHighScore", AllLanguages::menuHighScore, 14, kYellow, TextAnchor::kMiddleRight,
                                FontRole::kA);
  bestTitle->rectTransform()->SetAnchored({1, 1}, {-12, -10}, {110, 20});
  Outline(bestTitle, kBlueDeep, 1.2f);
  Text* best = Label(r, "TextHighScore", "0", 20, Color::white(), TextAnchor::kMiddleRight);
  best->rectTransform()->SetAnchored({1, 1}, {-14, -30}, {100, 28});
  Outline(best, kBlueDeep, 1.5f);
  // The page keeps the counting component, not the text it sits on, since CallStart starts the
  // count through it.
  page->textHighScore = best->gameObject()->AddComponent<CountUpNumber>();

  // The two tabs.
  Button* tabBuy = CandyButton(r, "ButtonBuyItemClick", {200, 50}, kOrange, kOrangeDeep, "", 22);
  // Two tabs of 200 centred at -104 and 104 leave a gap of 8 between them.
  tabBuy->rectTransform()->SetAnchored({0.5f, 1}, {-104, -134}, {200, 50});
  b.Pressed(tabBuy, &PageShopItems::ButtonBuyItemClick);
  page->langLabels.push_back({UiFactory::ButtonLabel(tabBuy), &AllLanguages::shopBuyItem, FontRole::kA});
  // ShowPanel recolours this image to mark the open tab, so the one set here must be the button's
  // own.
  page->tabBuyItem = tabBuy->GetComponent<Image>();
  Button* tabUp = CandyButton(r, "ButtonUpgradesClick", {200, 50}, kTabOff, kBlueDeep, "", 22);
  tabUp->rectTransform()->SetAnchored({0.5f, 1}, {104, -134}, {200, 50});
  b.Pressed(tabUp, &PageShopItems::ButtonUpgradesClick);
  page->langLabels.push_back({UiFactory::ButtonLabel(tabUp), &AllLanguages::shopUpgrades, FontRole::kA});
  page->tabUpgrades = tabUp->GetComponent<Image>();

  // The upgrades panel, with the buy panel over it.
  // Each panel holds its card and the card's shadow, so hiding one hides both.
  auto panel = [&](const char* name) {
    RectTransform* holder = UiFactory::CreateRect(name, r);
    holder->SetAnchored({0.5f, 0}, {0, 108}, {460, 548});
    // The card is returned because the contents go inside it. The holder around it is what gets
    // shown and hidden, and is reached later as the card's parent.
    return Card(holder->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {460, 548});
  };
  Image* upgrades = panel("PanelUpgrades");
  UiFactory::ScrollList upList = b.List(upgrades->transform(), "ListUpgrades", 12);
  // The order here is the order on screen; the codes need not follow it. Each line holds the
  // item's code, its title and its icon number.
  const UpgradeRowSpec upgradeRows[] = {
      {2, &AllLanguages::shopCoinMagnet, 2}, {0, &AllLanguages::shopJetpack, 3},   {1, &AllLanguages::shopSneaker, 1},
      {3, &AllLanguages::shop2xMultiplier, 4}, {7, &AllLanguages::shopDouble, 7},  {4, &AllLanguages::shopHoverbike, 5},
      {5, &AllLanguages::shopHoverboard, 0}, {6, &AllLanguages::shopJetBall, 6},
  };
  for (const UpgradeRowSpec& s : upgradeRows) b.UpgradeRow(upList.content->transform(), s, page->textCoin.Get());

  Image* buyPanel = panel("PanelBuyItem");
  Text* single = b.LangLabel(buyPanel->transform(), "TextSingleUse", AllLanguages::shopSingleUse, 20, kOrangeDeep,
                             TextAnchor::kMiddleLeft, FontRole::kA);
  single->rectTransform()->SetAnchored({0, 1}, {22, -10}, {300, 30});
  UiFactory::ScrollList buyList = b.List(buyPanel->transform(), "ListBuyItems", 44);
  const BuyRowSpec buyRows[] = {
      {shop::kHoverboard, &AllLanguages::shopHoverboard, &AllLanguages::shopDetailHoverboard},
      {shop::kMysteryBox, &AllLanguages::shopChestBox, &AllLanguages::shopDetailChestbox},
      {shop::kHeadStart, &AllLanguages::shopHeadStart, &AllLanguages::shopDetailHeadstart},
      {shop::kScoreBooster, &AllLanguages::shopScoreBooster, &AllLanguages::shopDetailScoreBooster},
      {shop::kWheelSpin, &AllLanguages::shopWheelSpin, &AllLanguages::shopDetailWheelSpin},
  };
  // The list's content is passed twice, as an object and as a rectangle, because the row's opener
  // keeps a reference to each.
  for (const BuyRowSpec& s : buyRows)
    b.BuyRow(buyList.content->transform(), s, buyList.scroll, buyList.content->gameObject(), page->textCoin.Get(),
             buyList.content);
  // The holder is stored, one step above the card; hiding only the card would leave its shadow on
  // screen.
  page->panelBuyItem = buyPanel->gameObject()->parentObject();
  page->panelUpgrades = upgrades->gameObject()->parentObject();
  // Has to come after the panels and tabs are stored: ShowPanel skips empty references, so an
  // earlier call would leave both panels showing.
  page->ShowPanel(true);

  // Bottom: play, rank.
  Button* play = CandyButton(r, "ButtonPlayClick", {220, 72}, kOrange, kOrangeDeep, "", 36);
  play->rectTransform()->SetAnchored({0.5f, 0}, {-40, 20}, {220, 72});
  b.Pressed(play, &PageShopItems::ButtonPlayClick);
  page->langLabels.push_back({UiFactory::ButtonLabel(play), &AllLanguages::menuPlay, FontRole::kA});
  Button* rank = CandyButton(r, "ButtonRankClick", {120, 60}, kPurple, kPurpleDeep, "", 22);
  rank->rectTransform()->SetAnchored({1, 0}, {-14, 26}, {120, 60});
  b.Pressed(rank, &PageShopItems::ButtonRankClick);
  page->langLabels.push_back({UiFactory::ButtonLabel(rank), &AllLanguages::shopRank, FontRole::kA});

  Image* coming = UiFactory::CreateImage("MesRankComing", r, SpriteFactory::RoundedRect(40), kPillBack);
  coming->rectTransform()->SetAnchored({0.5f, 0}, {0, 120}, {400, 56});
  coming->raycastTarget = false;
  Text* comingText = Label(coming->transform(), "TextComing", "", 24, kYellow);
  comingText->rectTransform()->Stretch({12, 12, 4, 4});
  comingText->resizeTextForBestFit = true;
  comingText->resizeTextMaxSize = 24;
  auto* rise = coming->gameObject()->AddComponent<RisingText>();
  // Ends each copy by itself after 1.8 seconds. This is why ButtonRankClick must never show the
  // template itself.
  rise->destroyWhenDone = true;
  rise->duration = 1.8f;
  rise->riseDistance = 30;
  rise->fadeFrom = 0.7f;
  // The template stays switched off, so its rise does not run; ButtonRankClick switches on each
  // copy once its text is set.
  coming->gameObject()->SetActive(false);
  page->mesRankComing = coming->gameObject();
  return page;
}
