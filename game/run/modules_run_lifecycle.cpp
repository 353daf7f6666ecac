// The run lifecycle routines of Modules: the run reset, rebirth, and the end of a run with its
// messages and the chain of pages that follows.
#include <algorithm>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/objects/barrier_controller.h"
#include "game/objects/barrier_information.h"
#include "game/objects/destroy_after_time.h"
#include "game/objects/item_information.h"
#include "game/run/message_result_online.h"
#include "game/run/page_high_score.h"
#include "game/run/page_main_game.h"
#include "game/run/page_run_results.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ledger.h"
#include "game/run/run_routines.h"
#include "game/run/run_ui.h"
#include "game/run/text_effect_win_lose.h"
#include "game/runner/enemy_controller.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"
#include "game/state/run_lifecycle.h"
#include "game/state/task_data.h"
#include "game/track/terrain_controller.h"

using namespace mz;

namespace {

// A reference that is empty, or whose object is gone, is skipped, so the routines below can switch
// optional panels without a check of their own.
void Show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.Get()) s->SetActive(on);
}

void DestroyChildren(SceneObject* holder) {
  if (!holder) return;
  for (int i = 0; i < holder->childCount(); ++i) Destroy(holder->GetChild(i));
}

// Shared by ResetGame and RebornGame, so a new run and a revived one both begin with no item in
// use. It clears the shared flags only; the runner's own item state is undone by
// HeroController::ResetItemUse.
void ClearItemFlags() {
  using namespace Modules;
  useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = false;
  useCable = useJetBall = useBonus = useTemple = useDouble = useBoat = false;
}

// The effect is moved before it is switched on, so it never shows at the place of its last use.
// The particles are started by hand, as the same object serves every rebirth.
void PlayEffect(const Ref<SceneObject>& effect, Vector3 at) {
  SceneObject* o = effect.Get();
  if (!o) return;
  o->transform().SetPosition(at);
  o->SetActive(true);
  if (auto* particles = o->GetComponent<ParticleSystem>()) particles->Play();
}

// Kinds that RebornNow must leave on the track. Everything else falls to the default and is
// cleared, so a new kind of gate has to be added here to survive a revive.
bool KeptByRevive(TypeItems kind) {
  switch (kind) {
    case TypeItems::nextGate:
    case TypeItems::startTunner:
    case TypeItems::endTunner:
    case TypeItems::startBridge:
    case TypeItems::endBridge:
      return true;
    default:
      return false;
  }
}

// Codes 2, 3 and 4 pick the friend, country and world texts; any other value, 1 included, reads as
// the player's own record.
const AllLanguages::LangText& RecordText(int winRunning) {
  switch (winRunning) {
    case 2: return AllLanguages::playRecordFriend;
    case 3: return AllLanguages::playRecordCountry;
    case 4: return AllLanguages::playRecordWorld;
    default: return AllLanguages::playRecordOwn;
  }
}

}  // namespace

