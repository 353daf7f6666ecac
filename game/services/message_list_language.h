#pragma once
// The language list, opened from the settings: one row per supported language, each name written
// in its own font A beside its badge. A row's press applies its language at once: saved, and the
// settings, the pause box and the main page relabelled in the same frame (the other pages relabel
// themselves when they open); then the list closes. Escape closes it too.
//
//   list->StartShowMessage();      // the rows: the template "Item" first, then a copy per language
//   list->ChangeLanguage(6);       // what the Arabic row's press does
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Text;
class Transform;
}  // namespace mz

class MessageListLanguage : public mz::Component {
  MZ_COMPONENT(MessageListLanguage)

 public:
  mz::Ref<mz::SceneObject> settingBox;   // the settings dialog
  mz::Ref<mz::SceneObject> pauseBox;     // the pause dialog
  mz::Ref<mz::SceneObject> contentList;  // the rows' parent; holds the template row "Item"
  mz::Ref<mz::Text> textTitle;

  /// Builds the rows (called when the settings' language row is pressed).
  void StartShowMessage();
  /// Applies a language: saves it and relabels the settings, the pause box and the main page.
  void ChangeLanguage(int indexLang);
  void CloseListLanguage();

  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  /// The list under `parent`, built hidden, with its template row.
  static MessageListLanguage* Build(mz::Transform* parent);

 private:
  bool IsOpen() const;
};

/// A row of the language list.
class ButtonLanguage : public mz::Component {
  MZ_COMPONENT(ButtonLanguage)

 public:
  int indexLang = 0;                         // the row's language
  mz::Ref<mz::SceneObject> listLanguageBox;  // the list to tell

  /// The row's press: the list applies the row's language.
  void ClickButton();
  void Visit(mz::FieldVisitor& v) override;
};
