// The main page: binding into Modules, the per-frame order, the player's input and the language.
#include "game/run/page_main_game.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/lang/language_task.h"
#include "game/run/message_pause_game.h"
#include "game/run/message_save_me.h"
#include "game/run/panel_show_use_item.h"
#include "game/run/run_hooks.h"
#include "game/run/run_sounds.h"
#include "game/run/run_ui.h"
#include "game/runner/enemy_controller.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

using namespace mz;

namespace {

// The page that is awake now. Awake sets it and OnDestroy clears it; the hooks look it up at each
// call instead of holding a page of their own.
PageMainGame* gPage = nullptr;

void Show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.Get()) s->SetActive(on);
}

// Sets text and font together, and skips a label the page was not given.
void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->Set(text, runui::FontOf(FontRole::kA));
}

}  // namespace

PageMainGame* PageMainGame::Get() { return gPage; }

// ---- wake-up ----------------------------------------------------------------------------------------

void PageMainGame::Awake() {
  // Set first, so anything the steps below call can already find the page through Get. The fields
  // must have been filled by now, as PublishToModules copies them.
  gPage = this;
  FillMissingRunSounds();
  PublishToModules();
  BindHooks();
  ChangeAllLanguage();
}

// Copies the page's references into the shared state that the run routines work on. It is a copy
// at one moment: a field changed later is not seen there until this runs again.
void PageMainGame::PublishToModules() {
  Modules::containMainGame = containMainGame;
  Modules::containHeroConstruct = containHeroConstruct;
  Modules::containAchievement = containAchievement;
  Modules::containShopItem = containShopItem;
  Modules::containHighScore = containHighScore;
  Modules::containOpenBox = containOpenBox;
  Modules::containWheelSpin = containWheelSpin;
  Modules::containScratchCard = containScratchCard;
  Modules::containRank = containRank;
  Modules::textCoinPlay = textCoinPlay;
  Modules::textScorePlay = textScorePlay;
  Modules::textXPointPlay = textXPointPlay;
  Modules::textHighScore = textHighScore;
  Modules::textWorldScore = textWorldScore;
  Modules::containMesItems = containMesItems;
  Modules::containButtonBuy = containButtonBuy;
  Modules::containEffectAddPoint = containEffectAddPoint;
  Modules::containMesBoom = containMesBoom;
  Modules::containFlyCam = containFlyCam;
  Modules::containTraps = containTraps;
  Modules::containSeaTraps = containSeaTraps;
  Modules::panelGameGuide = panelGameGuide;
  // The runner brings its own cracked glass; the page only names one when it has it.
  if (panelCrackGlass) Modules::panelCrackGlass = panelCrackGlass;
  Modules::panelMissions = panelMissions;
  Modules::panelChallenge = panelChallenge;
  Modules::panelHighScoreNow = panelHighScoreNow;
  Modules::panelTextEffectWinLose = panelTextEffectWinLose;
  Modules::parentResultOnline = parentResultOnline;
  Modules::panelBonus = panelBonus;
  Modules::mesSaveMeBox = mesSaveMeBox;
  Modules::mesSaveMeFullBox = mesSaveMeFullBox;
  Modules::mesNotEnoughKey = mesNotEnoughKey;
  Modules::bonusFirstBox = bonusFirstBox;
  Modules::resultOnlineBox = resultOnlineBox;
  // The resource list may bring its own pop-up; the page's is the fallback.
  if (!Modules::mesDiamondDeduction) Modules::mesDiamondDeduction = mesDiamondDeduction;
  Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
  Modules::panelShowEatItemsRight = panelShowEatItemsRight;
  Modules::panelEffectAddPoint = panelEffectAddPoint;
}

