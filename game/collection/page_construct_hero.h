#pragma once
// The collection page: four tabs (heroes, boards, jetpacks, boats), each a list of the kind's items
// with 3D thumbnails, the viewed item on a lit pedestal, its description, its price button (buy or
// select) and its trial button. The rules live in collection_rules.h; the page shows them.
//
//   page->CallStart();                         // opens on the hero tab, viewing the selected hero
//   page->ButtonBuySkisClick(true);            // the boards tab
//   page->ButtonItemClick(Kind::skis, "013");  // a list entry
//   page->ButtonCoinClick(Kind::skis);         // buy or select what is viewed
//
// Buttons are named after what they call and the row's code: ButtonBuyHeroClick (tab),
// ButtonHeroClick002 (entry), ButtonCoinHeroClick (price), ButtonTrialHeroClick (trial).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "game/collection/collection_items.h"

namespace mz {
class Camera;
class Material;
class Image;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace mz

/// A list entry's two looks; the page calls OpenImageFront on the viewed entry, CloseImageFront on
/// the others.
class ChangeImageClick : public mz::Component {
  MZ_COMPONENT(ChangeImageClick)
 public:
  std::string codeObject;
  mz::Color colorFront = mz::Color::Hex(0xFFC933), colorNormal{1, 1, 1, 0.9f};
  mz::Ref<mz::Image> imageFront;  // the entry's frame
  void OpenImageFront();
  void CloseImageFront();
  void Visit(mz::FieldVisitor& v) override;
};

/// Objects shown grey while an item is locked, given their colours once it is owned (run once when
/// it starts, and again by the page after a purchase). `listMatColor` is set in code, not saved.
class CheckMatUnlock : public mz::Component {
  MZ_COMPONENT(CheckMatUnlock)
 public:
  enum class TypeShop { hero = 0, skis = 1 };
  std::string codeValue;
  TypeShop typeShop = TypeShop::hero;
  std::vector<mz::Ref<mz::SceneObject>> listMatGay;
  std::vector<std::shared_ptr<mz::Material>> listMatColor;
  void Start() override { Check(); }
  void Check();
  void Visit(mz::FieldVisitor& v) override;
};

class PageConstructHero : public mz::Component {
  MZ_COMPONENT(PageConstructHero)

 public:
  using Kind = collection::Kind;
  using ObjectRef = mz::Ref<mz::SceneObject>;
  using TextRef = mz::Ref<mz::Text>;
  static constexpr int kKindCount = 4;
  template <class T>
  using PerKind = std::array<T, kKindCount>;

  // ---- page state, one of each per kind (hero, skis, jetpack, boat) ---------------------------------
  PerKind<std::string> codeChoose;     // codeHeroChoose ...: the code being viewed
  PerKind<int> indexChoose{};          // its position in the list
  PerKind<bool> mesLoadList{};         // the list is being built, an entry a fixed step
  PerKind<int> runLoadList{};          // entries built so far
  PerKind<float> showError{};          // seconds left of "NOT ENOUGH" on the price button
  PerKind<std::string> valueOriginButBuy;  // the price button's text to restore after an error
  PerKind<mz::Color> colorOriginButBuy;
  PerKind<ObjectRef> panel, listContent, butTrial, butCoin, iconSale, listTab;
  PerKind<TextRef> textValue, textNote, textSale, textTab, textTrial;
  std::vector<ObjectRef> listEntries;  // the entries of the open tab's list, in list order
  Kind openKind = Kind::hero;

  // ---- what is on show ---------------------------------------------------------------------------
  ObjectRef heroChooseShow, heroChooseIdle;  // the hero copy and its idle figure
  ObjectRef itemChooseShow;                  // the board, jetpack or boat with it
  ObjectRef stage, pointShowHero, pointEffect, pedestal;
  mz::AnimationCurve curveJump;  // the float of a board's preview: height over seconds
  bool mesFakeJump = false;
  mz::Vector3 originPointJump;
  float timeRunJump = 0;
  float timeBackToRide = 0;  // seconds until the board pose goes back to riding
  float timeMusic = 0;       // seconds until the menu music comes back after an unlock
  float scaleShowHero = 1, scaleShowBike = 0.9f;
  float angleShowBike = 200;
  mz::Color colorError = mz::Color::Hex(0xE63946);
  mz::Color colorBackground = mz::Color::Hex(0x1f1650);  // the screen behind the page
  TextRef textTotalCoin, textTotalKey, textHighScore, textPlay, textRankCue;
  ObjectRef rankCue;
  float timeRankCue = 0;

  // ---- thumbnails and preview: two cameras into textures, on a layer of their own ------------------
  ObjectRef thumbStage;
  std::vector<ObjectRef> thumbModels;
  mz::Ref<mz::Camera> cameraPreview, cameraThumbs;
  std::shared_ptr<mz::RenderTexture> textureThumbs;
  mz::Ref<mz::RectTransform> rectPreview;  // where the preview's camera draws on the screen
  static constexpr int kThumbColumns = 5, kThumbRows = 4;
  static constexpr float kThumbCell = 3;

  // ---- the page --------------------------------------------------------------------------------
  void CallStart();
  void ChangeAllLanguage();
  void ButtonBuyHeroClick(bool playAudio) { OpenTab(Kind::hero, playAudio); }
  void ButtonBuySkisClick(bool playAudio) { OpenTab(Kind::skis, playAudio); }
  void ButtonBuyJetpackClick(bool playAudio) { OpenTab(Kind::jetpack, playAudio); }
  void ButtonBuyBoatClick(bool playAudio) { OpenTab(Kind::boat, playAudio); }
  void OpenTab(Kind kind, bool playAudio);
  /// A list entry: view that item.
  void ButtonItemClick(Kind kind, const std::string& code);
  /// The price button: select an owned item, buy a locked one.
  void ButtonCoinClick(Kind kind);
  /// The trial button: the viewed item is tried in the next run.
  void ButtonTrialClick(Kind kind);
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ButtonRankClick();

  /// Starts building the kind's list (an entry per fixed step).
  void LoadList(Kind kind);
  /// Shows the viewed item of the kind: model, badge, description, price label, trial button.
  void LoadChoose(Kind kind);
  /// Every entry but `code` back to its normal look.
  void ResetButtonList(Kind kind, const std::string& code);
  /// The entry of that code in the open list, or null.
  mz::SceneObject* Entry(const std::string& code) const;
  /// The list's horizontal offset as it stands.
  float ListOffset(Kind kind) const;

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void Visit(mz::FieldVisitor& v) override;

  static PageConstructHero* Build(mz::Transform* parent, mz::Scene& scene);
  /// The entry's name for a kind and code ("ButtonHeroClick002").
  static std::string EntryName(Kind kind, const std::string& code);

 private:
  static int I(Kind k) { return static_cast<int>(k); }
  void FinishList(Kind kind);
  void MakeEntry(Kind kind, int index);
  void ShowModel(Kind kind, const mz::SceneObject* model);
  void ClearShow();
  void BuildThumbs(Kind kind);
  void SetPriceLabel(Kind kind, const std::string& text, mz::Color color);
  void UpdateStock();
  void Unlocked(Kind kind, const std::string& code);
  void PlayPose(bool board, bool bike);
  void HideWorld(bool hide);
  int thumbsDirty_ = 0;  // frames the thumbnails' camera still draws
  bool worldHidden_ = false;
  mz::Ref<mz::Camera> mainCamera_;
  uint32_t mainMask_ = 0;
  mz::CameraClear mainClear_{};
  mz::Color mainBackground_;
};
