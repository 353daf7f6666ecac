#pragma once
// A trap: dropped onto the track from above, it falls and grows until it lands, then lies on the
// track like a pickup. Touched by the runner it either snaps shut on the runner's bone (and costs
// coins when its closing animation ends, through its DestroyTrap) or explodes at once and costs
// coins.
//
//   trap->SetTrapDrop(dronePosition, Modules::containTraps.Get());  // the flying camera
//   trap->SetTrapPlay(heroBone);                                    // the runner touched it
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Animator;
}

class TrapController : public mz::Component {
  MZ_COMPONENT(TrapController)

 public:
  float speedDrop = 5;  // units per second
  float speedGrow = 1;  // scale per second while falling
  mz::Ref<mz::Animator> myAni;     // "TriPlay" closes the trap
  mz::Ref<mz::Animator> aniFloat;  // floating on water: "TriIdle", "TriPlay"
  bool exploNow = false;           // explodes on contact instead of closing
  mz::Ref<mz::SceneObject> effectDestroy;  // explosion template
  mz::Ref<mz::SceneObject> effectFloat;    // water splash
  bool mesDrop = false;  // falling

  /// Starts a fall from `pointStart` (world), small, under `containTrap`.
  void SetTrapDrop(mz::Vector3 pointStart, mz::SceneObject* containTrap);
  /// The runner touched the landed trap; `boneTrap` is the bone a closing trap clamps onto.
  void SetTrapPlay(mz::SceneObject* boneTrap);

  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  /// Local height under the holder below which a trap that never landed is given up.
  static constexpr float kLostHeight = -50;
  /// A landed trap sits this far below the surface it hit.
  static constexpr float kSinkOnLanding = 0.3f;
};

/// The coin penalty of a trap, drawn uniformly from 10 to 29.
int DrawTrapPenalty();
/// A trap going off: the coin penalty, a copy of `effect` (when there is one) shown where the trap
/// is, beside it under the same parent, and the trap hidden.
void ExplodeTrap(mz::SceneObject* trap, mz::SceneObject* effect);
