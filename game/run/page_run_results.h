#pragma once
// The run's own results page, the last page after a run while the results and rankings page of
// the online boards is not there: the score and the diamonds of the run and the best score, with
// a play button (the next run starts at once) and a home button.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class CountUpNumber;
class Text;
class Transform;
}  // namespace mz

class PageRunResults : public mz::Component {
  MZ_COMPONENT(PageRunResults)

 public:
  mz::Ref<mz::CountUpNumber> textScore, textCoins;
  mz::Ref<mz::Text> textBest, textTitleScore, textTitleCoins, textTitleBest, textButPlay, textButHome;

  /// Opens the page with the numbers of the run just ended.
  void CallStart();
  /// Every label of the page in the current language (run at each opening).
  void ChangeAllLanguage();
  /// Back to the menu and straight into the next run.
  void ButtonPlayClick();
  /// Back to the menu.
  void ButtonHomeClick();

  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  static PageRunResults* Build(mz::Transform* parent);

 private:
  void Leave(bool playAgain);
};
