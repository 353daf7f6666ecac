/*
 * Turns raw platform events into input that can be polled frame by frame. One shared State holds
 * it all: the event methods update held values and record edges, and the readers look them up. A
 * frame runs BeginFrame, then the events, then the reads; clearing after the events would wipe the
 * edges before they were seen. Key and button edges come from comparing an event with the held
 * value before it, so a press and release within one frame set both key edges.
 */
#include "engine/input/input.h"

#include <array>
#include <cctype>
#include <cmath>

namespace mz {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
constexpr size_t kButtons = static_cast<size_t>(GamepadButton::Count);
constexpr float kStickFlick = 0.6f;    // stick past this counts as a swipe
constexpr float kStickRelease = 0.3f;  // and must come back inside this before the next one

struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  bool pointerHeld = false, pointerDown = false, pointerUp = false;
  Vector2 pointer, pointerPrev;
  bool touchMoved = false;
  std::array<bool, kButtons> padHeld{}, padDown{};
  Vector2 stick;
  bool stickArmed = true;
  SwipeCommand padSwipe = SwipeCommand::None;
  bool padConnected = false;
  int width = 540, height = 960;
};
State& S() {
  static State s;
  return s;
}

// Indexed by KeyCode, so the order must match the enumeration; the assertion below catches a wrong
// count but not swapped names.
constexpr std::string_view kNames[] = {
    "none", "left", "right", "up", "down", "space", "escape", "return", "backspace", "tab", "leftshift",
    "rightshift", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "f1", "f2",
    "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
static_assert(std::size(kNames) == kKeys);

size_t K(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

KeyCode KeyFromName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "esc") lower = "escape";
  if (lower == "enter") lower = "return";
  for (size_t i = 1; i < kKeys; ++i)
    if (kNames[i] == lower) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

std::string_view KeyName(KeyCode k) { return K(k) < kKeys ? kNames[K(k)] : "none"; }

bool Input::GetKey(KeyCode k) { return K(k) < kKeys && S().held[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return K(k) < kKeys && S().down[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return K(k) < kKeys && S().up[K(k)]; }
// Counts a pointer press as a key but leaves out gamepad buttons.
bool Input::anyKeyDown() {
  for (bool d : S().down)
    if (d) return true;
  return S().pointerDown;
}

bool Input::GetMouseButton(int b) { return b == 0 && S().pointerHeld; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().pointerDown; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().pointerUp; }
Vector2 Input::mousePosition() { return S().pointer; }

// Stays 1 in the frame of the release, so a caller looping over touches still sees the Ended
// phase.
int Input::touchCount() { return (S().pointerHeld || S().pointerUp) ? 1 : 0; }

Touch Input::GetTouch(int index) {
  const State& s = S();
  Touch t;
  t.fingerId = 0;
  t.position = s.pointer;
  t.deltaPosition = s.pointer - s.pointerPrev;
  // Began is tested first, so a tap that starts and finishes within one frame shows up only as
  // Began.
  t.phase = s.pointerDown ? TouchPhase::Began
                          : (s.pointerUp ? TouchPhase::Ended : (s.touchMoved ? TouchPhase::Moved : TouchPhase::Stationary));
  (void)index;
  return t;
}

bool Input::GetGamepadButton(GamepadButton b) { return S().padHeld[static_cast<size_t>(b)]; }
bool Input::GetGamepadButtonDown(GamepadButton b) { return S().padDown[static_cast<size_t>(b)]; }
Vector2 Input::gamepadStick() { return S().stick; }
SwipeCommand Input::gamepadSwipe() { return S().padSwipe; }
bool Input::gamepadConnected() { return S().padConnected; }

int Input::screenWidth() { return S().width; }
int Input::screenHeight() { return S().height; }

// Clears edges only; held keys, pointer position and stick carry over. Moving pointerPrev here
// makes deltaPosition the movement since the frame began.
void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.padDown.fill(false);
  s.pointerDown = s.pointerUp = false;
  s.touchMoved = false;
  s.pointerPrev = s.pointer;
  s.padSwipe = SwipeCommand::None;
}

void Input::KeyEvent(KeyCode k, bool down) {
  State& s = S();
  if (K(k) == 0 || K(k) >= kKeys) return;
  // Repeated presses arrive with held already true and so make no new edge. held is updated last
  // because both tests need its old value.
  if (down && !s.held[K(k)]) s.down[K(k)] = true;
  if (!down && s.held[K(k)]) s.up[K(k)] = true;
  s.held[K(k)] = down;
}

void Input::PointerDown(Vector2 pos) {
  State& s = S();
  // Both positions jump together, so a touch landing elsewhere doesn't report the distance from
  // the last one as movement.
  s.pointer = s.pointerPrev = pos;
  if (!s.pointerHeld) s.pointerDown = true;
  s.pointerHeld = true;
}

void Input::PointerMove(Vector2 pos) {
  State& s = S();
  if (!(s.pointer == pos)) s.touchMoved = true;
  s.pointer = pos;
}

void Input::PointerUp(Vector2 pos) {
  State& s = S();
  s.pointer = pos;
  if (s.pointerHeld) s.pointerUp = true;
  s.pointerHeld = false;
}

void Input::GamepadButtonEvent(GamepadButton b, bool down) {
  State& s = S();
  size_t i = static_cast<size_t>(b);
  if (i >= kButtons) return;
  if (down && !s.padHeld[i]) {
    s.padDown[i] = true;
    switch (b) {
      case GamepadButton::DpadLeft: s.padSwipe = SwipeCommand::Left; break;
      case GamepadButton::DpadRight: s.padSwipe = SwipeCommand::Right; break;
      case GamepadButton::DpadUp: s.padSwipe = SwipeCommand::Up; break;
      case GamepadButton::DpadDown: s.padSwipe = SwipeCommand::Down; break;
      default: break;
    }
  }
  s.padHeld[i] = down;
}

void Input::GamepadStick(Vector2 stick) {
  State& s = S();
  s.stick = stick;
  float ax = std::fabs(stick.x), ay = std::fabs(stick.y);
  // One flick gives one swipe: x = 0.7 fires Right and disarms, 0.5 does nothing, and only with
  // both axes under 0.3 is the stick armed again. The gap between the limits keeps a stick
  // trembling near 0.6 from firing repeatedly. Equal axes count as horizontal.
  if (s.stickArmed && (ax > kStickFlick || ay > kStickFlick)) {
    s.stickArmed = false;
    if (ax >= ay)
      s.padSwipe = stick.x < 0 ? SwipeCommand::Left : SwipeCommand::Right;
    else
      s.padSwipe = stick.y > 0 ? SwipeCommand::Up : SwipeCommand::Down;
  } else if (ax < kStickRelease && ay < kStickRelease) {
    s.stickArmed = true;
  }
}

void Input::SetGamepadConnected(bool connected) { S().padConnected = connected; }

void Input::SetScreenSize(int width, int height) {
  // Sizes below 1 become 1, so a ratio of the two never divides by zero.
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
}

// Keeps the window size, which is not input. padConnected does go back to false until
// SetGamepadConnected sets it again.
void Input::Reset() {
  int w = S().width, h = S().height;
  S() = State{};
  S().width = w;
  S().height = h;
}

}  // namespace mz
