#pragma once
// One per obstacle on a chunk (barriers, parked and moving trains). At every pass of its chunk the
// obstacle decides whether it is used at all; a live obstacle then moves towards the runner when it
// has a speed of its own, gives its warning (horn and lights) once when it comes close, and counts
// itself as dodged and hides once it is behind the runner.
//
// The runner stands at z = 0, so an obstacle's world z is its distance ahead of the runner; "near"
// below is the z of its end nearest the runner, z - lengthBarrier / 2.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/state/modules_types.h"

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
  /// The warning sound. A template names it in `audioHornName` (a clip of the sound library); an
  /// obstacle with warning lights and no sound of its own takes the synthesised horn.
  Modules::AudioClipRef audioHorn;
  std::string audioHornName;
  int percentPlay = 100;
  float distancePlay = 40;
  bool statusPlay = false;  // the warning has been decided at this pass
  bool startNow = false;    // live at this pass; only a live obstacle moves and is counted
  std::vector<mz::Ref<mz::SceneObject>> listMaterials;  // renderers whose second material takes a livery

  void Awake() override;
  void Update() override;

  /// Decides the obstacle's pass: hidden, left out for its replacements, or live. Called by the
  /// chunk restart for every obstacle it shows; virtual so tests can watch the pass.
  virtual void CallStart();
  /// Shows every entry and restarts it as an obstacle, a pickup, or a group of pickups.
  void CallStartObject(const std::vector<mz::Ref<mz::SceneObject>>& listObject);
  /// Ends the live state early (revive clearing): the obstacle stops moving and is not counted.
  void ResetBarrier() { startNow = false; }

  void Visit(mz::FieldVisitor& v) override;

  /// Distance ahead of the runner, along z, within which a pass at the start of a run, or after a
  /// flight between scenes, leaves the obstacle out: a standing obstacle needs rangeTakeOff, a mover
  /// 100 units more per unit of its own speed.
  float ClearZone() const;

 private:
  float NearEnd() const;
  void Hide();
  void CountDodged();
  void ApplyLivery();
  void DecideWarning();
};

/// Restarts `o` the way a pass restarts an object: as an obstacle when it carries a
/// `BarrierController` (even when it also carries a pickup), else as a pickup; false when it is
/// neither.
bool RestartTrackObject(mz::SceneObject* o);

/// The companion rule shared by obstacles and pickups: each entry is shown and restarted as an
/// obstacle or a pickup; an entry that is neither is a plain group whose children are all pickups.
void StartTrackObjects(const std::vector<mz::Ref<mz::SceneObject>>& listObject);
