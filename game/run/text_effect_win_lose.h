#pragma once
// The win or lose banner at the end of a run: a title line (you win / you lose) on a gradient that
// ends green for a win and red for a loss, an optional bonus line and an optional third line, which
// pops in on real time ("TextEffectWinLoseRun").
#include <string>

#include "engine/ui/rect_transform.h"

namespace mz {
class Image;
class Text;
}  // namespace mz

class TextEffectWinLose : public mz::UiBehaviour {
  MZ_COMPONENT(TextEffectWinLose)

 public:
  mz::Ref<mz::Text> textTitle, textBonus, textSpecial;
  mz::Ref<mz::Image> gradientEnd;
  float popDuration = 0.45f;

  /// Shows the banner: type 0 a win, 1 a loss; `title` and `value` make the bonus line when both
  /// are given; `special` is the third line when not empty.
  void Show(int typeMessage, const std::string& title, int value, const std::string& special);

  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  static TextEffectWinLose* Build(mz::Transform* parent);

 private:
  float time_ = 1e9f;
};
