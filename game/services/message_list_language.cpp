/*
 * Shows the supported languages as a dialog and applies the one the player picks. Build lays out
 * the hidden box with a single template row; StartShowMessage fills the list, using the template
 * for the first supported language and copies for the rest. A press goes through the row's
 * ButtonLanguage to ChangeLanguage, which saves the index, refreshes the settings box, the pause
 * box and the main page, and closes the list. Build leaves settingBox and pauseBox unset, and
 * ChangeLanguage skips whichever is missing.
 */
#include "game/services/message_list_language.h"

#include "engine/core/prefab.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/message_pause_game.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/services/message_setting.h"
#include "game/state/modules.h"

using namespace mz;

namespace {

constexpr float kRowH = 54;

/// The row copy of language `code`: "Item" plus the code, so every row has a path of its own.
std::string RowName(int index) {
  // Plain "Item" is the template's name, by which StartShowMessage finds it on each rebuild; a
  // copy with the same name could be mistaken for it.
  return index == 0 ? std::string("Item") : "Item" + AllLanguages::listLangShort[static_cast<size_t>(index)];
}

}  // namespace

// An active box whose animator no longer counts as shown is not open; without an animator, being
// active is enough.
bool MessageListLanguage::IsOpen() const {
  auto* anim = GetComponent<DialogAnimator>();
  return gameObject()->activeInHierarchy() && (!anim || anim->isShown());
}

// Rebuilds the rows from the language tables on each call, so it may run again on a filled list.
// It does not activate the box itself.
void MessageListLanguage::StartShowMessage() {
  using namespace AllLanguages;
  // 1. The title.
  runui::SetLangText(textTitle.Get(), menuLanguage);
  SceneObject* content = contentList.Get();
  if (!content) return;
  // 2. Every row but the template goes.
  SceneObject* item = content->GetChild("Item");
  // Counts down so that the indexes still to visit hold even if a child leaves the list.
  for (int c = content->childCount() - 1; c >= 0; --c)
    if (SceneObject* child = content->GetChild(c); child != item) {
      child->SetActive(false);  // out of the layout now; gone at the frame's end
      Destroy(child);
    }
  if (!item) return;
  // 3. A row per supported language, the template for the first.
  Ref<MessageListLanguage> self(this);
  bool first = true;
  for (int i = 0; i < kLanguageCount; ++i) {
    if (!listSupport[static_cast<size_t>(i)]) continue;
    // Copies are made from a template that already shows the first language, so the picture, name,
    // index and listener are all set again below.
    SceneObject* row = first ? item : Instantiate(item, &content->transform());
    if (!row) continue;
    if (!first) row->SetName(RowName(i));
    first = false;
    row->SetActive(true);
    row->transform().SetLocalPosition({0, 0, 0});
    row->transform().SetLocalRotation(Quaternion::identity());
    if (SceneObject* avatar = row->GetChild("Avatar"))
      if (auto* image = avatar->GetComponent<Image>()) {
        // The size is checked before the entry, so a language beyond the icon list, or with an
        // empty icon, gets its image switched off.
        const bool has = static_cast<size_t>(i) < listIconLang.size() && listIconLang[static_cast<size_t>(i)];
        image->sprite = has ? listIconLang[static_cast<size_t>(i)] : nullptr;
        image->SetEnabled(has);
      }
    if (SceneObject* name = row->GetChild("Name"))
      if (auto* label = name->GetComponent<mz::Text>())
        label->Set(listLanguage[static_cast<size_t>(i)], runui::FontOf(FontRole::kA, i));  // each in its own font
    if (auto* button = row->GetComponent<ButtonLanguage>()) {
      button->indexLang = i;
      button->listLanguageBox = gameObject();
    }
    // The row's press reaches its ButtonLanguage (listeners are not copied with the row).
    if (auto* press = row->GetComponent<Button>()) {
      // The template row survives rebuilds and still has its listener from the last one; without
      // this, a press would call ClickButton once per rebuild.
      press->RemoveAllListeners();
      Ref<ButtonLanguage> target(row->GetComponent<ButtonLanguage>());
      press->AddListener([target] {
        if (ButtonLanguage* b = target.Get()) b->ClickButton();
      });
    }
  }
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
  if (indexLang < 0 || indexLang >= AllLanguages::kLanguageCount) return;
  // 1. and 2. The language, saved at once.
  Modules::indexLanguage = indexLang;
  // The index is stored before the refreshes below, so that they work with the new language.
  Modules::SaveSettingValue();
  // 3. What is on screen now or sits under this list takes it in this frame.
  if (SceneObject* box = settingBox.Get())
    if (auto* setting = box->GetComponent<MessageSetting>()) setting->StartShowMessage();
  if (SceneObject* box = pauseBox.Get())
    if (auto* pause = box->GetComponent<MessagePauseGame>()) pause->UpdateLanguages();
  if (PageMainGame* page = PageMainGame::Get()) page->ChangeAllLanguage();
  // 4.
  CloseListLanguage();
}