// Connects runner and track to this page. The callbacks capture nothing and go through Get, so
// without a page they do nothing instead of touching a dead one.
void PageMainGame::BindHooks() {
  // The box arrives from the runner and may be either save-me box. It is animated, counted if it
  // is the one with the video, and only then is its countdown started.
  RunnerHooks::startSaveMeCountdown = [](SceneObject* box) {
    if (!box) return;
    if (auto* anim = box->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
    // Every offer of the video box counts towards its cap for the run.
    if (box == Modules::mesSaveMeFullBox.Get()) ++Modules::runTimeShowAdsSaveMe;
    if (auto* message = box->GetComponent<MessageSaveMe>()) message->StartShowMessage();
  };
  RunnerHooks::updateScoreNow = [] {
    if (PageMainGame* page = Get()) page->UpdateScoreNow();
  };
  TerrainController::showScore = [] {
    if (PageMainGame* page = Get()) page->ShowScore();
  };
  RunnerHooks::rewardedVideoReady = [] { return RunHooks::RewardVideoReady(); };
  RunnerHooks::escapePressed = [] {
    // Behind the pages after a run the main page is hidden, and those pages take Escape.
    if (PageMainGame* page = Get(); page && page->isActiveAndEnabled()) page->HandleEscape();
  };
  RunnerHooks::useHoverboard = [] {
    if (PageMainGame* page = Get()) page->UseHoverboard();
  };
  RunnerHooks::showRideComing = [] {
    if (PageMainGame* page = Get()) page->ShowComingCue(AllLanguages::playRideComing);
  };
  SetupItemPanelHooks();
  // A click sound set by someone else is kept. This one needs no page to play, so OnDestroy leaves
  // it in place.
  if (!Button::clickSound)
    Button::clickSound = [](Button&) { Modules::PlayAudioClipFree(Modules::audioButton, false); };
}

void PageMainGame::OnDestroy() {
  // When a new page wakes before the old one is destroyed, the hooks already belong to the new
  // one. Without this check the old page would cut them off.
  if (gPage != this) return;
  gPage = nullptr;
  RunnerHooks::startSaveMeCountdown = nullptr;
  RunnerHooks::updateScoreNow = nullptr;
  TerrainController::showScore = nullptr;
  RunnerHooks::rewardedVideoReady = nullptr;
  RunnerHooks::escapePressed = nullptr;
  RunnerHooks::useHoverboard = nullptr;
  RunnerHooks::showRideComing = nullptr;
  RunnerHooks::setPanelShowItem = nullptr;
  RunnerHooks::closeItemPanel = nullptr;
  RunnerHooks::dropItemPanel = nullptr;
  RunnerHooks::itemPanelShowing = nullptr;
  RunnerHooks::itemTimeUp = nullptr;
}

// Runs each time the main page comes back, for example from the shop, and clears away menu boxes
// left open. The chaser is skipped while none has been found yet.
void PageMainGame::OnEnable() {
  DisableMessageBox();
  if (EnemyController* chaser = Chaser()) chaser->CallAniMenu(chaser->aniIdleStart, 1);
}

void PageMainGame::Start() {
  ResetGame();
  InvokeRepeating(&PageMainGame::EffectAddSkisKeys, 2, 2);
}

// ---- the characters -------------------------------------------------------------------------------

HeroController* PageMainGame::Hero() const {
  // Looked up at each call and not cached, so it follows any change of mainCharacter. It is null
  // when there is no character or when it has no HeroController; callers must check.
  SceneObject* o = Modules::mainCharacter.Get();
  return o ? o->GetComponent<HeroController>() : nullptr;
}

// Null until CreateCharacters has found a chaser or the field was filled beforehand.
EnemyController* PageMainGame::Chaser() const {
  SceneObject* o = createEnemyLeft.Get();
  return o ? o->GetComponent<EnemyController>() : nullptr;
}

namespace {

// The first listed model whose idHero matches, or null. Empty entries and objects without a
// HeroController are passed over.
HeroController* HeroModel(const std::string& code) {
  for (const Ref<SceneObject>& model : Modules::listHeroUse)
    if (SceneObject* o = model.Get())
      if (auto* hero = o->GetComponent<HeroController>(); hero && hero->idHero == code) return hero;
  return nullptr;
}

/// The hero in use by the rules of the menu: a missing code falls back to the first listed model,
/// a trial of a hero no longer listed ends. Nothing changes while no model is listed.
void ChooseHeroInUse() {
  // With an empty list each code would look unknown, and the player's choice would be overwritten
  // and the trial dropped.
  if (Modules::listHeroUse.empty()) return;
  if (!PageMainGame::CheckExistHero(Modules::codeHeroUse))
    if (SceneObject* first = Modules::listHeroUse.front().Get())
      if (auto* hero = first->GetComponent<HeroController>()) Modules::codeHeroUse = hero->idHero;
  if (!Modules::codeHeroTrying.empty() && !PageMainGame::CheckExistHero(Modules::codeHeroTrying))
    Modules::codeHeroTrying = "";
  // A hero on trial goes before the one in use: with A in use and B on trial, the speed comes from
  // B. The saved choice in codeHeroUse is not touched by a trial.
  const std::string& shown = Modules::codeHeroTrying.empty() ? Modules::codeHeroUse : Modules::codeHeroTrying;
  // When the code matches no model, the previous speed is kept.
  if (HeroController* model = HeroModel(shown)) Modules::speedPercentHero = model->speedPercent;
}

}  // namespace

bool PageMainGame::CheckExistHero(const std::string& codeHero) { return HeroModel(codeHero) != nullptr; }

// Puts runner and chaser in their menu places, ready for a run. It can be called again for every
// run, as it searches the scene only for a character it does not have yet.
void PageMainGame::CreateCharacters() {
  ChooseHeroInUse();
  // The runner and the chaser are made with the scene and kept from run to run: the camera, the
  // chaser and the runner's hooks hold on to them, so the menu puts them back in place instead.
  Scene* scene = gameObject()->scene();
  if (!Hero())
    if (HeroController* hero = scene->FindComponent<HeroController>(true)) Modules::mainCharacter = hero->gameObject();
  if (!Chaser())
    if (EnemyController* chaser = scene->FindComponent<EnemyController>(true)) createEnemyLeft = chaser->gameObject();
  HeroController* hero = Hero();
  // Without a runner there is nobody for the chaser to follow, so the chaser is left alone too.
  if (!hero) return;
  // Comes before the placing and the pose, which read aniRunSkis and listObjectHide from the hero
  // as it is dressed.
  if (RunHooks::dressRunner) RunHooks::dressRunner(*hero);
  SceneObject* o = hero->gameObject();
  o->SetActive(true);
  // A hero with a board animation stands 0.3 higher than the ground height. The same test picks
  // the pose further down, so height and pose have to change together.
  o->transform().SetPosition({0, Modules::pointHeroTerrain + (hero->aniRunSkis ? 0.3f : 0.0f), 0});
  o->transform().SetEulerAngles({0, 180, 0});
  // Parts of the hero that may have been hidden during the last run are shown again.
  for (const Ref<SceneObject>& hidden : hero->listObjectHide)
    if (SceneObject* h = hidden.Get()) h->SetActive(true);
  hero->CallAniMenu(hero->aniRunSkis ? hero->aniRunSkis : hero->aniIdleMenu, 1, true);
  if (EnemyController* chaser = Chaser()) {
    // The link is renewed each time, so the chaser follows the runner chosen above.
    chaser->myHero = hero;
    chaser->CallAniMenu(chaser->aniIdleStart, 1);
  }
}

// ---- every frame -----------------------------------------------------------------------------------

void PageMainGame::Update() {
  // While game time stands still only the dialogs act (the pause box takes Escape itself).
  if (Time::timeScale == 0) return;
  // The reward and meter steps go on while a box is open; only the intro after them is held back.
  StepWeekReward();
  StepMeterNeedle();
  // True means that a box is open, so the intro waits until it is closed.
  if (HandleEscape()) return;
  if (mesAniStart) RunIntro();
}

// Returns whether a box is open, not whether the key was used: a press that opens the pause box or
// the settings still returns false. The runner's escapePressed hook comes here too, so both
// callers follow the same rules.
bool PageMainGame::HandleEscape() {
  // A box that is open keeps the key and the rest of the page's frame for itself.
  if (!CheckNoMessageShow()) return true;
  const bool play = Modules::statusGame == StatusGame::play, menu = Modules::statusGame == StatusGame::menu;
  // The status is tested first, so in any other state the press is not taken and remains for
  // whoever asks next in this frame.
  if ((play || menu) && TakeEscape()) {
    if (play) ButtonPauseGameClick();
    else ButtonSettingClick();
  }
  return false;
}

// Gives one press to one taker. If the page takes it in frame 500, a second call in frame 500 gets
// false, and frame 501 starts afresh. Without this, a press that opens a box could close it in the
// same frame.
bool PageMainGame::TakeEscape() {
  if (!Input::GetKeyDown(KeyCode::Escape) || escapeFrame_ == Time::frameCount) return false;
  escapeFrame_ = Time::frameCount;
  return true;
}

// For the other pages: it shares the one-taker rule of the main page, even while that page is
// hidden. With no page at all the bare key is read, and the rule does not apply.
bool TakeEscapeKey() {
  PageMainGame* page = PageMainGame::Get();
  return page ? page->TakeEscape() : Input::GetKeyDown(KeyCode::Escape);
}

void PageMainGame::OnAnimationEvent(const AnimationEvent& e) {
  // The start animation decides when the run begins, by an event that carries this name; other
  // events are ignored.
  if (e.functionName == "StartMainGame") StartMainGame();
}

// ---- boxes ------------------------------------------------------------------------------------------

bool PageMainGame::CheckNoMessageShow() const {
  // Boxes that hold back Escape and the intro. A new box has to be added here, or the page will go
  // on acting behind it. The resume countdown is in the list, so the game cannot be paused again
  // while it counts.
  const ObjectRef* boxes[] = {&mesSetting,    &mesPauseGame,    &mesSaveMeBox,  &mesSaveMeFullBox, &mesNotEnoughKey,
                              &getSkisBox,    &getKeysBox,      &missionsBox,   &challengeBox,     &listLanguageBox,
                              &mesCountTime,  &rateBox,         &shareFBBox,    &inviteFBBox,      &bonusFirstBox,
                              &resultOnlineBox, &listTaskBox,   &mesBuyHoverMore, &mesBuyScoreMore};
  // activeSelf looks at the box's own switch, so a box left on counts as open even when a parent
  // hides it.
  for (const ObjectRef* box : boxes)
    if (SceneObject* o = box->Get(); o && o->activeSelf()) return false;
  return true;
}

// Closes the menu boxes only. The pause, countdown, save-me, not-enough-keys, first bonus, record
// and quick-buy boxes are part of a run's flow and are left as they are.
void PageMainGame::DisableMessageBox() {
  const ObjectRef* boxes[] = {&mesSetting,  &getSkisBox, &getKeysBox, &missionsBox, &challengeBox,
                              &listLanguageBox, &rateBox, &shareFBBox, &inviteFBBox, &listTaskBox};
  for (const ObjectRef* box : boxes)
    if (SceneObject* o = box->Get()) o->SetActive(false);
}

void PageMainGame::ButtonSettingClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SceneObject* box = mesSetting.Get();
  if (!box) return;
  // The box is switched on before the hook fills it and the opening animation is triggered.
  box->SetActive(true);
  if (RunHooks::startSetting) RunHooks::startSetting(box);
  if (auto* anim = box->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
}

void PageMainGame::ButtonShopClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SceneObject* shop = containShopItem.Get();
  // Checked before the main page is hidden, so a missing shop does not leave an empty screen.
  if (!shop) return;
  Show(containMainGame, false);
  shop->SetActive(true);  // the shop starts itself as it opens
}

