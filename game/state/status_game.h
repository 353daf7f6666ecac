#pragma once
// The game state that drives every frame of a run.
#include <cstdint>

enum class StatusGame : int32_t {
  menu = 0,         // menu shown, nothing runs
  start = 1,        // intro: the runner and the chaser walk into place
  play = 2,         // running
  pause = 3,        // kept for completeness; a pause freezes time and leaves `play` in place
  flyScene = 4,     // the runner is carried by the flying camera
  over = 5,         // crashed; the save-me offer and the end of the run follow
  bonusEffect = 6,  // kept for completeness; nothing enters it
  stop = 7,         // the run is frozen by the runner; a pending save-me offer is dropped
};
