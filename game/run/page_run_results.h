#pragma once
// The run's own results page, the last page after a run while the results and rankings page of
// the online boards is not there: the score and the diamonds of the run and the best score, with
// a play button (the next run starts at once) and a home button.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Button;
class CountUpNumber;
class Text;
class Transform;
}  // namespace mz

class PageRunResults : public mz::Component {
  MZ_COMPONENT(PageRunResults)

 public:
  mz::Ref<mz::CountUpNumber> textScore, textCoins;
  mz::Ref<mz::Text> textBest, textTitleScore, textTitleCoins, textTitleBest, textButPlay, textButHome;
  /// The double-diamond button: shown when a rewarded video is ready; a watched video counts the
  /// run's diamonds twice.
  mz::Ref<mz::Button> buttonDoubleCoin;

  /// Opens the page with the numbers of the run just ended.
  void CallStart();
  /// Every label of the page in the current language (run at each opening).
  void ChangeAllLanguage();
  /// Back to the menu and straight into the next run.
  void ButtonPlayClick();
  /// Back to the menu.
  void ButtonHomeClick();
  /// The double-diamond button: asks for a rewarded video.
  void ButtonDoubleCoinClick();
  /// A video watched to the end (reward kind 4): the run's diamonds count twice.
  void RewardPlayer();
  void CallReward(bool check);
  /// The run's diamond label counts up to twice the run's diamonds; the button is spent.
  void ShowDoubleCoins();

  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  static PageRunResults* Build(mz::Transform* parent);

 private:
  void Leave(bool playAgain);
};
