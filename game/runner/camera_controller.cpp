/*
 * Moves the camera through three phases: held by its menu animation, following an object, or
 * parked at a fixed pose. CallStart resets the pose and restarts the animator, and
 * CheckDoneAnimation then polls until the menu move is over, loads the offsets and opens the
 * follow. LateUpdate removes the old shake, runs Follow and adds the new shake, in that order.
 * Code that places the camera outright has to call StopShake first, or the next LateUpdate would
 * subtract an offset the new pose never contained.
 */
#include "game/runner/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"

using mz::Vector3;

void CameraController::Start() {
  allowFollow = true;
  originTimeFollow = timeFollow;
}

void CameraController::OnEnable() {
  // Dropping pending calls first keeps a quick off and on from leaving two polling chains alive.
  CancelInvoke();
  Invoke(&CameraController::CheckDoneAnimation, 0.1f);
}

void CameraController::OnDisable() { CancelInvoke(); }

void CameraController::CallStart() {
  // This also drops a StartAllowFollow still pending from SetPointAngle, which is why allowFollow
  // is set by hand below.
  CancelInvoke();
  deltaPoint = Vector3::zero();
  deltaAngle = Vector3::zero();
  allowFollow = true;
  // Following waits for the menu-to-run move again; the animator was switched off when following
  // began, and turning it on starts it from its menu state.
  mesStartFollow = false;
  ResetPointAngle();
  timeFollow = originTimeFollow;
  if (auto* animator = GetComponent<mz::Animator>()) {
    animator->SetEnabled(false);
    animator->SetEnabled(true);
  }
  Invoke(&CameraController::CheckDoneAnimation, 0.1f);
}

void CameraController::CheckDoneAnimation() {
  mz::Animator* animator = GetComponent<mz::Animator>();
  // Without an animator, or with a disabled one, there is nothing to wait for and following starts
  // at the first check.
  if (animator && animator->enabled() && !animator->IsInState("CameraMenuRun")) {
    Invoke(&CameraController::CheckDoneAnimation, 0.1f);
    return;
  }
  objectFollow = Modules::mainCharacter;
  if (animator) animator->SetEnabled(false);
  deltaPoint = originPoint;
  deltaAngle = originAngle;
  mesStartFollow = true;
  originDeltaPoint = originPoint;
  originDeltaAngle = originAngle;
}

void CameraController::ResetDeltaPoint() {
  deltaPoint = originDeltaPoint;
  deltaAngle = originDeltaAngle;
}

void CameraController::UpdateDeltaPoint(Vector3 addPoint, Vector3 addAngle) {
  // Additions pile up: two calls with a height of 1 raise the offset by 2 until ResetDeltaPoint.
  deltaPoint = deltaPoint + addPoint;
  deltaAngle = deltaAngle + addAngle;
}

void CameraController::ResetPointAngle() {
  StopShake();
  transform()->SetPosition(originPoint);
  transform()->SetEulerAngles(originAngle);
}

void CameraController::SetPointAngle(Vector3 newPoint, Vector3 newAngle, float timeStay, float newTimeFollow) {
  allowFollow = false;
  timeFollow = newTimeFollow;
  StopShake();
  transform()->SetPosition(newPoint);
  transform()->SetEulerAngles(newAngle);
  // Cancels only this timer, so a second parking gets its full stay while the animation poll
  // carries on.
  CancelInvoke(&CameraController::StartAllowFollow);
  Invoke(&CameraController::StartAllowFollow, timeStay);
}

float CameraController::GetHeightBasicNow() const {
  const mz::SceneObject* followed = objectFollow.Get();
  const float y = followed ? followed->transform().position().y : 0;
  return y < heightBasic ? heightUnder : heightBasic;
}

void CameraController::Shake(float seconds, float size) {
  // A negative length becomes 0, which fails LateUpdate's age test and so avoids a division by
  // zero.
  shakeTime_ = std::max(seconds, 0.0f);
  shakeAge_ = 0;
  shakeSize_ = size;
}

void CameraController::StopShake() {
  shakeTime_ = shakeAge_ = 0;
  shakeOffset_ = Vector3::zero();
}

void CameraController::LateUpdate() {
  // Last frame's shake off first: the follow works from where it left the camera.
  mz::Transform* me = transform();
  me->SetPosition(me->position() - shakeOffset_);
  shakeOffset_ = Vector3::zero();
  Follow();
  if (shakeAge_ < shakeTime_) {
    shakeAge_ += mz::Time::deltaTime;
    // Dies away with the square of the time left; the wobble is made of sines of the shake's own
    // clock, so a shake draws no random numbers.
    const float left = std::max(0.0f, 1 - shakeAge_ / shakeTime_);
    // With size 0.4, halfway through left is 0.5 and the wobble is at most 0.1 per axis.
    const float size = shakeSize_ * left * left;
    shakeOffset_ = Vector3{std::sin(shakeAge_ * 61.0f), std::sin(shakeAge_ * 83.0f + 1.3f), 0} * size;
    me->SetPosition(me->position() + shakeOffset_);
  }
}

void CameraController::Follow() {
  mz::SceneObject* followed = objectFollow.Get();
  if (!mesStartFollow || !followed || !allowFollow) return;
  Vector3 offset = deltaPoint;
  const Vector3 angle = deltaAngle;
  const mz::Transform& target = followed->transform();
  const Vector3 at = target.position();

  const auto* hero = followed->GetComponent<HeroController>();
  if (!HeroController::FlightItem() && Modules::statusGame != StatusGame::flyScene && !(hero && hero->hideMeshBonus) &&
      !Modules::allowUseHoverbike) {
    // Near the ground the camera takes only part of the runner's climb, so jumps do not shake it.
    const float h = GetHeightBasicNow();
    // With the default fields h is -1 for a runner at y = 6, so 7 / 3.5 = 2 is taken off and the
    // goal rises 5 units instead of 7.
    if (at.y < h + heightMaxAllow) offset.y = deltaPoint.y - (at.y - h) / numConver;
  }

  // A frame of 0.02 s at timeFollow 0.25 covers 8% of the way; the clamp stops a long frame from
  // overshooting, and a timeFollow of 0 snaps.
  const float t = std::clamp(timeFollow > 0 ? mz::Time::deltaTime / timeFollow : 1.0f, 0.0f, 1.0f);
  mz::Transform* me = transform();
  me->SetPosition(Vector3::Lerp(me->position(), at + offset, t));
  const mz::Quaternion goal = mz::Quaternion::Euler(target.eulerAngles() + angle);
  me->SetRotation(mz::Quaternion::Slerp(me->rotation(), goal, t));
}

void CameraController::Visit(mz::FieldVisitor& v) {
  v("timeFollow", timeFollow);
  v("originTimeFollow", originTimeFollow);
  v("originPoint", originPoint);
  v("originAngle", originAngle);
  v("originDeltaPoint", originDeltaPoint);
  v("originDeltaAngle", originDeltaAngle);
  v("deltaPoint", deltaPoint);
  v("deltaAngle", deltaAngle);
  v("mesStartFollow", mesStartFollow);
  v("objectFollow", objectFollow);
  v("heightBasic", heightBasic);
  v("heightUnder", heightUnder);
  v("numConver", numConver);
  v("heightMaxAllow", heightMaxAllow);
  v("allowFollow", allowFollow);
}
