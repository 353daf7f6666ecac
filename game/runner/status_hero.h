#pragma once
// What the runner is doing. The collision rules, the chaser and the run lifecycle read it; the
// values are part of saved replays and debug dumps, so members keep their numbers.
#include <cstdint>

enum class StatusHero : int32_t {
  idle = 0,   // never set during a run
  run = 1,    // running: start of a run, end of any action, landing, revive
  jump = 2,   // every accepted "up" command
  down = 3,   // never set: the roll is tracked by HeroController::isDown
  left = 4,   // never set
  right = 5,  // never set
  fall = 6,   // in a free fall
  fallA = 7,  // crashed head-on or backwards
  fallB = 8,  // thrown back out of the scene, or the game frozen
  fallC = 9,  // caught by the chaser
};
