#pragma once
// The record box: a record was beaten in this run (own best, every friend, the country, the world
// this week). Okay banks the run and goes back to the menu; the close cross goes on to game over.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Text;
class Transform;
}  // namespace mz

class MessageResultOnline : public mz::Component {
  MZ_COMPONENT(MessageResultOnline)

 public:
  mz::Ref<mz::Text> textButOkay;

  void UpdateLanguages();
  /// Shows the box, localized.
  void ShowMessageBox();
  /// Saves the resume point, the best score and the run's coins, and returns to the menu.
  void ButtonOkayClick();
  /// Drops the record and ends the run the usual way.
  void ButtonCloseBox();

  void Visit(mz::FieldVisitor& v) override { v("textButOkay", textButOkay); }

  static MessageResultOnline* Build(mz::Transform* parent);
};
