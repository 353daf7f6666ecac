#pragma once
// The quick-buy boxes of a run: one more board (the board key with none in stock) or one more score
// booster (its run-start button in its buy state). Game time stands still while a box is open; the
// player may buy again and again, paying from the wallet and then from the run's diamonds; closing
// counts down to the run again, and then the board goes on or the item buttons are made anew.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Button;
class Image;
class Text;
class Transform;
}  // namespace mz
class PageMainGame;

class MessageBuyMore : public mz::Component {
 public:
  int codeItem = 0;  // shop::kHoverboard or shop::kScoreBooster
  int price = 0;
  mz::Ref<mz::Text> textTitle, textTotal, textCoin, textCoinPlay, textPrice, textButBuy, textButCancel;
  mz::Ref<mz::Button> buttonBuy;
  mz::Ref<mz::Image> iconItem;
  mz::Ref<mz::SceneObject> countTimeResume;  // the resume countdown

  /// Fills the box and stops game time (run when the box is shown).
  void StartShowMessage();
  void ButtonBuy();
  void ButtonCancel();

  void OnEnable() override { StartShowMessage(); }
  void Visit(mz::FieldVisitor& v) override;

 protected:
  /// What the run does once the countdown is over.
  virtual void SetFlagOnClose() = 0;

 private:
  void ShowLabels();
};

class MessageBuyHoverMore : public MessageBuyMore {
  MZ_COMPONENT(MessageBuyHoverMore)
 public:
  MessageBuyHoverMore();
  static MessageBuyHoverMore* Build(mz::Transform* parent, PageMainGame& page);

 protected:
  void SetFlagOnClose() override;
};

class MessageBuyScoreMore : public MessageBuyMore {
  MZ_COMPONENT(MessageBuyScoreMore)
 public:
  MessageBuyScoreMore();
  static MessageBuyScoreMore* Build(mz::Transform* parent, PageMainGame& page);

 protected:
  void SetFlagOnClose() override;
};
