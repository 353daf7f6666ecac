#pragma once
// Events placed on a clip at given times ("StartMainGame" at the end of the menu's play transition,
// a footstep in a run cycle). A playing clip fires each event once each time its time passes it.
//
// Who hears them: handlers added in code on the Animation or Animator that plays the clip, and every
// component on the same object that also derives from AnimationEventReceiver. Events are delivered
// after the frame's pose has been written, so a handler sees the pose of the moment it fired, and a
// handler may play, trigger, destroy or deactivate freely.
#include <functional>
#include <string>

namespace mz {

struct AnimationEvent {
  float time = 0;
  std::string functionName;  // what the receiver should do
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

using AnimationEventHandler = std::function<void(const AnimationEvent&)>;

}  // namespace mz
