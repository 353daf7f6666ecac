#pragma once
// The two loops the game runs in: headless (fixed frame time, no window, no sound, scripted input)
// and windowed (SDL2 window with an OpenGL 3.3 core context; also under SDL_VIDEODRIVER=offscreen).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/input_script.h"

namespace mz {

struct LoopOptions {
  int64_t frames = -1;                // stop after this many frames; -1 runs until quit
  float frameTime = 1.0f / 60.0f;     // headless: the real time each frame is said to take
  bool fixedStep = false;             // windowed: use frameTime instead of the measured time
  // Windowed with a fixed frame time: begin frame k no earlier than k frame times after the first
  // (a late frame is caught up on), so the game's clock keeps to the wall clock, and with it to the
  // sound, which plays in real time, on any device however fast it draws.
  bool keepToWallClock = false;
  const InputScript* script = nullptr;
  std::function<void(int64_t frame)> afterFrame;  // after Engine::Frame, before presenting
};

/// Runs frames with a fixed frame time until the frame count, a scripted quit or Engine::Quit.
/// Returns the number of frames run.
int64_t RunHeadless(Engine& engine, const LoopOptions& options);

class Window {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;
    bool vsync = true;
    std::string title = "Mizzletrek";
  };

  /// Opens the window and its GL context and loads GL; null with `error` set when there is no
  /// display or no usable GL.
  static std::unique_ptr<Window> Open(const Options& options, std::string* error);
  ~Window();

  /// Feeds this frame's events into Input; false once the window was closed.
  bool PollEvents();
  void Swap();
  /// Size of the drawable area in pixels.
  int width() const;
  int height() const;
  /// Short rumble of the first gamepad (the haptics of this platform); strength 0..1.
  void Rumble(float strength, int milliseconds);
  /// Saves the frame drawn so far (call before Swap) as PNG.
  bool SaveScreenshot(const std::string& path) const;
  /// The GL renderer string, for reports.
  std::string rendererName() const;

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Runs frames in real time in `window` until closed, the frame count or Engine::Quit.
int64_t RunWindowed(Engine& engine, Window& window, const LoopOptions& options);

}  // namespace mz
