#pragma once
// The follow camera on the main camera object. Between runs it plays the menu-to-run animation;
// once that animation reaches its "CameraMenuRun" state it follows the runner with a position and
// an angle offset, easing towards them with the follow time `timeFollow`: each frame it covers
// frame time / timeFollow of the way. Near the ground it follows the runner's height only partly,
// so a jump does not shake the view. It can also be parked at a fixed pose for a while.
//
// Its frame step is a LateUpdate, so it sees where the runner ended the frame. A shake (a crash) is
// drawn on top of the follow: it is taken off again before the next follow step, so it never moves
// where the camera goes.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class CameraController : public mz::Component {
  MZ_COMPONENT(CameraController)

 public:
  float timeFollow = 0.25f;        // seconds; smaller follows more tightly (0.01 is practically locked)
  float originTimeFollow = 0.25f;  // restored by ResetTimeFollow; taken from timeFollow at start
  mz::Vector3 originPoint;         // menu position, and the offset from the runner during a run
  mz::Vector3 originAngle;         // menu angles, and the angle offset during a run
  mz::Vector3 originDeltaPoint;
  mz::Vector3 originDeltaAngle;
  mz::Vector3 deltaPoint;
  mz::Vector3 deltaAngle;
  bool mesStartFollow = false;
  mz::Ref<mz::SceneObject> objectFollow;
  float heightBasic = -1;    // reference ground height
  float heightUnder = -20.7f;  // reference while the runner is below heightBasic
  float numConver = 3.5f;    // divisor of the height damping
  float heightMaxAllow = 15;  // above reference + this the height is followed in full
  bool allowFollow = true;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  /// The follow step: towards the runner plus the offsets, by frame time / timeFollow.
  void Follow();
  void Visit(mz::FieldVisitor& v) override;

  /// A run is set up: back to the menu pose, following again once the animation has run.
  void CallStart();
  void ResetTimeFollow() { timeFollow = originTimeFollow; }
  float GetOriginTimeFollow() const { return originTimeFollow; }
  void ResetDeltaPoint();
  void UpdateDeltaPoint(mz::Vector3 addPoint, mz::Vector3 addAngle);
  void SetObjectFollow(mz::SceneObject* newObject) { objectFollow = newObject; }
  /// The camera at its menu pose (originPoint, originAngle), absolute.
  void ResetPointAngle();
  /// Parks the camera at a pose for timeStay seconds, then follows with newTimeFollow.
  void SetPointAngle(mz::Vector3 newPoint, mz::Vector3 newAngle, float timeStay, float newTimeFollow);
  void StartAllowFollow() { allowFollow = true; }
  void StopAllowFollow() { allowFollow = false; }
  /// The reference height: heightUnder while the runner is below heightBasic.
  float GetHeightBasicNow() const;
  /// Waits for the menu-to-run animation's end state, then starts following the runner.
  void CheckDoneAnimation();
  /// Shakes the view for `seconds`, by up to `size` units at the start and dying away.
  void Shake(float seconds, float size);
  /// The shake's part of the camera's position this frame (zero when still).
  mz::Vector3 shakeOffset() const { return shakeOffset_; }

 private:
  /// Ends a shake where the camera is placed outright (the shake's offset is not taken off again).
  void StopShake();
  float shakeTime_ = 0;  // length of the shake under way
  float shakeAge_ = 0;   // seconds since it began
  float shakeSize_ = 0;
  mz::Vector3 shakeOffset_;
};
