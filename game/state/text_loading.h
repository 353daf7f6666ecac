#pragma once
// An animated "Loading" caption: the localized word followed by 0 to 3 dots, one more each second.
#include <string>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

class TextLoading : public mz::Component {
  MZ_COMPONENT(TextLoading)
 public:
  Modules::TextRef textLoading;
  std::string originText = "Loading";
  int numDots = 0;

  void Visit(mz::FieldVisitor& v) override;
  /// (Re)starts the animation in the current language.
  void CallStart();
  void UpdateText();
};
