// The runner and the pickups it touches: the dispatch of every trigger its body enters, and the
// effect of each kind of item on the run (RunFunctionItem).
//
// Every kind of TypeItems has its row in kItemRules: whether it counts as a power-up taken (which
// ends the streak without items and counts for the five power-up tasks), and the tasks of its own.
// The timed power-ups' starts and endings are in hero_controller_powerups.cpp, the flights in
// hero_controller_flights.cpp. Rides of their own (the balloon, the bonus road, the boat ramp, the
// delivery point) are started through their hooks; until a ride is in the game the in-run cue says
// it is coming.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/objects/coin_taken.h"
#include "game/objects/high_items_controller.h"
#include "game/objects/item_information.h"
#include "game/objects/move_to_magnet.h"
#include "game/objects/trap_controller.h"
#include "engine/render/particle_system.h"
#include "game/runner/hero_controller.h"
#include "game/runner/item_sounds.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

using mz::SceneObject;

namespace {

struct TaskEvent {
  int index;
  float target;
};

struct ItemRule {
  TypeItems kind;
  bool powerUp;                  // counts as a power-up taken
  std::vector<TaskEvent> tasks;  // its own task events, one unit each
};

// Every power-up taken counts for these tasks.
const std::vector<TaskEvent> kPowerUpTasks = {{2, 2}, {34, 12}, {86, 50}, {110, 120}, {128, 25}};

const std::vector<ItemRule>& ItemRules() {
  static const std::vector<ItemRule> rules = {
      {TypeItems::coin, false, {}},  // the coin tasks count diamonds (coin_taken.cpp)
      {TypeItems::key, true, {{57, 2}}},
      {TypeItems::sneaker, true, {{5, 2}, {38, 5}, {50, 3}, {65, 4}, {92, 100}, {116, 500}, {122, 30}, {136, 30}, {152, 15}}},
      {TypeItems::magnet, true, {{21, 3}, {42, 5}, {130, 20}}},
      {TypeItems::jetpack, true, {{25, 2}, {48, 5}, {67, 15}, {137, 300}}},
      {TypeItems::trampoline, false, {}},
      {TypeItems::xpoint, true, {}},
      {TypeItems::hoverboard, true, {}},
      {TypeItems::scoreBooster, false, {}},
      {TypeItems::headStart, false, {}},
      {TypeItems::mysteryBox, true, {{31, 2}, {43, 5}, {68, 8}, {118, 4}, {138, 80}}},
      {TypeItems::hoverbike, true, {}},
      {TypeItems::balloon, false, {}},
      {TypeItems::missions, true, {}},
      {TypeItems::challenge, true, {}},
      {TypeItems::nextGate, false, {}},
      {TypeItems::roadBonus, false, {}},
      {TypeItems::boxBonus, false, {}},
      {TypeItems::startTunner, false, {}},
      {TypeItems::endTunner, false, {}},
      {TypeItems::jetball, false, {}},
      {TypeItems::doubleCoin, true, {}},
      {TypeItems::boomTNT, false, {{7, 5}, {49, 10}, {76, 15}, {87, 200}, {101, 500}}},
      {TypeItems::trap, false, {}},
      {TypeItems::spinWheel, false, {}},
      {TypeItems::chestTemple, false, {}},
      {TypeItems::waterRamp, false, {}},
      {TypeItems::playAudio, false, {}},
      {TypeItems::blueArrow, false, {}},
      {TypeItems::secretBox, false, {}},
      {TypeItems::startBridge, false, {}},
      {TypeItems::endBridge, false, {}},
      {TypeItems::endBag, false, {}},
  };
  return rules;
}

void ReportTasks(TypeItems kind) {
  const auto& rules = ItemRules();
  const auto rule = std::find_if(rules.begin(), rules.end(), [kind](const ItemRule& r) { return r.kind == kind; });
  if (rule == rules.end()) return;
  if (rule->powerUp) {
    TaskData::countScoreNoItem = 0;
    for (const TaskEvent& e : kPowerUpTasks) TaskData::HandleTask(e.index, 1, e.target);
  }
  for (const TaskEvent& e : rule->tasks) TaskData::HandleTask(e.index, 1, e.target);
}

/// A coin gives nothing while a magnet pulls it (the magnet delivers it), nor while its model is
/// hidden: not revealed yet, or already taken.
bool CoinTakeable(const SceneObject* coin) {
  if (coin->GetComponent<MoveToMagnet>()) return false;
  return coin->childCount() == 0 || coin->GetChild(0)->activeSelf();
}

/// Pick-ups that stay on the track once touched (the runner rides over or through them).
bool StaysVisible(TypeItems kind) {
  return kind == TypeItems::trampoline || kind == TypeItems::roadBonus || kind == TypeItems::waterRamp;
}

void CountUpTo(int& total, int cap) { total = std::min(total + 1, cap); }

void ShowRideComing() {
  if (RunnerHooks::showRideComing) RunnerHooks::showRideComing();
}

}  // namespace

