#pragma once
// The shop: a buy panel with a row per single-use item (boards, mystery boxes, head starts, score
// boosters, wheel spins) lying over an upgrades panel with a row per power-up whose time grows with
// its level. Diamonds and keys on top, the menu and play buttons below. Every label is written from
// Modules when the page opens, after each purchase and after a language change.
//
//   page.containShopItem->SetActive(true);   // opening the page starts it (CallStart)
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/font.h"
#include "game/lang/all_languages.h"

namespace mz {
class CountUpNumber;
class Image;
class Text;
class Transform;
}  // namespace mz
class BuyItemController;
class PageMainGame;
class UpgradesController;

class PageShopItems : public mz::Component {
  MZ_COMPONENT(PageShopItems)
 public:
  mz::Ref<mz::Text> textCoin, textKey;
  mz::Ref<mz::CountUpNumber> textHighScore;
  mz::Ref<mz::Image> iconSkisBuy, iconSkisUpgrade;  // the board in use, on its buy and upgrade rows
  mz::Ref<mz::SceneObject> panelBuyItem, panelUpgrades;
  mz::Ref<mz::Image> tabBuyItem, tabUpgrades;
  mz::Ref<mz::SceneObject> mesRankComing;  // the cue of the rank button (a sleeping template)

  /// The page opens: icons, language, stock, the high score counting up, the menu music.
  void CallStart();
  void ChangeAllLanguage();
  void UpdateCoins();
  void UpdateKeys();

  void ButtonBuyItemClick();
  void ButtonUpgradesClick();
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ButtonRankClick();

  void OnEnable() override { CallStart(); }
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  /// Builds the page (hidden) under `parent`, beside the main page.
  static PageShopItems* Build(mz::Transform* parent);

  // ---- what the page writes on a language change ----------------------------------------------------
  struct LangLabel {
    mz::Ref<mz::Text> label;
    const AllLanguages::LangText* text;
    mz::FontRole role;
    const AllLanguages::LangText* after = nullptr;  // a second text after one blank
  };
  std::vector<LangLabel> langLabels;
  std::vector<mz::Ref<UpgradesController>> upgradeRows;
  std::vector<mz::Ref<BuyItemController>> stockNotes;

 private:
  void ShowPanel(bool buy);
  mz::Ref<mz::SceneObject> rankComingShown_;
};
