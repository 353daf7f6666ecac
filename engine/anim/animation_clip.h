#pragma once
// A clip: keyframe curves over the named children of the object that plays it (local position,
// rotation and scale, floats and colours of Animatable components, active flags) and events at
// given times. Clips are made in code or loaded from JSON (anim_json.h) and shared between every
// object that plays them; once handed to a player they are not changed.
//
// Made in code:
//   auto run = std::make_shared<AnimationClip>("HeroRun", WrapMode::kLoop);
//   run->Rotation("Hips/LegL").Key(0, {40, 0, 0}).Key(0.33f, {-40, 0, 0}).Key(0.66f, {40, 0, 0}).Smooth();
//   run->Position("Hips").Key(0, {0, 1, 0}).Key(0.165f, {0, 1.1f, 0}).Key(0.33f, {0, 1, 0});
//   run->Float("Shadow", "alpha").Key(0, 0.5f);
//   run->Active("Dust").Key(0, false).Key(0.3f, true);
//   run->AddEvent(0.33f, "OnStep");
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animation_event.h"
#include "engine/math/vector.h"

namespace mz {

/// What happens when a clip's time reaches its length.
enum class WrapMode {
  kOnce,  // stop there, holding the last pose
  kLoop,  // start again from 0
};

/// The property a track animates on its target object.
enum class ClipProperty {
  kLocalPosition,
  kLocalRotation,  // keyed as Euler angles in degrees, so a roll can turn through 360 and beyond
  kLocalScale,
  kFloat,   // a named float of an Animatable component
  kColor,   // a named colour of an Animatable component
  kActive,  // the object's active flag; always stepped (a key holds until the next)
};

class ClipTrack {
 public:
  ClipTrack(std::string path, ClipProperty property, std::string propertyName = {});

  /// Path of the target under the animated root ("" is the root itself, "Hips/LegL" a grandchild).
  const std::string& path() const { return path_; }
  ClipProperty property() const { return property_; }
  /// The Animatable property name of float and colour tracks.
  const std::string& propertyName() const { return propertyName_; }
  /// 3 for position, rotation and scale, 4 for colours, 1 otherwise.
  int channelCount() const;

  ClipTrack& Key(float time, Vector3 value);  // position, rotation (degrees), scale
  ClipTrack& Key(float time, float value);    // float
  ClipTrack& Key(float time, Color value);    // colour
  ClipTrack& Key(float time, bool active);    // active flag
  ClipTrack& SetInterpolation(Interpolation i);
  ClipTrack& Smooth() { return SetInterpolation(Interpolation::kSmooth); }

  AnimationCurve& curve(int channel) { return curves_[static_cast<size_t>(channel)]; }
  const AnimationCurve& curve(int channel) const { return curves_[static_cast<size_t>(channel)]; }
  /// Time of the last key over all channels.
  float endTime() const;

  Vector3 SampleVector(float time) const;
  float SampleFloat(float time) const { return curves_[0].Evaluate(time); }
  Color SampleColor(float time) const;
  bool SampleActive(float time) const { return curves_[0].Evaluate(time) >= 0.5f; }

 private:
  std::string path_;
  ClipProperty property_;
  std::string propertyName_;
  std::array<AnimationCurve, 4> curves_;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::kOnce);

  const std::string& name() const { return name_; }
  /// The wrap mode a player uses unless it is told otherwise.
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode w) { wrapMode_ = w; }
  /// Seconds: the length set with SetLength, else the time of the last key or event.
  float length() const;
  /// Fixes the length (a loop whose last key is not its end, a hold after the last key); 0 unsets.
  void SetLength(float seconds) { length_ = seconds; }

  // ---- tracks: each returns the existing track for the same target and property, or a new one ----
  ClipTrack& Position(const std::string& path);
  ClipTrack& Rotation(const std::string& path);
  ClipTrack& Scale(const std::string& path);
  ClipTrack& Float(const std::string& path, const std::string& property);
  ClipTrack& ColorProperty(const std::string& path, const std::string& property);
  ClipTrack& Active(const std::string& path);
  ClipTrack& Track(const std::string& path, ClipProperty property, const std::string& propertyName = {});

  /// Events stay sorted by time; two at the same time fire in the order they were added.
  AnimationClip& AddEvent(float time, std::string functionName);
  AnimationClip& AddEvent(AnimationEvent e);

  /// Tracks keep their addresses as more are added.
  const std::deque<ClipTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  WrapMode wrapMode_;
  float length_ = 0;  // 0: derived from the keys and events
  std::deque<ClipTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

/// Clips are shared: every player of a clip holds it by this handle.
using ClipHandle = std::shared_ptr<const AnimationClip>;

const char* WrapModeName(WrapMode w);

}  // namespace mz
