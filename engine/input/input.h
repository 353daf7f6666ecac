#pragma once
// Input state for one frame: keys, the pointer (the mouse counts as one touch), touches and a
// gamepad. The platform feeds events before each frame; the game reads edges ("down this frame") and
// held states. Positions are window pixels with the origin at the bottom left, y up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace mz {

enum class KeyCode : uint16_t {
  None, Left, Right, Up, Down, Space, Escape, Return, Backspace, Tab, LeftShift, RightShift,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

/// "left", "space", "a", "1", "f3"... (case-insensitive); KeyCode::None for an unknown name.
KeyCode KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode k);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class GamepadButton : uint8_t { South, East, West, North, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

/// The four runner commands a swipe, an arrow key or a gamepad stick flick stands for.
enum class SwipeCommand { None, Left, Right, Up, Down };

class Input {
 public:
  // ---- reading ----------------------------------------------------------------------------------
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool anyKeyDown();

  /// Mouse button 0 is the primary pointer (also the first touch).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();

  static int touchCount();
  static Touch GetTouch(int index);

  static bool GetGamepadButton(GamepadButton b);
  static bool GetGamepadButtonDown(GamepadButton b);
  /// Left stick, each axis in [-1, 1], y up.
  static Vector2 gamepadStick();
  /// Edge of this frame from the d-pad or a flick of the stick past its threshold.
  static SwipeCommand gamepadSwipe();
  static bool gamepadConnected();

  static int screenWidth();
  static int screenHeight();

  // ---- feeding (platform and tests) -------------------------------------------------------------
  /// Clears the per-frame edges; call once before the events of a frame.
  static void BeginFrame();
  static void KeyEvent(KeyCode k, bool down);
  /// Primary pointer in window pixels, origin bottom left.
  static void PointerDown(Vector2 pos);
  static void PointerMove(Vector2 pos);
  static void PointerUp(Vector2 pos);
  static void GamepadButtonEvent(GamepadButton b, bool down);
  static void GamepadStick(Vector2 stick);
  static void SetGamepadConnected(bool connected);
  static void SetScreenSize(int width, int height);
  /// Forgets every held key, button and touch (focus lost, tests).
  static void Reset();
};

}  // namespace mz
