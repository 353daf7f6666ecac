#pragma once
// Carried by every part of an obstacle that the runner can hit: tells the collision rules how the hit
// is treated and which obstacle the part belongs to.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/objects/type_barrier.h"

class BarrierInformation : public mz::Component {
  MZ_COMPONENT(BarrierInformation)

 public:
  bool supportSkis = false;  // read by the hit rules for a runner on a board
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;
  bool isWallLeft = false;
  bool isWallRight = false;
  bool neverDestroy = false;  // a revive never clears this obstacle away
  /// The obstacle this part belongs to; never empty once the part has started.
  mz::Ref<mz::SceneObject> parentBarrier;

  void Start() override;
  void Visit(mz::FieldVisitor& v) override;
};

