#pragma once
// One per obstacle on a chunk (barriers, parked and moving trains). At every pass of its chunk the
// obstacle decides whether it is used, then moves, warns and counts itself as dodged. This file holds
// the obstacle's data; the per-pass and per-frame rules belong to the obstacle behaviour.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class BarrierController : public mz::Component {
  MZ_COMPONENT(BarrierController)

 public:
  float lengthBarrier = 0;  // along z; the clear zone and the passed test measure from its ends
  int percentShow = 100;
  float speedMove = 0;  // own speed along z; negative comes towards the runner
  std::vector<mz::Ref<mz::SceneObject>> objectOther;  // shown instead when the obstacle is left out
  std::vector<mz::Ref<mz::SceneObject>> objectMore;   // shown together with the obstacle
  float farMoreHide = 0;
  mz::Ref<mz::SceneObject> listLights;  // off at each pass, switched on by the warning
  int percentPlay = 100;
  float distancePlay = 40;
  bool statusPlay = false;  // the warning has been decided at this pass
  bool startNow = false;    // live at this pass; only a live obstacle moves and is counted
  std::vector<mz::Ref<mz::SceneObject>> listMaterials;  // renderers whose second material takes a livery

  /// Puts the obstacle into its start-of-pass state. Called by the chunk restart for every obstacle
  /// it shows; overridable so the obstacle behaviour (and tests) can hook the pass.
  virtual void CallStart();
  /// Shows every entry and restarts it as an obstacle, a pickup, or a group of pickups.
  void CallStartObject(const std::vector<mz::Ref<mz::SceneObject>>& listObject);
  /// Ends the live state early (revive clearing): the obstacle stops moving and is not counted.
  void ResetBarrier() { startNow = false; }

  void Visit(mz::FieldVisitor& v) override;
};

/// Restarts `o` the way a pass restarts an object: as an obstacle when it carries a
/// `BarrierController` (even when it also carries a pickup), else as a pickup; false when it is
/// neither.
bool RestartTrackObject(mz::SceneObject* o);

/// The companion rule shared by obstacles and pickups: each entry is shown and restarted as an
/// obstacle or a pickup; an entry that is neither is a plain group whose children are all pickups.
void StartTrackObjects(const std::vector<mz::Ref<mz::SceneObject>>& listObject);

