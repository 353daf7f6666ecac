/*
 * Plays one clip on the objects under a root. Begin resolves each track to a Binding and may
 * capture the current values for a fade; Step then moves time_ and the fade and collects the
 * events passed, and Apply samples the clip at time_ and writes the blended pose. Bindings and
 * tracks are matched by index, so both loops must walk the tracks in the same order. Step only
 * collects events; the player hands them to DispatchAnimationEvents afterwards, so handlers do not
 * run in the middle of a step.
 */
#include "engine/anim/clip_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animatable.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz {
namespace {

// Float sums of frame times land a hair short of a key time; this much short still counts as there.
constexpr double kTimeEpsilon = 1e-5;
// A loop far shorter than a frame would fire its events without end; a step stops after this many laps.
constexpr int kMaxLapsPerStep = 16;

// A cross-cast: it gives null for a component that does not implement Animatable, and for a null
// pointer.
Animatable* AsAnimatable(Component* c) { return dynamic_cast<Animatable*>(c); }

}  // namespace

void ClipPlayback::SetClip(ClipHandle clip) {
  // Setting the same clip again keeps its time and bindings, so a caller that wants a restart must
  // also call SetTime.
  if (clip_ == clip) return;
  End();
  clip_ = std::move(clip);
  time_ = 0;
}

void ClipPlayback::Begin(SceneObject* root, float fadeSeconds) {
  ++generation_;
  // A negative fade counts as none.
  fadeLength_ = std::max(0.0f, fadeSeconds);
  fadeElapsed_ = 0;
  // The first Step uses this up, so that one step treats its start time as inclusive.
  startPending_ = true;
  beginFrame_ = Time::frameCount;
  Bind(root, fadeLength_ > 0);
}

void ClipPlayback::End() {
  ++generation_;
  bindings_.clear();
  bound_ = false;
  fadeLength_ = fadeElapsed_ = 0;
  startPending_ = false;
}

float ClipPlayback::fadeWeight() const {
  // Testing the length first also avoids a division by zero. At 0.1 s into a 0.4 s fade the weight
  // is 0.25.
  if (fadeLength_ <= 0 || fadeElapsed_ >= fadeLength_) return 1;
  return fadeElapsed_ / fadeLength_;
}

// ---- binding ------------------------------------------------------------------------------------

Component* ClipPlayback::FindAnimatable(SceneObject* o, const ClipTrack& t, Binding& b) {
  // The first component whose getter answers wins, so component order decides when two share a
  // property name. Its current value goes straight into the binding as the start of a fade.
  for (const auto& c : o->components()) {
    Animatable* a = AsAnimatable(c.get());
    if (!a || c->isDestroying()) continue;
    bool owns = false;
    if (t.property() == ClipProperty::kFloat) {
      if (auto v = a->GetAnimatedFloat(t.propertyName())) {
        owns = true;
        b.from[0] = *v;
      }
    } else if (auto v = a->GetAnimatedColor(t.propertyName())) {
      owns = true;
      b.from = {v->r, v->g, v->b, v->a};
    }
    if (owns) {
      b.hasFrom = true;
      return c.get();
    }
  }
  b.searchOnSet = true;
  return nullptr;
}

void ClipPlayback::Bind(SceneObject* root, bool capture) {
  bindings_.clear();
  bound_ = root != nullptr && clip_ != nullptr;
  if (!bound_) return;
  // Skipped tracks keep an empty slot too, so the index in Apply still fits the track.
  bindings_.resize(clip_->tracks().size());
  size_t i = 0;
  for (const ClipTrack& t : clip_->tracks()) {
    Binding& b = bindings_[i++];
    SceneObject* o = t.path().empty() ? root : root->GetChild(t.path());
    if (!o) continue;  // a missing part is skipped, never an error
    b.object = o;
    const Transform& tr = o->transform();
    switch (t.property()) {
      case ClipProperty::kLocalPosition: {
        Vector3 p = tr.localPosition();
        b.from = {p.x, p.y, p.z, 0};
        b.hasFrom = true;
        break;
      }
      case ClipProperty::kLocalRotation: {
        Quaternion q = tr.localRotation();
        b.from = {q.x, q.y, q.z, q.w};
        b.hasFrom = true;
        break;
      }
      case ClipProperty::kLocalScale: {
        Vector3 s = tr.localScale();
        b.from = {s.x, s.y, s.z, 0};
        b.hasFrom = true;
        break;
      }
      case ClipProperty::kFloat:
      case ClipProperty::kColor:
        b.animatable = FindAnimatable(o, t, b);
        break;
      case ClipProperty::kActive:
        break;
    }
    // The cases above store a value whether or not a fade was asked for. Clearing the flag makes
    // Apply write the clip's value unmixed.
    if (!capture) b.hasFrom = false;
  }
}

