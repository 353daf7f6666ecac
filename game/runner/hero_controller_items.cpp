// The runner and the pickups it touches: the dispatch of every trigger its body enters, and the
// effect of each kind of item on the run (RunFunctionItem).
//
// Built so far: coins. Other kinds are left on the track untouched, so the runner passes through
// them as it did before pickups counted.
#include "engine/physics/collider.h"
#include "game/objects/coin_taken.h"
#include "game/objects/high_items_controller.h"
#include "game/objects/item_information.h"
#include "game/objects/move_to_magnet.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"

namespace {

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
    default:
      return;
  }
  // The common end of a pick-up: the pickup leaves its pass and hides, then the item acts.
  item->ResetItem();
  o->SetActive(false);
  RunFunctionItem(item->typeItem, o->transform().position().x, false);
}

void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
  if (Modules::statusGame == StatusGame::flyScene) return;
  switch (codeItem) {
    case TypeItems::coin:
      TakeCoin(CoinTaker::runner);
      break;
    default:
      break;
  }
}
