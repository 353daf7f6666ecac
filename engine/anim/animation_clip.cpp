/*
 * Builds clip data and reads it back by time. A track owns four curves, and its property decides
 * how many of them count; Key writes each channel in use at the same time, and the Sample methods
 * evaluate them again. AnimationClip finds or makes tracks by path, property and name, keeps its
 * events sorted, and derives its length from both unless one was set.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cassert>

namespace mz {

// ---- ClipTrack ----------------------------------------------------------------------------------

ClipTrack::ClipTrack(std::string path, ClipProperty property, std::string propertyName)
    : path_(std::move(path)), property_(property), propertyName_(std::move(propertyName)) {
  // An active flag uses curve 0 only, and stepping keeps it from blending between 0 and 1.
  if (property_ == ClipProperty::kActive) curves_[0].SetInterpolation(Interpolation::kConstant);
}

int ClipTrack::channelCount() const {
  switch (property_) {
    case ClipProperty::kLocalPosition:
    case ClipProperty::kLocalRotation:
    case ClipProperty::kLocalScale: return 3;
    case ClipProperty::kColor: return 4;
    case ClipProperty::kFloat:
    case ClipProperty::kActive: return 1;
  }
  return 1;
}

ClipTrack& ClipTrack::Key(float time, Vector3 value) {
  assert(channelCount() == 3 && "a vector key on a track that is not position, rotation or scale");
  // With NDEBUG the assert is gone, and a key of the wrong kind is ignored instead of touching the
  // curves.
  if (channelCount() != 3) return *this;
  curves_[0].AddKey(time, value.x);
  curves_[1].AddKey(time, value.y);
  curves_[2].AddKey(time, value.z);
  return *this;
}

ClipTrack& ClipTrack::Key(float time, float value) {
  assert(property_ == ClipProperty::kFloat && "a float key on a track that is not a float");
  if (property_ != ClipProperty::kFloat) return *this;
  curves_[0].AddKey(time, value);
  return *this;
}

ClipTrack& ClipTrack::Key(float time, Color value) {
  assert(property_ == ClipProperty::kColor && "a colour key on a track that is not a colour");
  if (property_ != ClipProperty::kColor) return *this;
  curves_[0].AddKey(time, value.r);
  curves_[1].AddKey(time, value.g);
  curves_[2].AddKey(time, value.b);
  curves_[3].AddKey(time, value.a);
  return *this;
}

ClipTrack& ClipTrack::Key(float time, bool active) {
  assert(property_ == ClipProperty::kActive && "an active key on a track that is not an active flag");
  if (property_ != ClipProperty::kActive) return *this;
  // Stored as 1 or 0; SampleActive reads 0.5 and above as on.
  curves_[0].AddKey(time, active ? 1.0f : 0.0f);
  return *this;
}

ClipTrack& ClipTrack::SetInterpolation(Interpolation i) {
  if (property_ == ClipProperty::kActive) return *this;  // a flag has no in-between
  // The mode belongs to the curve and not to a key, so it covers keys added before and after this
  // call.
  for (auto& c : curves_) c.SetInterpolation(i);
  return *this;
}

float ClipTrack::endTime() const {
  float end = 0;
  // The search starts from 0, so a track without keys, or with only negative times, ends at 0.
  for (int i = 0; i < channelCount(); ++i) end = std::max(end, curve(i).endTime());
  return end;
}

Vector3 ClipTrack::SampleVector(float time) const {
  // Each axis is interpolated alone, so linear rotation keys of 0 and 720 degrees give 360 halfway
  // and make two full turns.
  return {curves_[0].Evaluate(time), curves_[1].Evaluate(time), curves_[2].Evaluate(time)};
}

Color ClipTrack::SampleColor(float time) const {
  return {curves_[0].Evaluate(time), curves_[1].Evaluate(time), curves_[2].Evaluate(time),
          curves_[3].Evaluate(time)};
}

// ---- AnimationClip ------------------------------------------------------------------------------

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode) : name_(std::move(name)), wrapMode_(wrapMode) {}

float AnimationClip::length() const {
  if (length_ > 0) return length_;
  float end = 0;
  for (const ClipTrack& t : tracks_) end = std::max(end, t.endTime());
  // Events are sorted, so the last is the latest: keys up to 0.66 and an event at 0.8 give a
  // length of 0.8.
  if (!events_.empty()) end = std::max(end, events_.back().time);
  return end;
}

ClipTrack& AnimationClip::Track(const std::string& path, ClipProperty property, const std::string& propertyName) {
  for (ClipTrack& t : tracks_)
    if (t.property() == property && t.path() == path && t.propertyName() == propertyName) return t;
  // A deque's emplace_back leaves references to its elements valid, so tracks handed out earlier
  // can still be keyed.
  return tracks_.emplace_back(path, property, propertyName);
}

ClipTrack& AnimationClip::Position(const std::string& path) { return Track(path, ClipProperty::kLocalPosition); }
ClipTrack& AnimationClip::Rotation(const std::string& path) { return Track(path, ClipProperty::kLocalRotation); }
ClipTrack& AnimationClip::Scale(const std::string& path) { return Track(path, ClipProperty::kLocalScale); }
ClipTrack& AnimationClip::Float(const std::string& path, const std::string& property) {
  return Track(path, ClipProperty::kFloat, property);
}
ClipTrack& AnimationClip::ColorProperty(const std::string& path, const std::string& property) {
  return Track(path, ClipProperty::kColor, property);
}
ClipTrack& AnimationClip::Active(const std::string& path) { return Track(path, ClipProperty::kActive); }

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(functionName);
  return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent e) {
  // upper_bound lands after equal times: with events at 0.2 and 0.5, a new one at 0.5 goes third.
  // length() needs this order.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
  return *this;
}

const char* WrapModeName(WrapMode w) { return w == WrapMode::kLoop ? "loop" : "once"; }

}  // namespace mz
