/*
 * Turns script text into a frame-sorted list of events and replays it into Input one frame at a
 * time. Load reads a file and passes its text to Parse; when either fails, the result has no
 * events and a filled error. Apply finds its frame by binary search, so code that fills the events
 * by hand must keep them sorted. It also carries click releases from one call to the next, so call
 * it once per frame with rising frame numbers; a repeated call feeds the same events again.
 */
#include "engine/platform/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace mz {

InputScript InputScript::Parse(const std::string& text) {
  InputScript s;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Drops the events gathered so far, so a script with one bad line replays nothing. The line
  // number is captured by reference and names the line being read.
  auto fail = [&](const std::string& why) {
    s.error = "line " + std::to_string(lineNo) + ": " + why;
    s.events.clear();
    return s;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream ls(line);
    InputEvent e;
    std::string kind;
    if (!(ls >> e.frame) || e.frame < 0) return fail("expected a frame number");
    if (!(ls >> kind)) return fail("expected key, pointer, click or quit");
    if (kind == "quit") {
      e.kind = InputEvent::Kind::Quit;
    } else if (kind == "key") {
      std::string name, state;
      if (!(ls >> name >> state)) return fail("expected: key <name> down|up");
      e.kind = InputEvent::Kind::Key;
      e.key = KeyFromName(name);
      if (e.key == KeyCode::None) return fail("unknown key \"" + name + "\"");
      if (state != "down" && state != "up") return fail("expected down or up, got \"" + state + "\"");
      e.down = state == "down";
    } else if (kind == "pointer") {
      std::string state;
      if (!(ls >> e.x >> e.y >> state)) return fail("expected: pointer <x> <y> down|move|up");
      e.kind = InputEvent::Kind::Pointer;
      if (state == "down") e.phase = InputEvent::Phase::Down;
      else if (state == "move") e.phase = InputEvent::Phase::Move;
      else if (state == "up") e.phase = InputEvent::Phase::Up;
      else return fail("expected down, move or up, got \"" + state + "\"");
    } else if (kind == "click") {
      e.kind = InputEvent::Kind::Click;
      // The path takes the rest of the line, so object names may contain spaces; the check for
      // extra words below then finds nothing left.
      std::getline(ls >> std::ws, e.path);
      while (!e.path.empty() && (e.path.back() == ' ' || e.path.back() == '\t' || e.path.back() == '\r'))
        e.path.pop_back();
      if (e.path.empty()) return fail("expected: click <object path>");
    } else {
      return fail("unknown event \"" + kind + "\"");
    }
    std::string extra;
    if (ls >> extra) return fail("unexpected \"" + extra + "\"");
    s.events.push_back(e);
  }
  // Lines may be out of frame order: frames 5, 3, 5 become 3, 5, 5, with the two events of frame 5
  // still in script order.
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return s;
}

InputScript InputScript::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    InputScript s;
    s.error = path + ": cannot be read";
    return s;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  InputScript s = Parse(ss.str());
  if (!s.error.empty()) s.error = path + ": " + s.error;
  return s;
}

bool InputScript::Apply(int64_t frame, int windowHeight) const {
  auto it = std::lower_bound(events.begin(), events.end(), frame,
                             [](const InputEvent& e, int64_t f) { return e.frame < f; });
  bool quit = false;
  // Releases of the clicks pressed before come first, as a finger lifts before the next touch.
  for (auto up = pendingUps_.begin(); up != pendingUps_.end();) {
    // Releases due earlier than this frame go out too, so skipping a frame number does not leave
    // the pointer down.
    if (up->frame > frame) {
      ++up;
      continue;
    }
    Input::PointerUp(up->at);
    up = pendingUps_.erase(up);
  }
  for (; it != events.end() && it->frame == frame; ++it) {
    const InputEvent& e = *it;
    // With a height of 720, a script y of 100 becomes 620. Click positions from locate already
    // count from the bottom and are not flipped.
    Vector2 p(e.x, static_cast<float>(windowHeight) - e.y);  // scripts count y from the top
    switch (e.kind) {
      // The loop goes on, so later events of the same frame still reach Input.
      case InputEvent::Kind::Quit: quit = true; break;
      case InputEvent::Kind::Click: {
        std::string why = "clicks on objects need the interface";
        std::optional<Vector2> at = locate ? locate(e.path, &why) : std::nullopt;
        if (!at) {
          runError = "frame " + std::to_string(frame) + ": cannot click: " + why;
          // Unlike a quit, this drops the remaining events of the frame.
          return true;
        }
        Input::PointerDown(*at);
        pendingUps_.push_back({frame + 1, *at});
        break;
      }
      case InputEvent::Kind::Key: Input::KeyEvent(e.key, e.down); break;
      case InputEvent::Kind::Pointer:
        if (e.phase == InputEvent::Phase::Down) Input::PointerDown(p);
        else if (e.phase == InputEvent::Phase::Move) Input::PointerMove(p);
        else Input::PointerUp(p);
        break;
    }
  }
  return quit;
}

}  // namespace mz
