#pragma once
// The run-start item buttons: a head start and a score booster from the stock, offered at the start
// of every run in the right-hand holder of the in-run layer (`containButtonBuy`).
//
//   ItemBuyButtons::CreateButtonItemBuys();   // when a run begins (and anew after a quick-buy)
//
// A head start flies the hoverbike from where the runner stands, never inside a tunnel; a score
// booster raises the run's multiplier, at most `maxUseScorebooster` of them a run. With none left
// the booster's button turns into a buy button that opens the quick-buy box, and closes 10 seconds
// later unless one was bought. Each button closes by itself when it has not been pressed for
// `timeAutoHide` seconds of the run; the head start stays while the first-run guide still has to
// teach it. While it cannot fly (in a tunnel, before the guide's step, with the hoverbike already
// up) the head start shows a padlock ("IconLock") and a press spends nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/state/modules_types.h"

namespace mz {
class Image;
class Text;
class Transform;
}  // namespace mz

class ButtonItemBuy : public mz::Component {
  MZ_COMPONENT(ButtonItemBuy)
 public:
  std::string codeItem;  // "headStart" or "scoreBooster"
  mz::Ref<mz::Text> textNumber;
  mz::Ref<mz::Image> icon;
  mz::Ref<mz::SceneObject> iconLock;  // shown over a head start that cannot fly just now
  float timeAutoHide = 10;       // seconds of the run without a press before the button closes
  float timeCloseAfterBuy = 10;  // seconds the booster's buy state stays before the button closes
  bool buyState = false;         // the count shows "BUY": pressing opens the quick-buy box

  void ClickButton();
  /// Closes the button after `timeAutoHide` seconds unless it is pressed meanwhile.
  void AutoHide();
  /// Shows `total` right-aligned, or "BUY" centred with none.
  void ShowNumber(int total);
  /// "TriClose": the button leaves.
  void CloseButton();

  /// A head start can fly from here: open sky, the guide at its step (or over), no hoverbike up.
  static bool HeadStartUsable();

  void Start() override;
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  /// A new button under `parent` (shown, not yet opened).
  static ButtonItemBuy* Build(mz::Transform* parent);

 private:
  void UseHeadStart();
  void UseScoreBooster();
  void CloseIfStillEmpty();
  void TimedClose();
};

namespace ItemBuyButtons {

/// The head start (when one is in stock) and the score booster buttons; the hoverbike waits for
/// open sky.
void CreateButtonItemBuys();
/// One button made in the holder at (pointX, pointY).
ButtonItemBuy* CallButtonItemBuy(float pointX, float pointY, const Modules::SpriteRef& iconButton, int totalTime,
                                 const std::string& codeItem);

}  // namespace ItemBuyButtons
