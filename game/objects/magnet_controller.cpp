/*
 * Scans for coins around its object at physics steps and starts the flight of those it may take.
 * FixedUpdate limits the rate, asks Active whether this kind may work, filters what the physics
 * query returns, and SetupCoins puts a MoveToMagnet on each coin that is left. That component
 * carries the coin from then on, and its presence keeps later scans from taking the coin twice.
 */
#include "game/objects/magnet_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/objects/item_information.h"
#include "game/objects/move_to_magnet.h"
#include "game/state/modules.h"

using namespace mz;

namespace {

constexpr float kScanPeriod = 0.1f;  // at most ten scans a second
constexpr float kLaneReach = 0.5f;   // the shoes and the board take coins this near the runner's line

struct MagnetValues {
  float radius, speed, end;
};
constexpr MagnetValues ValuesOf(TypeMagnet kind) {
  switch (kind) {
    case TypeMagnet::magnet:
      return {20, 60, 0.5f};
    case TypeMagnet::sneaker:
    case TypeMagnet::hoverboard:
      return {8, 40, 0.5f};
  }
  return {20, 60, 0.5f};
}

}  // namespace

void MagnetController::ApplyMagnetValues(TypeMagnet kind) {
  typeMagnet = kind;
  const MagnetValues v = ValuesOf(kind);
  radiusMagnet = v.radius;
  speedMove = v.speed;
  radiusEnd = v.end;
}

MagnetController* AddMagnet(SceneObject* holder, TypeMagnet kind) {
  // The component starts with its default reach and speed, so the values of its kind are applied
  // at once.
  auto* m = holder->AddComponent<MagnetController>();
  m->ApplyMagnetValues(kind);
  return m;
}

bool MagnetController::Active() const {
  switch (typeMagnet) {
    case TypeMagnet::magnet:
      return true;  // it exists only while the power-up is worn
    case TypeMagnet::sneaker:
      return !Modules::useMagnet;
    case TypeMagnet::hoverboard:
      // The board gives way to both the magnet and the shoes, the shoes only to the magnet, so one
      // kind at most works at a time.
      return !Modules::useMagnet && !Modules::usePower;
  }
  return false;
}

void MagnetController::FixedUpdate() {
  const float now = static_cast<float>(Time::fixedTime);
  // The small tolerance lets a scan run when rounding makes the gap slightly less than 0.1 s,
  // instead of waiting for another physics step.
  if (now - oldTime < kScanPeriod - 1e-4f) return;
  // Stored before the Active check, so a silenced magnet keeps the same rhythm.
  oldTime = now;
  if (!Active()) return;
  SceneObject* runner = Modules::mainCharacter.Get();
  const Vector3 me = transform()->position();
  for (Collider* c : Physics::OverlapSphere(me, radiusMagnet, LayerMask::kEverything, QueryTriggerInteraction::Collide)) {
    SceneObject* o = c->gameObject();
    auto* item = o->GetComponent<ItemInformation>();
    if (!item || item->typeItem != TypeItems::coin || o->GetComponent<MoveToMagnet>()) continue;
    if (o->childCount() > 0 && !o->GetChild(0)->activeSelf()) continue;  // not revealed, or taken
    if (typeMagnet == TypeMagnet::magnet) {
      SetupCoins(o, gameObject());
      continue;
    }
    if (!runner) continue;
    const Vector3 hero = runner->transform().position();
    const Vector3 p = o->transform().position();
    // With the runner at x 0, a coin at x 0.4 qualifies if it is also lower and behind; one at x
    // 0.6 does not.
    if (std::fabs(p.x - hero.x) <= kLaneReach && p.y < hero.y && p.z < hero.z) SetupCoins(o, runner);
  }
}

void MagnetController::SetupCoins(SceneObject* coinSet, SceneObject* objectFollow) {
  // Speed and end radius are copied, so the flight does not read this magnet again.
  auto* fly = coinSet->AddComponent<MoveToMagnet>();
  fly->myMagnet = objectFollow;
  fly->speedMove = speedMove;
  fly->radiusEnd = radiusEnd;
}

void MagnetController::Visit(FieldVisitor& v) {
  v("radiusMagnet", radiusMagnet);
  v("speedMove", speedMove);
  v("radiusEnd", radiusEnd);
  v("typeMagnet", typeMagnet);
  v("oldTime", oldTime);
}
