#pragma once
// Game time. Scaled time stops while `timeScale` is 0 (pause, buy dialogs, the resume countdown);
// real time always runs. Tests drive time by hand through Engine::Frame.
#include <cstdint>

namespace mz {

struct Time {
  static inline float deltaTime = 0;          // scaled seconds of this frame
  static inline float unscaledDeltaTime = 0;  // real seconds of this frame
  static inline float fixedDeltaTime = 0.02f;
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // a long stall never runs a burst of fixed steps
  static inline double time = 0;          // scaled seconds since start
  static inline double fixedTime = 0;     // scaled seconds of fixed steps run
  static inline double unscaledTime = 0;  // real seconds since start
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    time = fixedTime = unscaledTime = 0;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace mz
