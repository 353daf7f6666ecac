#pragma once
// The side of the runner's body that a contact touched, as the collision rules classify it.
#include <cstdint>

enum class TypeCollider : int32_t {
  top = 0,     // never assigned
  bottom = 1,  // ground under the feet, or a contact treated as ground (a side graze)
  right = 2,
  left = 3,
  front = 4,   // head-on: a crash unless a board absorbs it
  slower = 5,  // an obstacle that only slows the world
};
