#pragma once
// What draws coins to the runner. Stored in content as integers.

enum class TypeMagnet {
  magnet = 0,      // the magnet power-up: every coin in reach, to the magnet
  sneaker = 1,     // the jump shoes: coins of the runner's lane left below and behind it
  hoverboard = 2,  // the board: the same as the shoes
};