void HeroController::OnTriggerEnter(mz::Collider* other) {
  if (!other || onlyShowMenu > 0) return;
  SceneObject* o = other->gameObject();
  const mz::Vector3 at = o->transform().position();
  if (o->CompareTag("WaterTemple"))
    if (SceneObject* splash = Modules::parWaterDown.Get()) {
      const mz::Vector3 me = transform()->position();
      splash->transform().SetPosition({me.x, -2.8f, me.z});
      splash->SetActive(true);
      if (auto* drops = splash->GetComponent<mz::ParticleSystem>()) drops->Play();
    }
  if (Modules::statusGame != StatusGame::play) return;
  auto* item = o->GetComponent<ItemInformation>();
  if (!item || !o->activeInHierarchy()) return;
  HighItemsController* effects = HighItemsController::Find();

  switch (item->typeItem) {
    case TypeItems::trampoline:
    case TypeItems::roadBonus: {
      // Onto the middle of the trampoline or the gate (a gate without its ride is passed by).
      if (item->typeItem == TypeItems::roadBonus && !RunnerHooks::startBonusRoad) break;
      const mz::Vector3 me = transform()->position();
      PlaceAt({at.x, me.y, me.z});
      break;
    }
    case TypeItems::balloon:
      if (RunnerHooks::rideBalloon) {
        RunnerHooks::rideBalloon(*this, o);
        item->ResetItem();
        o->SetActive(false);
      } else {
        ShowRideComing();
      }
      return;
    case TypeItems::challenge:
      valueChallenge = item->valueText;
      indexChallenge = item->indexText;
      break;
    case TypeItems::nextGate:
      // The gate's camera move belongs to the flying camera; without it the gate is passed through.
      return;
    case TypeItems::startTunner:
    case TypeItems::endTunner:
      Modules::SetAllowHoverbike(item->typeItem == TypeItems::endTunner);
      return;
    case TypeItems::trap:
      // A landed trap snaps shut on the runner's leg (or blows up, as the trap is made).
      if (auto* trap = o->GetComponent<TrapController>()) {
        SceneObject* bone = boneTrap ? boneTrap.Get() : Modules::GetChildObject(gameObject(), "ShinL");
        if (bone) trap->SetTrapPlay(bone);
      }
      return;
    case TypeItems::playAudio:
      return;  // sound markers only play
    case TypeItems::chestTemple:
      TaskData::HandleTask(89, 1, 5);
      TaskData::HandleTask(96, 1, 15);
      PlaceAt({at.x, transform()->position().y, 0});
      if (RunnerHooks::setDownTempleRun) RunnerHooks::setDownTempleRun(2, 0, false);
      return;
    case TypeItems::startBridge:
    case TypeItems::endBridge:
      Modules::underBridge = item->typeItem == TypeItems::startBridge;
      return;
    case TypeItems::endBag:
      // The delivery point: the bag is delivered and the point goes; it never takes the common path.
      DeliverBag(o);
      return;
    default:
      break;
  }

  // The common path: the pick-up's effect, then it leaves its pass and hides, then the item acts.
  switch (item->typeItem) {
    case TypeItems::boomTNT:
      if (effects) effects->PlayEffectBoom(at);
      break;
    case TypeItems::coin:
      if (!CoinTakeable(o)) return;
      if (effects) effects->PlayEffectEatCoins(at);
      break;
    case TypeItems::spinWheel:
      if (effects) effects->PlayEffectEatItems(at, false, item->typeItem);
      Modules::PlayAudioClipFree(Modules::audioPickSpinWheel, false);
      break;
    default:
      // Each power-up plays its own sting as it starts; the rest the common pick-up sound.
      if (effects) effects->PlayEffectEatItems(at, !HasOwnSting(item->typeItem), item->typeItem);
      break;
  }
  if (!StaysVisible(item->typeItem)) {
    item->ResetItem();
    o->SetActive(false);
  }
  RunFunctionItem(item->typeItem, at.x, false);
}

