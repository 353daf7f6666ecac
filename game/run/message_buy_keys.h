#pragma once
// The not-enough-keys box: the save-me price was more than the keys owned. Apply tries the same
// save-me again (keys may have come meanwhile); Cancel ends the run.
#include "engine/core/component.h"

namespace mz {
class Transform;
}
class PageMainGame;

class MessageBuyKeys : public mz::Component {
  MZ_COMPONENT(MessageBuyKeys)

 public:
  /// Opens the box with the price and the keys owned.
  void StartShowMessage();
  void ButtonApply();
  void ButtonCancel();

  /// Builds the box under `parent` (hidden) and gives the page its labels.
  static MessageBuyKeys* Build(mz::Transform* parent, PageMainGame& page);
};
