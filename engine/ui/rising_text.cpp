/*
 * Plays a one-shot animation of position, scale and alpha from a single clock that Restart sets to
 * zero, and ends by destroying or deactivating the object.
 */
#include "engine/ui/rising_text.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace mz {

void RisingText::Visit(FieldVisitor& v) {
  v("duration", duration);
  v("riseDistance", riseDistance);
  v("fadeFrom", fadeFrom);
  v("popScale", popScale);
  v("destroyWhenDone", destroyWhenDone);
}

void RisingText::OnEnable() {
  UiBehaviour::OnEnable();
  Restart();
}

void RisingText::Restart() {
  RectTransform* rt = rectTransform();
  if (rt) start_ = rt->anchoredPosition;
  time_ = 0;
  finished_ = false;
}

void RisingText::Update() {
  if (finished_) return;
  time_ += Time::unscaledDeltaTime;
  float t = duration > 0 ? mathf::Clamp01(time_ / duration) : 1;
  // Ease-out: half way through the time, three quarters of the rise is done.
  float ease = 1 - (1 - t) * (1 - t);
  if (RectTransform* rt = rectTransform()) rt->anchoredPosition = {start_.x, start_.y + riseDistance * ease};
  float pop = mathf::Clamp01(t * 5);
  float s = popScale + (1 - popScale) * pop;
  gameObject()->transform().SetLocalScale({s, s, 1});
  auto* g = GetComponent<CanvasGroup>();
  if (!g) g = gameObject()->AddComponent<CanvasGroup>();
  // With fadeFrom 0.55, t 0.775 gives alpha 0.5. The floor on the divisor avoids dividing by zero
  // when fadeFrom is 1.
  g->alpha = t < fadeFrom ? 1 : 1 - (t - fadeFrom) / std::max(1e-3f, 1 - fadeFrom);
  g->blocksRaycasts = false;
  if (t < 1) return;
  finished_ = true;
  if (destroyWhenDone) Destroy(gameObject());
  else gameObject()->SetActive(false);
}

}  // namespace mz
