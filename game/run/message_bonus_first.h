#pragma once
// The first-run bonus box: shown once per profile, the first time a save-me offer is let go.
#include "engine/core/component.h"

namespace mz {
class Transform;
}
class PageMainGame;

class MessageBonusFirst : public mz::Component {
  MZ_COMPONENT(MessageBonusFirst)

 public:
  /// The box's button: on to game over, or to the record box when a record was beaten.
  void ButtonCloseBox();

  /// Builds the box under `parent` (hidden) and gives the page its labels.
  static MessageBonusFirst* Build(mz::Transform* parent, PageMainGame& page);
};
