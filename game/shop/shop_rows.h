#pragma once
// The rows of the shop page: an upgrade row (its price, its bar of levels and the button that buys
// the next level), a buy row (the button that buys one more and the stock note beside it), and the
// expandable row of the buy list. Each keeps references to its own labels only; the stock, levels
// and diamonds are Modules' (shop_rules.h changes them).
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"

namespace mz {
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace mz

/// An upgrade row: the price of the next level in `textCost`, the level as the fill of `progressBox`.
class UpgradesController : public mz::Component {
  MZ_COMPONENT(UpgradesController)
 public:
  int codeItem = 0;
  mz::Ref<mz::Image> progressBox;
  mz::Ref<mz::Text> textCost, textNote;
  int maxCost = 512000;
  int price = 0;  // the price of the next level, as `textCost` shows it (what a press charges)

  /// Price, label and bar from the level now.
  void LoadDataNow();
  void Start() override;
  void Visit(mz::FieldVisitor& v) override;
};

/// The buy button of an upgrade row. A note shows for a second in place of the bar when a press
/// buys nothing.
class ButtonUpgradesItem : public mz::Component {
  MZ_COMPONENT(ButtonUpgradesItem)
 public:
  int codeItem = 0;
  mz::Ref<UpgradesController> controller;
  mz::Ref<mz::SceneObject> progressBox;
  mz::Ref<mz::Text> textCost, textNote, textCoin;
  mz::Color colorError = mz::Color::Hex(0xFF3B5C);
  mz::Color originColorNote;

  void ButtonClick();
  void Start() override;
  void Visit(mz::FieldVisitor& v) override;

 private:
  void ShowMessage(const std::string& message);
  void HideMessage();
};

/// A stock note: "Total:" and the count of its code (boxes: what happens to a box once bought).
class BuyItemController : public mz::Component {
  MZ_COMPONENT(BuyItemController)
 public:
  int codeItem = 0;
  mz::Ref<mz::Text> textTotal;

  void LoadDataNow();
  void Start() override { LoadDataNow(); }
  void Visit(mz::FieldVisitor& v) override;
};

/// The buy button of a buy row (codes 2 to 6).
class ButtonBuyItem : public mz::Component {
  MZ_COMPONENT(ButtonBuyItem)
 public:
  int codeItem = 0;
  int price = 0;  // the row's price, as `textCost` shows it
  mz::Ref<BuyItemController> stockNote;
  mz::Ref<mz::Text> textCost, textNote, textCoin;
  mz::Color colorNotCoin = mz::Color::Hex(0xFF3B5C);
  mz::Color originColorNote;

  void ButtonClick();
  /// The row's normal note again, in its own colour.
  void ReturnValueTotal();
  void Start() override;
  void Visit(mz::FieldVisitor& v) override;
};

/// A row of the buy list that opens to show its details: a press opens it (closing the others) or
/// closes it; the height runs between the two at `speedRun`.
class ButtonDownItem : public mz::Component {
  MZ_COMPONENT(ButtonDownItem)
 public:
  mz::Ref<mz::SceneObject> listItems;
  float minHeightItem = 80, maxHeightItem = 160;
  bool statusOpen = false;
  mz::Ref<mz::RectTransform> objParent;  // moved up while a row low on the screen opens
  mz::Ref<mz::ScrollRect> myScrollrect;
  float pointWorld = -1;  // presses below this height (reference screen units) keep the row in view
  float elasticity = 0.1f, decelerationRate = 0.135f;  // the list's own, kept while a row moves
  mz::Ref<mz::LayoutElement> layoutElement;
  mz::Ref<mz::SceneObject> details;  // shown while the row is open or opening
  float speedRun = 250;  // units per second
  bool mesRun = false;
  int typeRun = 0;  // +1 opening, -1 closing
  bool pullUp = false;

  void ButtonClick();
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

 private:
  void StartRun(int direction);
};
