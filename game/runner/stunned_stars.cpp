/*
 * Turns and gently bobs its object while it is active, then deactivates it once the time since the
 * last enabling reaches timeShow.
 */
#include "game/runner/stunned_stars.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void StunnedStars::OnEnable() { shown_ = 0; }

void StunnedStars::Update() {
  const float dt = mz::Time::deltaTime;
  transform()->Rotate({0, speedRotate * dt, 0});
  // A gentle bob keeps the ring alive.
  mz::Vector3 p = transform()->localPosition();
  // The sine acts as a speed, so the height swings by about 0.03 units in all.
  p.y += std::sin(static_cast<float>(mz::Time::time) * 9.0f) * 0.15f * dt;
  transform()->SetLocalPosition(p);
  shown_ += dt;
  if (shown_ >= timeShow) gameObject()->SetActive(false);
}

void StunnedStars::Visit(mz::FieldVisitor& v) {
  v("speedRotate", speedRotate);
  v("timeShow", timeShow);
}
