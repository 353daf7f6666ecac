#pragma once
// A window with a GL 3.3 core context for the gallery and for screenshot checks: hidden under the
// offscreen video driver, or shown for a person to play with. Reads the frame back as RGBA rows
// and writes PNG files.
#include <string>
#include <vector>

namespace mz {

class UiModule;

class SandboxWindow {
 public:
  SandboxWindow() = default;
  ~SandboxWindow() { Close(); }
  SandboxWindow(const SandboxWindow&) = delete;
  SandboxWindow& operator=(const SandboxWindow&) = delete;

  /// Opens a window of `width` x `height` pixels with a current GL context; false (with `error`
  /// set) when there is no video driver or no GL 3.3.
  bool Open(int width, int height, bool visible, std::string* error = nullptr);
  void Close();
  bool open() const { return window_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  /// Clears the frame to a colour (what the 3D renderer would have drawn under the interface).
  void Clear(float r, float g, float b);
  void Swap();
  /// Waits until GL has drawn everything asked so far (timing).
  void Finish();
  /// Feeds window events to Input; false once the window was closed.
  bool Pump();
  /// The frame as RGBA rows, the top row first.
  std::vector<unsigned char> ReadPixels() const;
  static bool SavePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0, height_ = 0;
};

}  // namespace mz
