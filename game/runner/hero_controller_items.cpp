// The runner and the pickups it touches: the dispatch of every trigger its body enters, and the
// effect of each kind of item on the run (RunFunctionItem).
//
// Built so far: coins and the timed power-ups magnet, multiplier and double coins (their timers and
// endings are in hero_controller_powerups.cpp). Other kinds are left on the track untouched, so the
// runner passes through them as it did before pickups counted.
#include "engine/physics/collider.h"
#include "game/objects/coin_taken.h"
#include "game/objects/high_items_controller.h"
#include "game/objects/item_information.h"
#include "game/objects/move_to_magnet.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

namespace {

struct TaskEvent {
  int index;
  float target;
};
// Every power-up taken counts for these tasks; some kinds count for more of their own.
constexpr TaskEvent kPowerUpTasks[] = {{2, 2}, {34, 12}, {86, 50}, {110, 120}, {128, 25}};
constexpr TaskEvent kMagnetTasks[] = {{21, 3}, {42, 5}, {130, 20}};

template <size_t N>
void Report(const TaskEvent (&events)[N]) {
  for (const TaskEvent& e : events) TaskData::HandleTask(e.index, 1, e.target);
}

/// The report of any power-up taken: the streak without items ends.
void PowerUpTaken() {
  TaskData::countScoreNoItem = 0;
  Report(kPowerUpTasks);
}

/// A coin gives nothing while a magnet pulls it (the magnet delivers it), nor while its model is
/// hidden: not revealed yet, or already taken.
bool CoinTakeable(const mz::SceneObject* coin) {
  if (coin->GetComponent<MoveToMagnet>()) return false;
  return coin->childCount() == 0 || coin->GetChild(0)->activeSelf();
}

}  // namespace

void HeroController::OnTriggerEnter(mz::Collider* other) {
  if (!other || Modules::statusGame != StatusGame::play || onlyShowMenu > 0) return;
  mz::SceneObject* o = other->gameObject();
  auto* item = o->GetComponent<ItemInformation>();
  if (!item || !o->activeInHierarchy()) return;
  switch (item->typeItem) {
    case TypeItems::coin:
      if (!CoinTakeable(o)) return;
      if (HighItemsController* effects = HighItemsController::Find())
        effects->PlayEffectEatCoins(o->transform().position());
      break;
    case TypeItems::magnet:
    case TypeItems::xpoint:
    case TypeItems::doubleCoin:
      // The burst without its own sound: each kind plays its sting as it starts.
      if (HighItemsController* effects = HighItemsController::Find())
        effects->PlayEffectEatItems(o->transform().position(), false);
      break;
    default:
      return;
  }
  // The common end of a pick-up: the pickup leaves its pass and hides, then the item acts.
  item->ResetItem();
  o->SetActive(false);
  RunFunctionItem(item->typeItem, o->transform().position().x, false);
}

void HeroController::RunFunctionItem(TypeItems codeItem, float /*pointXItems*/, bool /*useBuy*/) {
  if (Modules::statusGame == StatusGame::flyScene) return;
  switch (codeItem) {
    case TypeItems::coin:
      TakeCoin(CoinTaker::runner);
      break;
    case TypeItems::magnet:
      PowerUpTaken();
      Report(kMagnetTasks);
      TakeMagnet();
      break;
    case TypeItems::xpoint:
      PowerUpTaken();
      TakeXPoint();
      break;
    case TypeItems::doubleCoin:
      PowerUpTaken();
      UseDoubleCoin();
      break;
    default:
      break;
  }
}
