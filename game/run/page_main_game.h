#pragma once
// The main page: the menu and the frame of every run. It binds its interface into Modules when the
// scene starts, resets to the menu, starts a run from the play button (the page's "TriPlay"
// transition, then the intro walk), opens the pause dialog and the settings with Escape (the
// runner's SwipeControl turns touches and keys into commands and hands Escape on), and refreshes
// its labels and their language.
//
//   page->ClickPlayGame(true);   // the play button: "TriPlay", then StartMainGame at its end
//   page->ResetGame();           // back to the menu (pause-home, the pages after a run)
//
// The files: page_main_game.cpp (binding, per-frame order, Escape, language),
// page_main_game_run.cpp (page reset, the start of a run, the intro, pause, best scores).
#include <string>
#include <vector>

#include "engine/anim/animation_event.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/lang/all_languages.h"

namespace mz {
class Animator;
class Text;
}  // namespace mz
class HeroController;
class EnemyController;

class PageMainGame : public mz::Component, public mz::AnimationEventReceiver {
  MZ_COMPONENT(PageMainGame)

 public:
  using ObjectRef = mz::Ref<mz::SceneObject>;
  using TextRef = mz::Ref<mz::Text>;

  // ---- pages and layers ---------------------------------------------------------------------------
  ObjectRef containMainGame, containHeroConstruct, containAchievement, containShopItem, containHighScore;
  ObjectRef containOpenBox, containWheelSpin, containScratchCard, containRank;
  ObjectRef containUIMenu, containUIPlay;  // menu layer, in-run layer
  mz::Ref<mz::Animator> pageAnimator;      // "TriPlay" starts a run, "TriReset" back to the menu

  // ---- labels ---------------------------------------------------------------------------------------
  TextRef textTotalSkis, textTotalKeys, textTotalCoin;  // menu stock
  TextRef textCoinPlay, textScorePlay, textXPointPlay, textHighScore, textWorldScore;
  TextRef textBestScore;  // the menu's best score
  TextRef textButShop;
  TextRef textTapToPlay, textButPlay, textButHighScore, textTitleBonusFirst, textContentBonusFirst,
      textButtonBonusFirst;
  TextRef textNeedKeys, textTotalKeySave, textTitleNoKeys, textButApply, textButCancel;
  TextRef textButTask;  // the task list's button, labelled with the list's own title

  // ---- holders, panels and templates ----------------------------------------------------------------
  ObjectRef containMesItems, containButtonBuy, containEffectAddPoint, containMesBoom;
  ObjectRef containFlyCam, containTraps, containSeaTraps;
  ObjectRef panelGameGuide, panelCrackGlass, panelMissions, panelChallenge, panelHighScoreNow;
  ObjectRef panelTextEffectWinLose, parentResultOnline, mesPlayDogeMode, panelBonus;
  ObjectRef mesDiamondDeduction;
  // Sleeping templates: an item timer panel for each column, the "+N" pop-up of the multiplier.
  ObjectRef panelShowEatItemsLeft, panelShowEatItemsRight, panelEffectAddPoint;
  ObjectRef mesBoardsComing;  // the "boards are coming" cue (a sleeping template copied when shown)

  // ---- dialog boxes ---------------------------------------------------------------------------------
  ObjectRef mesPauseGame, mesCountTime, mesSaveMeBox, mesSaveMeFullBox, mesNotEnoughKey, mesSetting;
  ObjectRef getSkisBox, getKeysBox, missionsBox, challengeBox, listLanguageBox, rateBox, shareFBBox;
  ObjectRef inviteFBBox, bonusFirstBox, resultOnlineBox, listTaskBox, mesBuyHoverMore, mesBuyScoreMore;

  // ---- score booster meter, stock pop-ups, weekly prize ---------------------------------------------
  // The meter: child 0 holds the 7 segments, child 1 the 7 lights, child 2 is the needle.
  ObjectRef backgroundMeter, frameScorebooster;
  float angleArrowMeter = 0;  // where the needle turns to, degrees
  TextRef textSkis, textKey;   // the menu's stock labels that the pop-ups refresh
  ObjectRef parentSkis, parentKey;  // where their "+N" pop-ups appear
  int oldValueSkis = 0, oldValueKeys = 0;  // the stocks last shown
  ObjectRef mesWeekReward;  // the weekly prize banner: child 1 rank, child 2 title, child 3 detail

  // ---- menu scene -----------------------------------------------------------------------------------
  ObjectRef createEnemyLeft;  // the chaser
  ObjectRef carPolice;
  mz::Vector3 pointShowHero{0, 0, -3};  // where the intro walk of the runner starts