void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
  if (Modules::statusGame == StatusGame::flyScene) return;
  ReportTasks(codeItem);
  switch (codeItem) {
    case TypeItems::coin:
      TakeCoin(CoinTaker::runner);
      break;
    case TypeItems::key:
      ++Modules::totalKey;
      Modules::SaveKey();
      PlayItemSting(TypeItems::key);
      break;
    case TypeItems::sneaker:
      TakeSneaker();
      break;
    case TypeItems::magnet:
      TakeMagnet();
      break;
    case TypeItems::jetpack:
    case TypeItems::hoverbike:
    case TypeItems::jetball:
      StartFlight(codeItem, pointXItems);
      break;
    case TypeItems::trampoline:
      TakeTrampoline(pointXItems);
      break;
    case TypeItems::xpoint:
      TakeXPoint();
      break;
    case TypeItems::hoverboard:
      CountUpTo(Modules::totalSkis, Modules::maxHoverboard);
      Modules::SaveSkis();
      break;
    case TypeItems::scoreBooster:
      if (useBuy) {
        ++Modules::xPointPlayer;
        ++Modules::countScoreUse;
        Modules::ShowPanelEffectAddPoint(1, {0, 0, 0}, Modules::containEffectAddPoint.Get(), 0.3f);
        CancelInvoke(&HeroController::UpdateXPoint);
        Invoke(&HeroController::UpdateXPoint, 0.3f);
      } else {
        CountUpTo(Modules::totalScoreBooster, Modules::maxScorebooster);
        Modules::SaveScoreBooster();
      }
      break;
    case TypeItems::headStart:
      CountUpTo(Modules::totalHeadStart, Modules::maxHeadstart);
      Modules::SaveHeadStart();
      break;
    case TypeItems::mysteryBox:
      ++Modules::totalMysteryBox;
      break;
    case TypeItems::missions:
      TakeMissionToken();
      break;
    case TypeItems::challenge:
      TakeChallengeLetter();
      break;
    case TypeItems::balloon:
    case TypeItems::waterRamp:
      if (codeItem == TypeItems::waterRamp && RunnerHooks::waterRampJump) RunnerHooks::waterRampJump(*this);
      else if (codeItem == TypeItems::balloon && RunnerHooks::rideBalloon) RunnerHooks::rideBalloon(*this, nullptr);
      else ShowRideComing();
      break;
    case TypeItems::roadBonus:
    case TypeItems::boxBonus:
      if (RunnerHooks::startBonusRoad) RunnerHooks::startBonusRoad(*this, codeItem);
      else ShowRideComing();
      break;
    case TypeItems::doubleCoin:
      UseDoubleCoin();
      break;
    case TypeItems::boomTNT:
      TakeBoomTNT();
      break;
    case TypeItems::spinWheel:
      ++Modules::totalWheelSpin;
      Modules::SaveSpinWheel();
      break;
    case TypeItems::blueArrow:
      TakeBlueArrow();
      break;
    case TypeItems::secretBox:
      TakeSecretBox();
      break;
    case TypeItems::nextGate:
    case TypeItems::startTunner:
    case TypeItems::endTunner:
    case TypeItems::trap:
    case TypeItems::chestTemple:
    case TypeItems::playAudio:
    case TypeItems::startBridge:
    case TypeItems::endBridge:
    case TypeItems::endBag:
      break;  // handled on contact
  }
}

// ---- the barrel, the blue arrow, the secret box --------------------------------------------------

void HeroController::TakeBoomTNT() {
  // 15 to 37 diamonds, never more than the run has: the tasks and the message see the real loss.
  const int drawn = mz::Random::Range(15, 38);
  Modules::ExploTrapBoom(std::min(drawn, std::max(Modules::coinPlayer, 0)));
}

void HeroController::TakeBlueArrow() {
  Modules::speedBuleArrow = 0.35f;
  if (SceneObject* speed = SpeedParticles())
    if (auto* p = speed->GetComponent<mz::ParticleSystem>(); p && !p->isEmitting()) p->Play();
  CancelInvoke(&HeroController::RemoveBlueArrow);
  Invoke(&HeroController::RemoveBlueArrow, 15);
  PlayItemSting(TypeItems::blueArrow);
}

void HeroController::RemoveBlueArrow() {
  Modules::speedBuleArrow = 0;
  SetStopEffectQuick();
}