// ---- time and events ----------------------------------------------------------------------------

void ClipPlayback::FireForward(double t0, double t1, bool includeStart, std::vector<AnimationEvent>* fired) const {
  // The range leaves out t0 and includes t1, so steps that meet do not both fire an event on the
  // border. With steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the first; in the second it
  // fails the test against 0.50001. includeStart lets t0 in as well. Events come out in the order
  // the clip lists them.
  if (!fired) return;
  for (const AnimationEvent& e : clip_->events()) {
    double et = e.time;
    bool after = includeStart ? et >= t0 - kTimeEpsilon : et > t0 + kTimeEpsilon;
    if (after && et <= t1 + kTimeEpsilon) fired->push_back(e);
  }
}

void ClipPlayback::FireBackward(double t0, double t1, bool includeStart, std::vector<AnimationEvent>* fired) const {
  if (!fired) return;
  const auto& ev = clip_->events();
  // Walks the list from its end, so that backward play meets later events first.
  for (auto it = ev.rbegin(); it != ev.rend(); ++it) {
    double et = it->time;
    bool before = includeStart ? et <= t0 + kTimeEpsilon : et < t0 - kTimeEpsilon;
    if (before && et >= t1 - kTimeEpsilon) fired->push_back(*it);
  }
}

bool ClipPlayback::Step(float frameDelta, float speed, WrapMode wrap, std::vector<AnimationEvent>* fired) {
  if (!clip_) return false;
  if (beginFrame_ == Time::frameCount) frameDelta = 0;
  // The fade ignores the state's speed and the direction of play, so it still completes on a state
  // whose speed is 0.
  if (fadeLength_ > 0) fadeElapsed_ = std::min(fadeLength_, fadeElapsed_ + std::abs(frameDelta));
  const double length = clip_->length();
  const double delta = static_cast<double>(frameDelta) * speed;
  const bool first = std::exchange(startPending_, false);
  // A step without movement reports no end, even when the clip already stands there. The first
  // step goes on regardless, so a once clip of zero length finishes in the frame it began.
  if (delta == 0 && !first) return false;

  // Loops without length are handled here as well, because the lap walk would make no progress and
  // fmod would divide by zero. They never report an end.
  if (wrap == WrapMode::kOnce || length <= 0) {
    if (delta >= 0) {
      // Time stops at the clip's end: at 0.9 of a 1 s clip, a step of 0.2 gives 1.0 and returns
      // true.
      double end = std::min(time_ + delta, length);
      FireForward(time_, end, first, fired);
      time_ = end;
      return wrap == WrapMode::kOnce && end >= length - kTimeEpsilon;
    }
    double end = std::max(time_ + delta, 0.0);
    FireBackward(time_, end, first, fired);
    time_ = end;
    return wrap == WrapMode::kOnce && end <= kTimeEpsilon;
  }

  // Loops: walk lap by lap so every event of every lap passed fires once.
  double t = std::clamp(time_, 0.0, length);
  double left = std::abs(delta);
  bool include = first;
  // Time still left after the last permitted lap is dropped.
  for (int lap = 0; lap < kMaxLapsPerStep; ++lap) {
    // With length 1, t at 0.9 and 0.2 left, the first lap fires up to 1 and leaves 0.1, then the
    // second starts at 0 with its start included and stops at 0.1.
    if (delta > 0) {
      double room = length - t;
      if (left < room - kTimeEpsilon) {
        FireForward(t, t + left, include, fired);
        t += left;
        break;
      }
      FireForward(t, length, include, fired);
      left -= room;
      t = 0;
    } else {
      double room = t;
      if (left < room - kTimeEpsilon) {
        FireBackward(t, t - left, include, fired);
        t -= left;
        break;
      }
      FireBackward(t, 0, include, fired);
      left -= room;
      t = length;
    }
    include = true;  // the new lap's start is a fresh pass over its first events
  }
  // A t equal to the length becomes 0. fmod keeps the sign, so a t slightly below zero still needs
  // the next line.
  time_ = std::fmod(t, length);
  if (time_ < 0) time_ += length;
  return false;
}

// ---- pose ---------------------------------------------------------------------------------------