  // ---- intro ----------------------------------------------------------------------------------------
  bool mesAniStart = false;
  float timeAniStart = 1;
  float runTimeAniStart = 0;
  mz::Vector3 pointHeroTarget, pointEnemyLeftTarget;

  // ---- lifecycle ------------------------------------------------------------------------------------
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnAnimationEvent(const mz::AnimationEvent& e) override;
  void Visit(mz::FieldVisitor& v) override;

  /// The page of the scene, or null.
  static PageMainGame* Get();

  // ---- the run ------------------------------------------------------------------------------------
  /// The page reset: the menu layer, the run reset, the track and the camera back to the menu.
  void ResetGame();
  /// Starts a run at once when another page asked for it (autoTapPlay).
  void CheckTapNow();
  /// The menu's play button.
  void ClickPlayGame(bool playAudio);
  void ClickPlayGameDogecoin(bool playAudio);
  /// The end of the play transition: the intro of the run begins.
  void StartMainGame();
  void SetupCharacterStart();
  void SetupCharacterPlay();
  void HideCarPolice();
  /// Pause: the pause box opens and game time stops.
  void ButtonPauseGameClick();
  /// True while none of the page's dialog boxes is shown.
  bool CheckNoMessageShow() const;
  /// Hides the menu's own boxes (settings, free rewards, missions, lists, rating, sharing).
  void DisableMessageBox();
  /// Raises the best score of this program start and posts it.
  void UpdateScoreNow();
  /// The in-run score label: the run's score as it stands.
  void ShowScore();
  /// The stock labels of the menu.
  void UpdateKeys();
  /// The not-enough-keys box's labels: keys owned and the price.
  void UpdateNeedKeys(int total);
  void ChangeAllLanguage();
  /// The settings dialog.
  void ButtonSettingClick();
  /// The hoverboard key and the double tap during a run: a board from the stock, else the quick-buy
  /// dialog; before there are boards to ride, a short cue that they are coming.
  void UseHoverboard();
  /// The menu's shop button: the shop page opens in place of the main page.
  void ButtonShopClick();
  /// The run-start item buttons (head start, score booster); ReCreate... removes the old ones first.
  void CreateButtonItemBuys();
  void ReCreateButtonItemBuys();
  /// Makes sure a runner and a chaser exist (the menu's characters), and settles which hero is in
  /// use: the equipped one when its model is listed, else the first listed; a trial whose model is
  /// not listed is dropped.
  void CreateCharacters();
  /// Some hero model of listHeroUse has this code.
  static bool CheckExistHero(const std::string& codeHero);
  /// True once per frame for an Escape press: the page and its dialogs share the key, and the first
  /// to ask takes it (a pause opened by Escape is not resumed by the same press).
  bool TakeEscape();

  // ---- score, boosters and the stock ----------------------------------------------------------------
  /// A score booster was used: the meter shows how many, the needle turns, the speed floor rises;
  /// the meter hides 5 seconds after the last booster.
  void RunEffectScoreBooster();
  void HideBackgroundMeter();
  /// The in-run booster button with none in stock: the quick-buy box opens and game time stops.
  void BuyScoreBooster();
  /// Every 2 seconds on the menu: a "+N" pop-up over a stock that changed, its label a moment later.
  void EffectAddSkisKeys();
  void UpdateNewTotalSkis();
  void UpdateNewTotalKey();
  /// The menu's key (true) or board button: the free-reward box opens.
  void ShowFreeBox(bool keys);
  /// The main page's video key: a key for a watched video.
  void ButtonViewAdsClick();
  void RewardPlayer();
  void CallReward(bool check);
  void HideMesWeekReward();

  // ---- what the run talks to ----------------------------------------------------------------------
  HeroController* Hero() const;
  EnemyController* Chaser() const;

 private:
  void PublishToModules();
  void BindHooks();
  bool HandleEscape();
  void RunIntro();
  void EndIntro();
  void StartGuide();
  void ShowBoardsComing();
  /// The rising cue over the track with `text` (one at a time: a new one replaces the last).
  void ShowComingCue(const AllLanguages::LangText& text);
  void ResetMeter();
  void StepMeterNeedle();
  void StepWeekReward();
  int64_t escapeFrame_ = -1;  // the frame whose Escape was taken
  ObjectRef boardsComingShown_;  // the cue on screen now
};

/// The main page's TakeEscape while there is a main page; without one, a plain Escape press.
bool TakeEscapeKey();

/// The score label's text: the score rounded to the nearest integer, at least 8 digits.
std::string FormatScoreLabel(float score);