void MessageListLanguage::CloseListLanguage() {
  if (auto* anim = GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriClose);
  else gameObject()->SetActive(false);
  // Played here for the close button, the Escape key and a picked language alike, which is why
  // Build turns off the click sound of those buttons.
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageListLanguage::Update() {
  // IsOpen is tested first, so the key is not taken while the list is hidden or closing.
  if (IsOpen() && TakeEscapeKey()) CloseListLanguage();
}

void MessageListLanguage::Visit(FieldVisitor& v) {
  v("settingBox", settingBox);
  v("pauseBox", pauseBox);
  v("contentList", contentList);
  v("textTitle", textTitle);
}

void ButtonLanguage::ClickButton() {
  SceneObject* box = listLanguageBox.Get();
  auto* list = box ? box->GetComponent<MessageListLanguage>() : nullptr;
  // A press while the list is closing (a second tap) changes nothing more.
  auto* anim = box ? box->GetComponent<DialogAnimator>() : nullptr;
  if (list && (!anim || anim->isShown())) list->ChangeLanguage(indexLang);
}

void ButtonLanguage::Visit(FieldVisitor& v) {
  v("indexLang", indexLang);
  v("listLanguageBox", listLanguageBox);
}

MessageListLanguage* MessageListLanguage::Build(Transform* parent) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("ListLanguageBox", parent);
  root->Stretch();
  auto* box = root->gameObject()->AddComponent<MessageListLanguage>();
  DimBehind(root->transform());
  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {340, 680});
  Transform* ct = card->transform();
  box->textTitle = TitleBand(ct, kBlue, kBlueDeep, 56, "TextTitle", "", 28, 2);

  UiFactory::ScrollList list = UiFactory::CreateScrollList("ScrollList", ct, {308, 600}, 4);
  // The list starts 70 below the card's top, under the 56 high title band, and ends at 670 of the
  // card's 680.
  list.scroll->rectTransform()->SetAnchored({0.5f, 1}, {0, -70}, {308, 600});
  box->contentList = list.content->gameObject();

  // The template row: the badge, the name, the press.
  Button* item = UiFactory::CreateButton("Item", list.content->transform(), {308, kRowH}, Color::Hex(0xF1F3FA), "",
                                         FontOf(FontRole::kA), 10);
  item->playClickSound = false;
  if (auto* img = item->GetComponent<Image>()) img->sprite = SpriteFactory::RoundedRect(30);
  // The row has its own left-aligned "Name" label, so the one that comes with the button is
  // removed.
  if (Text* unused = UiFactory::ButtonLabel(item)) Destroy(unused->gameObject());
  auto* size = item->gameObject()->AddComponent<LayoutElement>();
  size->preferredHeight = kRowH;
  size->minHeight = kRowH;
  Image* avatar = UiFactory::CreateImage("Avatar", item->transform(), nullptr, Color::white());
  avatar->rectTransform()->SetAnchored({0, 0.5f}, {10, 0}, {40, 40});
  // Lets a press on the badge reach the row's button.
  avatar->raycastTarget = false;
  Text* name = Label(item->transform(), "Name", "", 24, kInk, TextAnchor::kMiddleLeft);
  // The name starts at 64, clear of the avatar, which ends at 10 + 40 = 50.
  name->rectTransform()->Stretch({64, 12, 0, 0});
  name->resizeTextForBestFit = true;
  name->resizeTextMinSize = 12;
  name->resizeTextMaxSize = 24;
  // Sits on the template so that each copied row has one too; its index and box are filled in by
  // StartShowMessage.
  item->gameObject()->AddComponent<ButtonLanguage>();

  Button* close = RoundButton(ct, "ButtonClose", 48, kPink);
  close->rectTransform()->SetAnchored({1, 1}, {10, 10}, {48, 48});
  close->playClickSound = false;
  MakeIcon(close->transform(), "Cross", Icon::kClose, 40)->SetAnchored({0.5f, 0.5f}, {0, 0}, {40, 40});
  Ref<MessageListLanguage> self(box);
  close->AddListener([self] {
    if (MessageListLanguage* m = self.Get()) m->CloseListLanguage();
  });

  auto* anim = root->gameObject()->AddComponent<DialogAnimator>();
  // Lets the dialog animate even while the game's time is stopped, as the list can lie over the
  // pause box.
  anim->useUnscaledTime = true;
  root->gameObject()->SetActive(false);
  return box;
}
