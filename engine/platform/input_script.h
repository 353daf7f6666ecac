#pragma once
// Scripted input for the headless loop and scenario tests. One event per line:
//   <frame> key <name> down|up
//   <frame> pointer <x> <y> down|move|up      (window pixels, origin top left)
//   <frame> quit
// Blank lines and lines starting with '#' are skipped.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace mz {

struct InputEvent {
  enum class Kind { Key, Pointer, Quit } kind = Kind::Quit;
  int64_t frame = 0;
  KeyCode key = KeyCode::None;
  bool down = false;
  enum class Phase { Down, Move, Up } phase = Phase::Down;
  float x = 0, y = 0;
};

struct InputScript {
  std::vector<InputEvent> events;  // in frame order (stable for one frame)
  std::string error;               // "line N: ..." when parsing failed

  static InputScript Parse(const std::string& text);
  static InputScript Load(const std::string& path);
  /// Feeds the events of `frame` into Input; true when one of them is a quit.
  bool Apply(int64_t frame, int windowHeight) const;
};

}  // namespace mz
