/*
 * Carries one coin to its target and returns it to its holder. Start detaches the coin, Update
 * moves it by one step a frame, and DestroyMe puts everything back on arrival or when the flight
 * is broken off.
 */
#include "game/objects/move_to_magnet.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/objects/coin_taken.h"
#include "game/objects/high_items_controller.h"
#include "game/objects/item_information.h"
#include "game/state/modules.h"

using namespace mz;

void MoveToMagnet::Start() {
  // Update calls Start itself if it has not run yet, and this guard makes a second call harmless.
  if (started_) return;
  started_ = true;
  Transform* parent = transform()->parent();
  oldParent = parent ? parent->gameObject() : nullptr;
  transform()->SetParent(nullptr, true);
  if (auto* c = GetComponent<Collider>()) c->SetEnabled(false);
}

void MoveToMagnet::Update() {
  if (done_) return;
  if (!started_) Start();
  SceneObject* target = myMagnet.Get();
  // A flight broken off here ends without TakeCoin, so the coin is not counted.
  if (!target || !target->activeInHierarchy() || Modules::statusGame == StatusGame::over) return DestroyMe();
  const Vector3 from = transform()->position();
  const Vector3 to = target->transform().position();
  const Vector3 d = to - from;
  const float distance = d.Magnitude();
  const float step = speedMove * static_cast<float>(Time::deltaTime);
  // At speed 60 and a frame of 0.02 s the step is 1.2: a coin 10 away moves, one 1 away is taken.
  if (distance > radiusEnd && step < distance) {
    transform()->SetPosition(from + d * (step / distance));
    return;
  }
  // Arrived, or arriving within this step: taken where it reached.
  if (HighItemsController* effects = HighItemsController::Find()) effects->PlayEffectEatCoins(to);
  // Taken first, while the coin is still active and this component is in place.
  TakeCoin(CoinTaker::magnet);
  DestroyMe();
}

void MoveToMagnet::DestroyMe() {
  if (done_) return;
  done_ = true;
  SceneObject* coin = gameObject();
  SceneObject* holder = oldParent.Get();
  if (started_ && holder) transform()->SetParent(&holder->transform(), true);
  if (auto* c = GetComponent<Collider>()) c->SetEnabled(true);
  if (auto* item = GetComponent<ItemInformation>()) item->ResetItem();
  coin->SetActive(false);
  Destroy(this);
}

void MoveToMagnet::Visit(FieldVisitor& v) {
  v("myMagnet", myMagnet);
  v("speedMove", speedMove);
  v("radiusEnd", radiusEnd);
  v("oldParent", oldParent);
}