void ClipPlayback::Apply() {
  if (!bound_ || !clip_) return;
  const float w = fadeWeight();
  const bool blend = w < 1;
  const float t = static_cast<float>(time_);
  const uint32_t gen = generation_;
  size_t i = 0;
  for (const ClipTrack& track : clip_->tracks()) {
    // Setting an active flag runs enable callbacks, which may play something else on this player.
    if (generation_ != gen || i >= bindings_.size()) return;
    Binding& b = bindings_[i++];
    // A null object skips only its own track; the index has already moved on.
    SceneObject* o = b.object.Get();
    if (!o) continue;
    Transform& tr = o->transform();
    const bool mix = blend && b.hasFrom;
    switch (track.property()) {
      case ClipProperty::kLocalPosition: {
        Vector3 v = track.SampleVector(t);
        if (mix) v = Vector3::Lerp({b.from[0], b.from[1], b.from[2]}, v, w);
        tr.SetLocalPosition(v);
        break;
      }
      case ClipProperty::kLocalRotation: {
        // The track holds Euler angles. Converting them first lets the fade run between two
        // quaternions.
        Quaternion q = Quaternion::Euler(track.SampleVector(t));
        if (mix) q = Quaternion::Slerp({b.from[0], b.from[1], b.from[2], b.from[3]}, q, w);
        tr.SetLocalRotation(q);
        break;
      }
      case ClipProperty::kLocalScale: {
        Vector3 v = track.SampleVector(t);
        if (mix) v = Vector3::Lerp({b.from[0], b.from[1], b.from[2]}, v, w);
        tr.SetLocalScale(v);
        break;
      }
      case ClipProperty::kFloat: {
        float v = track.SampleFloat(t);
        if (mix) v = mathf::Lerp(b.from[0], v, w);
        if (Component* c = b.animatable.Get()) {
          AsAnimatable(c)->SetAnimatedFloat(track.propertyName(), v);
        } else if (b.searchOnSet) {
          // Cleared before the search, so a name that no setter accepts costs one pass over the
          // components, not one per frame. A setter that accepts is remembered for later calls. No
          // getter answered for this binding, so there was no value to blend from.
          b.searchOnSet = false;
          for (const auto& comp : o->components())
            if (Animatable* a = AsAnimatable(comp.get()); a && a->SetAnimatedFloat(track.propertyName(), v)) {
              b.animatable = comp.get();
              break;
            }
        }
        break;
      }
      case ClipProperty::kColor: {
        Color v = track.SampleColor(t);
        if (mix) v = Color::Lerp({b.from[0], b.from[1], b.from[2], b.from[3]}, v, w);
        if (Component* c = b.animatable.Get()) {
          AsAnimatable(c)->SetAnimatedColor(track.propertyName(), v);
        } else if (b.searchOnSet) {
          b.searchOnSet = false;
          for (const auto& comp : o->components())
            if (Animatable* a = AsAnimatable(comp.get()); a && a->SetAnimatedColor(track.propertyName(), v)) {
              b.animatable = comp.get();
              break;
            }
        }
        break;
      }
      case ClipProperty::kActive:
        o->SetActive(track.SampleActive(t));
        break;
    }
  }
}

// Poses through a temporary player. Step is not called, so no events are collected, and a fade of
// 0 writes the clip's values in full.
void SampleClip(const AnimationClip& clip, SceneObject* root, float time) {
  ClipPlayback p;
  p.SetClip(ClipHandle(&clip, [](const AnimationClip*) {}));  // borrowed for this call only
  // Must follow SetClip, which sets the time back to 0.
  p.SetTime(time);
  p.Begin(root, 0);
  p.Apply();
}

void DispatchAnimationEvents(Component* player, const AnimationEventHandlers& handlers,
                             const std::vector<AnimationEvent>& events) {
  Ref<Component> alive(player);
  for (const AnimationEvent& e : events) {
    // A handler may add or clear handlers: index by index, and call a copy.
    const size_t n = handlers.size();
    // The count is taken before delivery, so a handler appended during an event first hears the
    // next one.
    for (size_t i = 0; i < n && i < handlers.size() && alive; ++i) {
      if (!handlers[i].first.empty() && handlers[i].first != e.functionName) continue;
      AnimationEventHandler h = handlers[i].second;
      h(e);
    }
    if (!alive) return;
    SceneObject* o = player->gameObject();
    // The size is read again on each pass, so a receiver added to the object during this event can
    // still get it.
    for (size_t i = 0; i < o->components().size() && alive; ++i) {
      Component* c = o->components()[i].get();
      if (auto* r = dynamic_cast<AnimationEventReceiver*>(c); r && !c->isDestroying()) r->OnAnimationEvent(e);
    }
    if (!alive) return;
  }
}

}  // namespace mz