namespace {

struct SecretOutcome {
  int multiplier;
  mz::Ref<SceneObject>* message;
  const AllLanguages::LangText* text;
};

void ShowBoomMessage(SceneObject* templ, const AllLanguages::LangText& text) {
  SceneObject* holder = Modules::containMesBoom.Get();
  if (!templ || !holder) return;
  SceneObject* shown = mz::Instantiate(templ, &holder->transform());
  if (!shown) return;
  if (auto* rt = shown->GetComponent<mz::RectTransform>()) rt->anchoredPosition = {0, 0};
  if (auto* label = shown->GetComponentInChildren<mz::Text>(true))
    label->Set(AllLanguages::Text(text, Modules::indexLanguage), AllLanguages::FontA(Modules::indexLanguage));
  shown->SetActive(true);
}

}  // namespace

void HeroController::TakeSecretBox() {
  const SecretOutcome outcomes[] = {{30, &Modules::mesMultiplyX30, &AllLanguages::playSecretBoxX30},
                                    {50, &Modules::mesMultiplyX50, &AllLanguages::playSecretBoxX50},
                                    {80, &Modules::mesMultiplyX80, &AllLanguages::playSecretBoxX80},
                                    {100, &Modules::mesMultiplyX100, &AllLanguages::playSecretBoxX100},
                                    {150, &Modules::mesMultiplyX150, &AllLanguages::playSecretBoxX150}};
  const SecretOutcome& o = outcomes[mz::Random::Range(0, 5)];
  // At x1 the box adds one less, so the multiplier reads exactly x30 ... x150.
  const int add = o.multiplier - (Modules::GetXScoreNow() == 1 ? 1 : 0);
  Modules::xPointSecretBox += add;
  Modules::xPointPlayer += add;
  Modules::UpdateXPointText();
  ShowBoomMessage(o.message->Get(), *o.text);
  CancelInvoke(&HeroController::RemoveXPointSecretBox);
  Invoke(&HeroController::RemoveXPointSecretBox, 60);
  PlayItemSting(TypeItems::secretBox);
}

void HeroController::RemoveXDiamondSecretBox() { Modules::xDiamondSecretBox = 1; }

void HeroController::RemoveHoverSecretBox() { Modules::useHoverSecretBox = 0; }

// ---- mission tokens and challenge letters ----------------------------------------------------------

void HeroController::TakeMissionToken() {
  ++Modules::runItemMissions;
  if (Modules::runItemMissions == Modules::totalItemMissions) {
    Modules::newMissions = false;
    Modules::dataMissionsOld = Modules::dataMissionsUse;
    Modules::SaveDataMissionsOld();
    Modules::dataMissionsUse = "";
    Modules::SaveDataMissions();
    if (SceneObject* panel = Modules::panelMissions.Get()) panel->SetActive(false);
  } else if (!Modules::dataMissionsUse.empty()) {
    Modules::UpdateValueMissions();
    if (SceneObject* panel = Modules::panelMissions.Get()) panel->SetActive(true);
  }
}

void HeroController::TakeChallengeLetter() {
  auto& collected = Modules::listTextColect;
  if (indexChallenge == static_cast<int>(collected.size())) collected.push_back(valueChallenge);
  if (!Modules::listTextRequire.empty() && collected.size() >= Modules::listTextRequire.size()) {
    TaskData::HandleTask(17, 1, 1);
    TaskData::HandleTaskSave(95, 1, 5);
    TaskData::HandleTaskSave(114, 1, 20);
    Modules::newChallenge = false;
    Modules::dataChallengeOld = Modules::dataChallengeUse;
    Modules::SaveDataChallengeOld();
    Modules::dataChallengeUse = "";
    Modules::SaveDataChallenge();
    if (SceneObject* panel = Modules::panelChallenge.Get()) panel->SetActive(false);
    const mz::Vector3 here = transform()->position();
    Modules::BonusMissionsChallenge(Modules::indexBonusChallenge, "", Modules::totalBonusChallenge, here, false);
  } else {
    Modules::UpdateValueChallenge();
    if (SceneObject* panel = Modules::panelChallenge.Get()) panel->SetActive(true);
    CancelInvoke(&HeroController::AudoHideChallenge);
    Invoke(&HeroController::AudoHideChallenge, 2);
  }
}

void HeroController::AudoHideChallenge() {
  if (SceneObject* panel = Modules::panelChallenge.Get()) panel->SetActive(false);
}
