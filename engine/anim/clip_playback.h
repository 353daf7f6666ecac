#pragma once
// The mechanics Animation and Animator share: one clip bound to the objects under a root, its time,
// the events its time passes, and the cross-fade from the pose those objects had when it began.
//
// Time and events: a step moves the time by frame time × speed and fires every event it passes, each
// once, in the order passed, however many events one long frame jumps over; a loop that wraps fires
// the events of each lap. An event exactly at the start time fires in the first step after Begin.
// The step of the frame in which the clip began does not move it: that frame's time passed before
// the clip was asked for, so a clip begun in Update shows its first pose in the same frame.
//
// Cross-fade: Begin with a fade keeps the values the new clip's targets have at that moment and
// blends from them to the clip over the fade (rotations by slerp, active flags switch at once). The
// old clip is not sampled further, so its events stop and it reads as not playing.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"

namespace mz {

class Component;
class SceneObject;

/// Which clock drives a player.
enum class AnimUpdateMode {
  kNormal,        // scaled game time: holds while the game is paused
  kUnscaledTime,  // real time: dialogs and pause menus animate while the game time stands still
};

class ClipPlayback {
 public:
  void SetClip(ClipHandle clip);
  const ClipHandle& clip() const { return clip_; }
  float length() const { return clip_ ? clip_->length() : 0; }

  double time() const { return time_; }
  void SetTime(double t) { time_ = t; }

  /// Binds the clip's tracks to the objects under `root` (missing ones are skipped) and starts
  /// counting from the current time; `fadeSeconds` > 0 blends in from the objects' current values.
  void Begin(SceneObject* root, float fadeSeconds);
  /// Lets go of the bound objects; the time is kept.
  void End();
  bool bound() const { return bound_; }

  /// Advances by `frameDelta` × `speed` (negative plays backwards) and the fade by `frameDelta`;
  /// appends the events passed to `fired`. True when a once clip reached its end in this step (its
  /// start, playing backwards).
  bool Step(float frameDelta, float speed, WrapMode wrap, std::vector<AnimationEvent>* fired);
  /// Writes the pose at the current time to the bound objects.
  void Apply();

  bool fading() const { return fadeLength_ > 0 && fadeElapsed_ < fadeLength_; }
  /// 0 at the start of a fade, 1 once it is over (or without one).
  float fadeWeight() const;
  /// Bumped by every Begin and End, so a caller can tell that a callback run inside Apply started
  /// something else.
  uint32_t generation() const { return generation_; }

 private:
  struct Binding {
    Ref<SceneObject> object;
    Ref<Component> animatable;  // float and colour tracks: the component that owns the name
    bool searchOnSet = false;   // no component answered the getter; ask each setter on first apply
    bool hasFrom = false;       // a value was captured for the fade
    std::array<float, 4> from{};
  };
  void Bind(SceneObject* root, bool capture);
  void FireForward(double t0, double t1, bool includeStart, std::vector<AnimationEvent>* fired) const;
  void FireBackward(double t0, double t1, bool includeStart, std::vector<AnimationEvent>* fired) const;
  Component* FindAnimatable(SceneObject* o, const ClipTrack& t, Binding& b);

  ClipHandle clip_;
  double time_ = 0;  // double so many small frames sum to a clip's length without drift
  std::vector<Binding> bindings_;  // one per track of the clip, same order
  bool bound_ = false;
  bool startPending_ = false;  // events exactly at the start time are still due
  int64_t beginFrame_ = -1;
  float fadeLength_ = 0;
  float fadeElapsed_ = 0;
  uint32_t generation_ = 0;
};

/// Writes the pose of `clip` at `time` to the objects under `root`, once (viewers, tools, tests).
void SampleClip(const AnimationClip& clip, SceneObject* root, float time);

/// Event handlers by function name, as players keep them; "" hears every event.
using AnimationEventHandlers = std::vector<std::pair<std::string, AnimationEventHandler>>;

/// Delivers `events` in order: to the matching handlers, then to every AnimationEventReceiver on the
/// player's object. Stops when a handler destroyed the player.
void DispatchAnimationEvents(Component* player, const AnimationEventHandlers& handlers,
                             const std::vector<AnimationEvent>& events);

}  // namespace mz