namespace Modules {

// ---- the run reset ------------------------------------------------------------------------------

void ResetGame() {
  RunLedger::NewRun();
  TerrainController::ResetRunSpeed();
  // With the status at menu, Escape on the main page opens the settings instead of the pause box,
  // and the hoverboard button does nothing.
  RunLifecycle::ChangeStatus(StatusGame::menu, "the page reset");
  startBonusRoad = false;
  speedBoatUp = speedSneakerJump = speedBuleArrow = 0;

  timePlayer = 0;
  coinPlayer = 0;
  scorePlayer = 0;
  xPointPlayer = 1;
  xPointSecretBox = 0;
  countScoreUse = 1;
  xDiamondSecretBox = 1;
  useHoverSecretBox = 0;

  ClearItemFlags();
  allowUseHoverbike = true;
  distanceEnemy = 1;
  // Puts the save-me price back to its start: 1 << 0, one key.
  timeSaveMe = 0;
  // Mystery boxes stay until the box page opens them: bought ones are saved and paid for.
  pitchCoin = 0.95f;
  oldTime = 0;
  // Clearing showScorePlay arms HandleGameOver again. While it is true that routine returns at
  // once, and the coins of the next run would not be banked there.
  showScorePlay = runGameOverEffect = getPointFirst = effectBonusCard = false;

  ResetMissions();
  ResetChallenge();
  Show(panelCrackGlass, false);
  for (const ObjectRef* panel : {&panelHighScoreNow, &panelBonus, &panelBGEffectBonus, &panelTextEffectBonus,
                                 &panelTextEffectWinLose, &parentResultOnline})
    Show(*panel, false);

  // The guide is rewound only while gameGuide is exactly "YES". Every child is switched on first,
  // then the arrow is turned back to its rest pose and the item icon's image alone is disabled,
  // its object staying active.
  if (gameGuide == "YES") {
    stepGuide = 0;
    if (SceneObject* guide = panelGameGuide.Get()) {
      for (int i = 0; i < guide->childCount(); ++i) guide->GetChild(i)->SetActive(true);
      if (SceneObject* t = guide->GetChild("TextGuide"))
        runui::SetLangText(t->GetComponent<Text>(), AllLanguages::playSwipeLeft);
      if (SceneObject* arrow = guide->GetChild("ArrowGuide")) arrow->transform().SetLocalRotation(Quaternion::identity());
      if (SceneObject* icon = guide->GetChild("IconItemBuy"))
        if (auto* img = icon->GetComponent<Image>()) img->SetEnabled(false);
    }
  }

  // Buttons and item messages left over from the last run go; both holders stay, empty, for the
  // next one.
  DestroyChildren(containButtonBuy.Get());
  DestroyChildren(containMesItems.Get());

  // Has to follow the reset of xPointPlayer above, so that the label reads "x1" again.
  UpdateXPointText();
  // Offers of the video save-me box are counted per run; the page's startSaveMeCountdown hook adds
  // to this count.
  runTimeShowAdsSaveMe = 0;
  mesNormalTextGood = mesNormalTextAwesome = mesNormalTextPerfect = mesNormalTextExellent = false;
  mesBonusTextAwesome = mesBonusTextPerfect = false;
  scoreBonusRoadRun = 0;
  Show(panelChangeSky, false);
  // Only the alpha is cleared: the overlay turns transparent and keeps its colour.
  colorBGChangeMap.a = 0;
  if (Material* m = matBGChangeMap.get()) m->SetColor(colorBGChangeMap);

  useSkisAfterBuy = reloadItemBuy = false;
  nextPageOpenBox = nextPageScratchCard = "";
  // Zero means no record was beaten, which sends EndRunSequence straight to HandleGameOver.
  winRunning = 0;
  playDogecoinMode = false;
  lockControll = false;
  useTakeBag = false;
  if (PageMainGame* page = PageMainGame::Get())
    if (HeroController* hero = page->Hero()) hero->DropBag();

  TaskData::ResetOneRun();
  StopAudioClipLoop(containMainGame.Get());
}

// ---- rebirth ------------------------------------------------------------------------------------

int SaveMePrice() { return 1 << std::clamp(timeSaveMe, 0, 30); }

// Pays for a revive with keys. With 5 keys and timeSaveMe at 2 the price is 1 << 2 = 4, so 1 key
// is left and the next price is 8. When the keys fall short it returns false and changes nothing,
// which leaves the caller free to offer something else.
bool HandleReborn() {
  // Read before RebornNow, which raises timeSaveMe and with it the price.
  const int price = SaveMePrice();
  if (totalKey < price) return false;
  totalKey -= price;
  SaveKey();
  RebornNow();
  timeSaveMeLatest = static_cast<float>(mz::Time::time);
  return true;
}

// Brings the runner back where it crashed and takes no keys itself; HandleReborn charges before
// calling it. A revive through here still raises timeSaveMe, so it makes the next paid one dearer.
void RebornNow() {
  PlayAudioClipFree(audioKeyReborn, false);
  PageMainGame* page = PageMainGame::Get();
  HeroController* hero = page ? page->Hero() : nullptr;
  SceneObject* runner = mainCharacter.Get();
  // Taken once, before anything is reset: the same point centres the clearing and places the
  // rebirth effect, wherever ReStart puts the runner.
  const Vector3 at = runner ? runner->transform().position() : Vector3::zero();

  // The track around the runner is cleared, except what must stay: obstacles that are never cleared
  // and the gates that open and close tunnels and bridges.
  for (Collider* c : Physics::OverlapSphere(at, rangeReborn * speedGame)) {
    SceneObject* o = c->gameObject();
    // The collider belongs to one part, but the whole obstacle is reset and hidden through
    // parentBarrier. Two parts of one obstacle in range both lead to it, so resetting it twice
    // must stay harmless.
    if (auto* part = o->GetComponent<BarrierInformation>()) {
      SceneObject* whole = part->parentBarrier.Get();
      if (!whole || part->neverDestroy) continue;
      if (auto* barrier = whole->GetComponent<BarrierController>()) barrier->ResetBarrier();
      whole->SetActive(false);
    } else if (auto* item = o->GetComponent<ItemInformation>()) {
      if (KeptByRevive(item->typeItem)) continue;
      // Reset first, then hidden; neither obstacles nor items are destroyed here.
      item->ResetItem();
      o->SetActive(false);
    }
  }

  if (runner) runner->SetActive(true);
  // Called ahead of RebornGame, which clears the shared item flags.
  if (hero) hero->ResetItemUse();
  RebornGame();
  if (hero) hero->ReStart(3);
  PlayEffect(parReborn, at);
  PlayAudioClipFree(audioParReborn, false);
  if (page)
    if (EnemyController* chaser = page->Chaser()) chaser->ReStart(false);
  // Set last, so the runner ends up running whatever state ReStart left it in.
  if (hero) hero->statusHero = StatusHero::run;
}

// The part of a rebirth that touches shared state only. Unlike ResetGame it keeps score, coins and
// xPointPlayer, since the same run goes on.
void RebornGame() {
  RunLifecycle::ChangeStatus(StatusGame::play, "a rebirth");
  TerrainController::ClearSpeedMultiplier();
  speedBoatUp = speedSneakerJump = speedBuleArrow = 0;
  xPointSecretBox = 0;
  xDiamondSecretBox = 1;
  useHoverSecretBox = 0;
  ClearItemFlags();
  distanceEnemy = 2;
  // Each rebirth doubles the next price: 1, 2, 4, 8 keys. ResetGame starts the row again.
  timeSaveMe += 1;
  Show(panelCrackGlass, false);
  runGameOverEffect = getPointFirst = false;
}

// ---- the end of a run ---------------------------------------------------------------------------

void BankRun() {
  // Home from the pause box and the record box end the run too: the trials end with it.
  ResetTrialItems();
  UpdateIndexRunTerrain();
  // A score equal to the best is no new best, so nothing is written for it.
  if (scorePlayer > totalScore) {
    totalScore = scorePlayer;
    SaveScore();
  }
  // coinPlayer is not cleared here, so each call adds it again: a run must be banked by one call
  // only.
  totalCoin += coinPlayer;
  RunLedger::Bank(coinPlayer);
  SaveCoin();
}

// The first-run bonus goes before a record. winRunning is left as it is, so the record can still
// be shown once the bonus box is closed.
void EndRunSequence() {
  if (bonusFirst < 1) {
    ShowBonusFirst();
  } else if (winRunning == 0) {
    HandleGameOver();
  } else {
    ShowMessageWinRunning();
  }
}

// Coins, board and the bonusFirst mark are all saved before the box opens, so closing the game
// with the box on screen neither loses the reward nor pays it a second time.
void ShowBonusFirst() {
  totalCoin += 5000;
  RunLedger::Reward(5000);
  SaveCoin();
  // A board the player already has is not listed twice; the coins are paid either way.
  if (std::find(listSkisUnlock.begin(), listSkisUnlock.end(), codeSkisReward) == listSkisUnlock.end()) {
    listSkisUnlock.push_back(codeSkisReward);
    SaveListSkisUnlock();
  }
  bonusFirst = 1;
  SaveBonusWinFirst();
  if (SceneObject* box = bonusFirstBox.Get()) {
    box->SetActive(true);
    if (auto* anim = box->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  }
}

// Announces the record without paying or banking anything. The record box that opens here decides
// by its buttons how the run is closed.
void ShowMessageWinRunning() {
  PageMainGame* page = PageMainGame::Get();
  if (page) Show(page->containUIPlay, false);
  const std::string text = "(" + AllLanguages::Text(RecordText(winRunning), indexLanguage) + ")";
  // The empty title and the bonus of 0 keep ShowMessageWinLose from adding coins.
  ShowMessageWinLose(0, "", 0, text);
  Show(parentResultOnline, true);
  if (SceneObject* box = resultOnlineBox.Get()) {
    if (auto* record = box->GetComponent<MessageResultOnline>()) record->ShowMessageBox();
  }
}

// Shows the win or lose text and pays the bonus that belongs to it. Without the panel it returns
// before the payment as well.
void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus, const std::string& textSpecial) {
  SceneObject* panel = panelTextEffectWinLose.Get();
  if (!panel) return;
  if (auto* effect = panel->GetComponent<TextEffectWinLose>())
    effect->Show(typeMessage, textTitle, valueBonus, textSpecial);
  // Both are needed for a payment: a title, and a bonus of at least 1.
  if (!textTitle.empty() && valueBonus >= 1) {
    totalCoin += valueBonus;
    RunLedger::Reward(valueBonus);
    SaveCoin();
  }
}

void HandleGameOver() {
  // The coins of a run reach the wallet once, whichever way the run ends.
  if (showScorePlay) return;
  ResetTrialItems();
  UpdateIndexRunTerrain();
  // Set before the coins are added, so a second call in the same run stops at the check above.
  showScorePlay = true;
  totalCoin += coinPlayer;
  RunLedger::Bank(coinPlayer);
  SaveCoin();
  PageMainGame* page = PageMainGame::Get();
  if (page) page->UpdateKeys();
  // A best of 1200 and a run of 1500 store 1500 and open the high-score page. The chain of prize
  // pages then waits for the tap there, which calls CheckNextPageGameOver; hence the return below.
  if (scorePlayer > totalScore) {
    totalScore = scorePlayer;
    SaveScore();
    Show(containMainGame, false);
    if (SceneObject* high = containHighScore.Get()) {
      high->SetActive(true);
      if (auto* highScore = high->GetComponent<PageHighScore>()) highScore->CallStart();
    }
    return;
  }
  CheckNextPageGameOver(containMainGame.Get());
}

// Hides the page that is done and opens a single next one, in the order scratch card, wheel spin,
// mystery box, results. It is called with the main page after an ordinary run and with the
// high-score page after a record.
void CheckNextPageGameOver(SceneObject* objectHide) {
  if (objectHide) objectHide->SetActive(false);
  // Each prize page opens only when its module is there; otherwise the chain goes on past it.
  if (totalScratchCard >= 1 && RunHooks::openScratchCardPage) {
    // Says where the scratch-card page should lead, set before that page opens. With no wheel
    // spins and 2 mystery boxes it is "ShowOpenBox"; with neither it is "ShowAchievement".
    nextPageScratchCard = totalWheelSpin >= 1 ? "ShowWheelSpin" : totalMysteryBox >= 1 ? "ShowOpenBox" : "ShowAchievement";
    RunHooks::openScratchCardPage();
  } else if (totalWheelSpin >= 1 && RunHooks::openWheelSpinPage) {
    nextPageWheelSpin = totalMysteryBox >= 1 ? "ShowOpenBox" : "ShowAchievement";
    RunHooks::openWheelSpinPage();
  } else if (totalMysteryBox >= 1 && RunHooks::openMysteryBoxPage) {
    nextPageOpenBox = "ShowAchievement";
    RunHooks::openMysteryBoxPage();
  } else if (RunHooks::openResultsPage) {
    // The hook takes precedence; the results page held in containAchievement is started directly
    // only when no hook is set.
    RunHooks::openResultsPage();
  } else if (SceneObject* results = containAchievement.Get()) {
    results->SetActive(true);
    if (auto* page = results->GetComponent<PageRunResults>()) page->CallStart();
  }
}

// ---- the multiplier label -------------------------------------------------------------------------

void UpdateXPointText() {
  // GetXScoreNow reads the number back from this text, so the one-character prefix is a format the
  // two share.
  if (Text* t = textXPointPlay.Get()) t->text = "x" + std::to_string(xPointPlayer);
}

// Pops a copy of the template under `parent`, at `location` in the parent's own space, and lets it
// remove itself after `timeDestroy`. The template itself is never shown or changed.
void ShowPanelEffectAddPoint(int pointAdd, Vector3 location, SceneObject* parent, float timeDestroy) {
  const SceneObject* source = panelEffectAddPoint.Get();
  if (!source || !parent) return;
  SceneObject* pop = Instantiate(source, &parent->transform());
  pop->transform().SetLocalPosition(location);
  pop->SetActive(true);
  // A loss reads "-N", never "+-N".
  const std::string number = pointAdd < 0 ? "-" + std::to_string(-static_cast<long long>(pointAdd)) : "+" + std::to_string(pointAdd);
  if (SceneObject* label = pop->GetChild("TextXPoint"))
    if (auto* t = label->GetComponent<Text>()) t->text = number;
  auto* gone = pop->AddComponent<DestroyAfterTime>();
  gone->timeDestroy = timeDestroy;
}

// Takes the multiplier from the label, not from xPointPlayer. For "x12" it skips the x, then goes
// 0 * 10 + 1 = 1 and 1 * 10 + 2 = 12. A missing label gives 0, and anything but digits after the
// first character would give a meaningless number.
int GetXScoreNow() {
  Text* t = textXPointPlay.Get();
  if (!t) return 0;
  int value = 0;
  for (size_t i = 1; i < t->text.size(); ++i) value = value * 10 + (t->text[i] - '0');
  return value;
}

}  // namespace Modules
