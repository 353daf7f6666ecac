/*
 * Carries a trap through its life: SetTrapDrop places it small and sets mesDrop, Update lowers and
 * grows it while that flag holds, and landing clears the flag and hands the trap to the surface's
 * parent. SetTrapPlay then either explodes it directly or starts the closing animation, whose end
 * event reaches ExplodeTrap through DestroyTrap. Both ways therefore charge the coins in that one
 * function.
 */
#include "game/objects/trap_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/objects/item_information.h"
#include "game/state/modules.h"

using namespace mz;

int DrawTrapPenalty() { return Random::Range(10, 30); }

void ExplodeTrap(SceneObject* trap, SceneObject* effect) {
  Modules::ExploTrapBoom(DrawTrapPenalty());
  if (effect) {
    Transform& t = trap->transform();
    // The copy goes under the trap's parent, not under the trap, so hiding the trap below leaves
    // it visible.
    SceneObject* boom = Instantiate(effect, t.position(), Quaternion::identity(), t.parent());
    if (boom) boom->SetActive(true);
  }
  trap->SetActive(false);
}

void TrapController::SetTrapDrop(Vector3 pointStart, SceneObject* containTrap) {
  SceneObject* self = gameObject();
  self->SetActive(true);
  if (containTrap) transform()->SetParent(&containTrap->transform(), true);
  if (Animator* floating = aniFloat.Get()) floating->SetTrigger("TriIdle");
  if (SceneObject* splash = effectFloat.Get()) splash->SetActive(false);
  transform()->SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
  transform()->SetPosition(pointStart);
  transform()->SetRotation(Quaternion::identity());
  mesDrop = true;
}

void TrapController::Update() {
  if (!mesDrop) return;
  // The ray is exactly as long as this frame's fall, so a fast trap cannot skip through a thin
  // surface. With speeds 5 and 1 and a 0.02 s frame it looks 0.1 ahead; without a hit the trap
  // sinks by 0.1 and its scale rises by 0.02, capped at 1.
  const float step = speedDrop * Time::deltaTime;
  const float grow = speedGrow * Time::deltaTime;
  Vector3 origin = transform()->position();
  // Triggers (coins, other pickups) are passed through; only something solid catches the trap.
  std::optional<RaycastHit> hit =
      step > 0 ? Physics::Raycast(origin, Vector3(0, -1, 0), step, LayerMask::kEverything, QueryTriggerInteraction::Ignore)
               : std::nullopt;
  if (!hit) {
    float s = std::min(transform()->localScale().x + grow, 1.0f);
    transform()->SetLocalScale(Vector3(s, s, s));
    transform()->SetPosition(origin - Vector3(0, step, 0));
    if (transform()->localPosition().y < kLostHeight) {
      mesDrop = false;
      gameObject()->SetActive(false);
    }
    return;
  }
  if (hit->gameObject && hit->gameObject->CompareTag("WaterSurface")) {
    if (Animator* floating = aniFloat.Get()) floating->SetTrigger("TriPlay");
    if (SceneObject* splash = effectFloat.Get()) {
      // Showing the splash again starts its particles from the beginning.
      splash->SetActive(false);
      splash->SetActive(true);
    }
  }
  // The trap rides on with what it landed on, as every pickup of the chunk does.
  Transform* surface = hit->transform ? hit->transform->parent() : nullptr;
  transform()->SetParent(surface, true);
  // Set after the parent change, which may rewrite the local scale to keep the world pose; a trap
  // that lands early jumps to full size here.
  transform()->SetLocalScale(Vector3::one());
  transform()->SetPosition(hit->point - Vector3(0, kSinkOnLanding, 0));
  mesDrop = false;
  if (auto* item = gameObject()->GetComponent<ItemInformation>()) item->CallStart();
}

void TrapController::SetTrapPlay(SceneObject* boneTrap) {
  // The closing branch returns without charging; the coins go when the animation ends.
  if (!exploNow) {
    if (boneTrap) transform()->SetParent(&boneTrap->transform(), true);
    transform()->SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
    transform()->SetLocalPosition(Vector3::zero());
    Modules::PlayAudioClipFree(Modules::audioTrapClose, false);
    // The closing animation ends with the DestroyTrap of the trap.
    if (Animator* closing = myAni.Get()) closing->SetTrigger("TriPlay");
    return;
  }
  ExplodeTrap(gameObject(), effectDestroy.Get());
}

void TrapController::Visit(FieldVisitor& v) {
  v("speedDrop", speedDrop);
  v("speedGrow", speedGrow);
  v("myAni", myAni);
  v("aniFloat", aniFloat);
  v("exploNow", exploNow);
  v("effectDestroy", effectDestroy);
  v("effectFloat", effectFloat);
  v("mesDrop", mesDrop);
}