// ---- the run-start item buttons ---------------------------------------------------------------------

void PageMainGame::CreateButtonItemBuys() {
  if (RunHooks::createButtonItemBuys) RunHooks::createButtonItemBuys();
}

// Clears the holder before the buttons are made again, so none appears twice. Going from the last
// child down keeps the remaining indices right even if a destroyed child leaves the holder at
// once.
void PageMainGame::ReCreateButtonItemBuys() {
  if (SceneObject* holder = containButtonBuy.Get())
    for (int i = holder->childCount() - 1; i >= 0; --i) Destroy(holder->GetChild(i));
  CreateButtonItemBuys();
}

// ---- the hoverboard ---------------------------------------------------------------------------------

void PageMainGame::UseHoverboard() {
  // A board is for a running world.
  if (Modules::statusGame != StatusGame::play || Time::timeScale == 0) return;
  // This is the hook that puts the runner on a board, not the flag Modules::useSkis, which says
  // that one is in use.
  if (!RunnerHooks::useSkis) {
    // There are no boards to ride yet: the key says so instead of doing nothing.
    ShowBoardsComing();
    return;
  }
  // One board in stock is enough, and a board already in use passes even with a stock of 0. Stock
  // is not taken here; that is left to the hook.
  if (Modules::totalSkis >= 1 || Modules::useSkis) {
    if (HeroController* hero = Hero()) RunnerHooks::useSkis(*hero);
    return;
  }
  // None in stock: the quick-buy box (it fills itself and stops game time as it is shown).
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (SceneObject* box = mesBuyHoverMore.Get()) {
    box->SetActive(true);
    if (auto* anim = box->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  }
}

void PageMainGame::ShowBoardsComing() { ShowComingCue(AllLanguages::playBoardsComing); }

// Shows a short notice as a copy of a template, so the template stays unchanged for the next time.
// It serves both the boards and the ride, each with its own text.
void PageMainGame::ShowComingCue(const AllLanguages::LangText& text) {
  SceneObject* original = mesBoardsComing.Get();
  // The copy goes beside the template, so a template without a parent gives it no place.
  if (!original || !original->transform().parent()) return;
  // One cue at a time: a second press starts it again.
  if (SceneObject* shown = boardsComingShown_.Get()) Destroy(shown);
  SceneObject* cue = Instantiate(original, original->transform().parent());
  if (!cue) return;
  if (SceneObject* label = cue->GetChild("TextComing"))
    runui::SetLangText(label->GetComponent<Text>(), text);
  cue->SetActive(true);
  // Remembered so that the next cue can replace this one. Once the copy is gone the reference
  // comes back empty, and nothing is destroyed twice.
  boardsComingShown_ = cue;
}

// ---- labels -----------------------------------------------------------------------------------------

void PageMainGame::UpdateKeys() {
  // The labels do not follow the totals by themselves: whoever changes keys, boards, coins or the
  // best score has to call this afterwards.
  SetText(textTotalKeys, std::to_string(Modules::totalKey));
  SetText(textTotalSkis, std::to_string(Modules::totalSkis));
  SetText(textTotalCoin, std::to_string(Modules::totalCoin));
  SetText(textBestScore, std::to_string(Modules::RoundToInt(Modules::totalScore)));
}

void PageMainGame::UpdateNeedKeys(int total) {
  SetText(textTotalKeySave, std::to_string(Modules::totalKey));
  std::string need = AllLanguages::Text(AllLanguages::playKeyNeed, Modules::indexLanguage);
  // The translation marks the place of the number with a question mark. For a total of 4, "? keys"
  // becomes "4 keys". Only the first mark is replaced, and a text without one is shown as it is.
  if (size_t q = need.find('?'); q != std::string::npos) need.replace(q, 1, std::to_string(total));
  SetText(textNeedKeys, need);
}

// Relabels the page in the current language; it runs at wake-up and must run again after each
// change of language. Labels that hold numbers are not touched.
void PageMainGame::ChangeAllLanguage() {
  using namespace AllLanguages;
  using runui::SetLangText;
  SetLangText(textTapToPlay, menuTapToPlay);
  SetLangText(textButPlay, menuPlay);
  SetLangText(textButHighScore, menuHighScore);
  SetLangText(textButTask, LanguageTask::taskTitle);
  SetLangText(textButShop, menuShop);
  SetLangText(textButApply, menuApply);
  SetLangText(textButCancel, menuCancel);
  SetLangText(textTitleNoKeys, playNoKeys);
  SetLangText(textTitleBonusFirst, playBonusTitle);
  // The long text of the bonus box is set in the second font role, unlike the titles and buttons
  // around it.
  SetLangText(textContentBonusFirst, playBonusContent, FontRole::kB);
  SetLangText(textButtonBonusFirst, playBonusButton);
  // Only the font is set, as the words depend on the step of the guide and ResetGame writes the
  // first of them. The type is spelled mz::Text because AllLanguages, opened above, has a function
  // called Text.
  if (SceneObject* guide = panelGameGuide.Get())
    if (SceneObject* t = guide->GetChild("TextGuide"))
      if (auto* label = t->GetComponent<mz::Text>()) label->font = runui::FontOf(FontRole::kA);
  // The pause box keeps its own labels and is relabelled through its own routine, even while it is
  // closed.
  if (SceneObject* box = mesPauseGame.Get())
    if (auto* pause = box->GetComponent<MessagePauseGame>()) pause->UpdateLanguages();
  // Buttons other pages put on the menu bring their own relabel routine on the menu layer.
  runui::Relabel(containUIMenu.Get());
}

// Passes each field under its own name; a new reference on the page belongs in this list too.
// escapeFrame_ and boardsComingShown_ stay out, as they only hold the state of the moment.
void PageMainGame::Visit(FieldVisitor& v) {
  v("containMainGame", containMainGame);
  v("containHeroConstruct", containHeroConstruct);
  v("containAchievement", containAchievement);
  v("containShopItem", containShopItem);
  v("containHighScore", containHighScore);
  v("containOpenBox", containOpenBox);
  v("containWheelSpin", containWheelSpin);
  v("containScratchCard", containScratchCard);
  v("containRank", containRank);
  v("containUIMenu", containUIMenu);
  v("containUIPlay", containUIPlay);
  v("pageAnimator", pageAnimator);
  v("textTotalSkis", textTotalSkis);
  v("textTotalKeys", textTotalKeys);
  v("textTotalCoin", textTotalCoin);
  v("textCoinPlay", textCoinPlay);
  v("textScorePlay", textScorePlay);
  v("textXPointPlay", textXPointPlay);
  v("textHighScore", textHighScore);
  v("textWorldScore", textWorldScore);
  v("textBestScore", textBestScore);
  v("textTapToPlay", textTapToPlay);
  v("textButPlay", textButPlay);
  v("textButHighScore", textButHighScore);
  v("textButTask", textButTask);
  v("textButShop", textButShop);
  v("textTitleBonusFirst", textTitleBonusFirst);
  v("textContentBonusFirst", textContentBonusFirst);
  v("textButtonBonusFirst", textButtonBonusFirst);
  v("textNeedKeys", textNeedKeys);
  v("textTotalKeySave", textTotalKeySave);
  v("textTitleNoKeys", textTitleNoKeys);
  v("textButApply", textButApply);
  v("textButCancel", textButCancel);
  v("containMesItems", containMesItems);
  v("containButtonBuy", containButtonBuy);
  v("containEffectAddPoint", containEffectAddPoint);
  v("containMesBoom", containMesBoom);
  v("containFlyCam", containFlyCam);
  v("containTraps", containTraps);
  v("containSeaTraps", containSeaTraps);
  v("panelGameGuide", panelGameGuide);
  v("panelCrackGlass", panelCrackGlass);
  v("panelMissions", panelMissions);
  v("panelChallenge", panelChallenge);
  v("panelHighScoreNow", panelHighScoreNow);
  v("panelTextEffectWinLose", panelTextEffectWinLose);
  v("parentResultOnline", parentResultOnline);
  v("mesPlayDogeMode", mesPlayDogeMode);
  v("panelBonus", panelBonus);
  v("panelShowEatItemsLeft", panelShowEatItemsLeft);
  v("panelShowEatItemsRight", panelShowEatItemsRight);
  v("panelEffectAddPoint", panelEffectAddPoint);
  v("mesDiamondDeduction", mesDiamondDeduction);
  v("mesBoardsComing", mesBoardsComing);
  v("mesPauseGame", mesPauseGame);
  v("mesCountTime", mesCountTime);
  v("mesSaveMeBox", mesSaveMeBox);
  v("mesSaveMeFullBox", mesSaveMeFullBox);
  v("mesNotEnoughKey", mesNotEnoughKey);
  v("mesSetting", mesSetting);
  v("getSkisBox", getSkisBox);
  v("getKeysBox", getKeysBox);
  v("missionsBox", missionsBox);
  v("challengeBox", challengeBox);
  v("listLanguageBox", listLanguageBox);
  v("rateBox", rateBox);
  v("shareFBBox", shareFBBox);
  v("inviteFBBox", inviteFBBox);
  v("bonusFirstBox", bonusFirstBox);
  v("resultOnlineBox", resultOnlineBox);
  v("listTaskBox", listTaskBox);
  v("mesBuyHoverMore", mesBuyHoverMore);
  v("mesBuyScoreMore", mesBuyScoreMore);
  v("backgroundMeter", backgroundMeter);
  v("frameScorebooster", frameScorebooster);
  v("angleArrowMeter", angleArrowMeter);
  v("textSkis", textSkis);
  v("textKey", textKey);
  v("parentSkis", parentSkis);
  v("parentKey", parentKey);
  v("oldValueSkis", oldValueSkis);
  v("oldValueKeys", oldValueKeys);
  v("mesWeekReward", mesWeekReward);
  // Starts empty or preset; CreateCharacters fills it from the scene when it holds no chaser.
  v("createEnemyLeft", createEnemyLeft);
  v("carPolice", carPolice);
  v("pointShowHero", pointShowHero);
  // While this is true, Update calls RunIntro on each frame that has running game time and no open
  // box.
  v("mesAniStart", mesAniStart);
  v("timeAniStart", timeAniStart);
  v("runTimeAniStart", runTimeAniStart);
  v("pointHeroTarget", pointHeroTarget);
  v("pointEnemyLeftTarget", pointEnemyLeftTarget);
}
