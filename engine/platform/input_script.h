#pragma once
// Scripted input for the headless loop and scenario tests. One event per line:
//   <frame> key <name> down|up
//   <frame> pointer <x> <y> down|move|up      (window pixels, origin top left)
//   <frame> click <object path>               (a tap at the centre of that object's rect)
//   <frame> click <button name>               (the same on the front-most shown button of that name)
//   <frame> quit
// Blank lines and lines starting with '#' are skipped. A click presses at its frame and lets go at
// the next; a path that no shown object has at its frame ends the run (`runError` says why).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace mz {

struct InputEvent {
  enum class Kind { Key, Pointer, Click, Quit } kind = Kind::Quit;
  int64_t frame = 0;
  KeyCode key = KeyCode::None;
  bool down = false;
  enum class Phase { Down, Move, Up } phase = Phase::Down;
  float x = 0, y = 0;
  std::string path;  // a click's object path
};

struct InputScript {
  std::vector<InputEvent> events;  // in frame order (stable for one frame)
  std::string error;               // "line N: ..." when parsing failed

  /// Where a click on an object path lands, in window pixels (origin bottom left); nullopt with
  /// the reason when no shown object has that path. The game sets it to the interface's lookup.
  std::function<std::optional<Vector2>(const std::string& path, std::string* why)> locate;
  /// Set when a click could not be placed; the run stops at that frame.
  mutable std::string runError;

  static InputScript Parse(const std::string& text);
  static InputScript Load(const std::string& path);
  /// Feeds the events of `frame` into Input; true when one of them is a quit, or a click failed
  /// (then `runError` is set).
  bool Apply(int64_t frame, int windowHeight) const;

 private:
  struct PendingUp {
    int64_t frame;
    Vector2 at;
  };
  mutable std::vector<PendingUp> pendingUps_;  // the release of each click, a frame after its press
};

}  // namespace mz
