#pragma once
// The menu's free-key and free-board boxes. Each gives its stock for a rewarded video once its wait
// is over: `secondsCooldown` seconds after the last reward (or after the first start). While the box
// is open it checks the clock every second and fills its bar; at the end of the wait its status reads
// "Click view" and the video button gives the reward.
//
//   box->ShowMessageBox();   // the menu's key (board) button, with the box shown and "TriOpen"
//   box->ButtonViewAdsClick();
//
// A clock set back behind the stored time (a daylight-saving change, a corrected clock) starts the
// wait again from now; the stock is kept.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/lang/all_languages.h"

namespace mz {
class Image;
class Text;
class Transform;
}  // namespace mz

class CooldownReward : public mz::Component {
 public:
  int secondsCooldown = 15;  // seconds between two free rewards (at least 1)
  mz::Ref<mz::Image> runProgress;
  mz::Ref<mz::Text> textNumMenu;  // the menu's stock label of this currency
  mz::Ref<mz::SceneObject> messageBox;
  bool allowClick = false;
  mz::Ref<mz::Text> textTitle, textInfo, textStatus, textButView;

  void ShowMessageBox();
  /// The box's labels in the current language (the status as the wait stands).
  void ChangeAllLanguage();
  void UpdateTime();
  void ButtonCloseClick();
  void ButtonViewAdsClick();
  /// A video watched to the end.
  void RewardPlayer();
  void CallReward(bool check);

  /// A box hidden by other means (the menu hiding its boxes) stops looking at the clock too.
  void OnDisable() override;
  void Visit(mz::FieldVisitor& v) override;

 protected:
  struct Kind {
    const char* dateKey;  // the stored time of the last reward: "GetKey", "GetSkis"
    const char* bonus;    // itemBonusViewAds: "Key", "Skis"
    int rewardNum;        // the reward kind asked of the video service
    const AllLanguages::LangText* title;
    const AllLanguages::LangText* info;
  };
  virtual const Kind& kind() const = 0;
  /// Builds the box under `parent` for `self`, which is added to its root.
  static void BuildBox(CooldownReward& self, mz::Transform* root, bool keys);
};

class CooldownKey : public CooldownReward {
  MZ_COMPONENT(CooldownKey)

 public:
  static CooldownKey* Build(mz::Transform* parent);

 protected:
  const Kind& kind() const override;
};

class CooldownSkis : public CooldownReward {
  MZ_COMPONENT(CooldownSkis)

 public:
  static CooldownSkis* Build(mz::Transform* parent);

 protected:
  const Kind& kind() const override;
};
