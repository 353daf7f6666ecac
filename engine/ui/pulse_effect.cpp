#include "engine/ui/pulse_effect.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz {

void PulseEffect::OnEnable() {
  UiBehaviour::OnEnable();
  baseScale_ = gameObject()->transform().localScale();
  time_ = 0;
}

void PulseEffect::OnDisable() {
  UiBehaviour::OnDisable();
  gameObject()->transform().SetLocalScale(baseScale_);
}

void PulseEffect::Update() {
  time_ += Time::unscaledDeltaTime;
  float phase = period > 0 ? std::fmod(time_, period) / period : 0;
  // 0 at the start and end of each beat, the full amplitude half way: no jump between beats.
  float k = 1 + amplitude * 0.5f * (1 - std::cos(phase * 2 * mathf::kPi));
  gameObject()->transform().SetLocalScale({baseScale_.x * k, baseScale_.y * k, baseScale_.z});
}

}  // namespace mz
