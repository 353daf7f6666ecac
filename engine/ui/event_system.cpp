/*
 * Turns raw pointer events into handler calls, keeping one Pointer record per pointer id between
 * them. Dispatch refreshes the position and the hit, then sends the event on by phase: a down
 * settles hover and lets Press choose the press, click and drag handlers, moves may turn the press
 * into a drag, and an up or cancel ends it in Release. Handlers are found by climbing from the hit
 * object through its parents, so a graphic need not handle anything itself. Hits are tested
 * against the nodes of the last canvas layout.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/outside_click.h"

namespace mz {

// Canvases and nodes are both kept in drawing order, so walking each backwards meets the
// front-most first and the first match wins. The clip is compared in window pixels, the element's
// own rect in its local space.
UiHit EventSystem::Raycast(Vector2 p) const {
  std::vector<Canvas*> roots = Canvas::ActiveRoots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    const auto& nodes = (*it)->nodes();
    for (size_t i = nodes.size(); i-- > 0;) {
      const UiNode& n = nodes[i];
      if (!n.graphic || !n.graphic->raycastTarget || !n.blocksRaycasts) continue;
      if (!n.clip.Contains(p)) continue;
      Vector2 local = n.rt->ScreenToLocal(p);
      if (!n.rt->rect().Contains(local) || !n.graphic->HitsLocalPoint(local)) continue;
      return {n.rt->gameObject(), n.graphic, *it};
    }
  }
  return {};
}

// Disabled components and inactive objects are passed over, so the event climbs on to the next
// handler above. Within one object the order of its components decides.
Component* EventSystem::FindHandler(SceneObject* from, uint32_t kind) {
  for (SceneObject* o = from; o; o = o->parentObject()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (h->pointerEvents() & kind)) return c.get();
    }
  }
  return nullptr;
}

bool EventSystem::IsPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

namespace {
PointerHandler* H(const Ref<Component>& c) { return c ? dynamic_cast<PointerHandler*>(c.Get()) : nullptr; }
bool Contains(const std::vector<Ref<Component>>& v, Component* c) {
  return std::any_of(v.begin(), v.end(), [&](const Ref<Component>& r) { return r.Get() == c; });
}
}  // namespace

// Compares the chain under the pointer with the handlers entered earlier. Those in both get no
// call, those that dropped out get an exit, and the exits go out before the enters. A null hit
// therefore exits everything.
void EventSystem::UpdateHover(Pointer& p, SceneObject* hit) {
  // Every handler of enter/exit on the chain above the hit is "inside".
  std::vector<Component*> now;
  for (SceneObject* o = hit; o; o = o->parentObject())
    for (auto& c : o->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && (h->pointerEvents() & (PointerHandler::kEnter | PointerHandler::kExit)))
        now.push_back(c.get());
  std::vector<Ref<Component>> keep;
  for (auto& old : p.hovered) {
    Component* c = old.Get();
    if (!c) continue;
    if (std::find(now.begin(), now.end(), c) != now.end()) keep.push_back(old);
    else if (auto* h = dynamic_cast<PointerHandler*>(c)) h->OnPointerExit(p.data);
  }
  for (Component* c : now)
    if (!Contains(keep, c)) {
      keep.push_back(c);
      dynamic_cast<PointerHandler*>(c)->OnPointerEnter(p.data);
    }
  p.hovered = std::move(keep);
}

void EventSystem::Press(Pointer& p) {
  SceneObject* hit = p.data.hit.Get();
  p.pressed = true;
  p.data.pressPosition = p.data.position;
  p.data.pressTime = static_cast<float>(Time::unscaledTime);
  p.data.dragging = false;
  p.data.eligibleForClick = true;
  p.outsideArmed.clear();
  // Only boxes the press missed are armed, and Release checks again, so a press that starts inside
  // a box and slides out does not count as an outside click.
  for (OutsideClick* oc : OutsideClick::Enabled())
    if (oc->gameObject()->activeInHierarchy() && !oc->Contains(hit)) p.outsideArmed.push_back(oc);
  p.press = FindHandler(hit, PointerHandler::kDown);
  p.click = FindHandler(hit, PointerHandler::kClick);
  p.drag = FindHandler(hit, PointerHandler::kDrag);
  // With no down handler the click handler fills the press slot, so it still gets the up if it
  // listens for one.
  if (!p.press) p.press = p.click;
  if (auto* h = H(p.drag)) h->OnInitializePotentialDrag(p.data);
  if (auto* h = H(p.press); h && (h->pointerEvents() & PointerHandler::kDown)) h->OnPointerDown(p.data);
}

void EventSystem::Release(Pointer& p, bool cancelled) {
  SceneObject* hit = p.data.hit.Get();
  if (auto* h = H(p.press); h && (h->pointerEvents() & PointerHandler::kUp)) h->OnPointerUp(p.data);
  // A click needs the release over the same handler the press chose.
  if (!cancelled && p.data.eligibleForClick && p.click && FindHandler(hit, PointerHandler::kClick) == p.click.Get())
    if (auto* h = H(p.click)) h->OnPointerClick(p.data);
  if (p.data.dragging)
    if (auto* h = H(p.drag); h && (h->pointerEvents() & PointerHandler::kEndDrag)) h->OnEndDrag(p.data);
  if (!cancelled)
    for (auto& ref : p.outsideArmed)
      if (auto* oc = static_cast<OutsideClick*>(ref.Get());
          oc && oc->gameObject()->activeInHierarchy() && !oc->Contains(hit) && oc->onOutsideClick)
        oc->onOutsideClick();
  p.outsideArmed.clear();
  p.pressed = false;
  p.data.dragging = false;
  p.press = p.click = p.drag = nullptr;
}

void EventSystem::Dispatch(const PointerEvent& e) {
  Pointer& p = pointers_[e.pointerId];
  p.data.pointerId = e.pointerId;
  // A down has no meaningful previous position, as the last one may belong to an earlier touch
  // elsewhere, so its delta is zero.
  p.data.delta = e.phase == PointerPhase::kDown ? Vector2{} : e.position - p.data.position;
  p.data.position = e.position;
  p.data.scrollDelta = e.scrollDelta;
  UiHit hit = Raycast(e.position);
  p.data.hit = hit.object;

  switch (e.phase) {
    case PointerPhase::kDown:
      // A second down without an up between cancels the first press: its handler gets the up it is
      // owed, but no click follows.
      if (p.pressed) Release(p, true);
      UpdateHover(p, hit.object);
      Press(p);
      break;
    case PointerPhase::kMove: {
      UpdateHover(p, hit.object);
      if (!p.pressed) break;
      if (!p.data.dragging && p.drag) {
        std::vector<Canvas*> roots = Canvas::ActiveRoots();
        // The threshold is in canvas units and positions are in window pixels, so it is scaled: 10
        // units at a scale of 1.5 need more than 15 pixels. Off every graphic, the front-most
        // canvas supplies the scale.
        float scale = hit.canvas ? hit.canvas->scaleFactor() : (roots.empty() ? 1 : roots.back()->scaleFactor());
        float threshold = H(p.drag)->UsesDragThreshold() ? dragThreshold * scale : 0;
        if ((p.data.position - p.data.pressPosition).Magnitude() > threshold) {
          p.data.dragging = true;
          if (auto* h = H(p.drag); h && (h->pointerEvents() & PointerHandler::kBeginDrag)) h->OnBeginDrag(p.data);
          // The pointer now belongs to the drag: a different press target lets go without a click.
          if (p.press.Get() != p.drag.Get()) {
            if (auto* h = H(p.press); h && (h->pointerEvents() & PointerHandler::kUp)) h->OnPointerUp(p.data);
            p.press = nullptr;
          }
          // Cleared even when one handler takes both press and drag, so a press that became a drag
          // does not end in a click.
          p.data.eligibleForClick = false;
        }
      }
      if (p.data.dragging)
        if (auto* h = H(p.drag)) h->OnDrag(p.data);
      break;
    }
    case PointerPhase::kUp:
    case PointerPhase::kCancel:
      if (p.pressed) Release(p, e.phase == PointerPhase::kCancel);
      // A touch leaves the screen with its finger; a mouse keeps hovering.
      if (e.pointerId != 0) UpdateHover(p, nullptr);
      break;
    case PointerPhase::kScroll:
      if (auto* h = dynamic_cast<PointerHandler*>(FindHandler(hit.object, PointerHandler::kScroll))) h->OnScroll(p.data);
      break;
  }
}

}  // namespace mz
