/*
 * Keeps enabled lights in one process-wide list and picks the strongest from it. listIndex_ holds
 * a light's place there, or -1 when unlisted, so repeated calls do nothing and removal needs no
 * search.
 */
#include "engine/render/light.h"

#include "engine/core/process_static.h"
#include "engine/core/scene_object.h"

namespace mz {
namespace {
std::vector<Light*>& Registry() {
  return ProcessStatic<std::vector<Light*>>::Get();  // outlives every light
}
}  // namespace

Light::~Light() {
  if (listIndex_ >= 0) OnDisable();
}

void Light::Visit(FieldVisitor& v) {
  v("color", color);
  v("intensity", intensity);
}

void Light::OnEnable() {
  if (listIndex_ >= 0) return;
  auto& list = Registry();
  listIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

void Light::OnDisable() {
  if (listIndex_ < 0) return;
  auto& list = Registry();
  Light* last = list.back();
  // The last light fills the gap: removing A from [A, B, C] leaves [C, B].
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
}

Vector3 Light::directionToLight() const { return -(transform()->forward().Normalized()); }

const std::vector<Light*>& Light::All() { return Registry(); }

Light* Light::Main() {
  Light* best = nullptr;
  float bestPower = -1;
  for (Light* l : Registry()) {
    float p = l->intensity * (l->color.r + l->color.g + l->color.b);
    // Strictly greater, so of equally strong lights the one earlier in the list wins.
    if (p > bestPower) best = l, bestPower = p;
  }
  return best;
}

}  // namespace mz
