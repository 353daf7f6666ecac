#pragma once
// A hidden window with an OpenGL 3.3 core context on SDL's offscreen driver (EGL, no display), for
// the test programs that draw frames and read them back. A program keeps one for its whole run and
// never closes it:
//
//   mztest::GlTestWindow& Window() {
//     static mztest::GlTestWindow w("render checks", kSize, kSize);
//     return w;
//   }
//
// (tools/sandbox/render/offscreen_window.h is the sandbox's and the benchmark's window: it uses a
// display when there is one, has no stencil buffer and shuts SDL down when it goes.)
#include <SDL.h>
#include <glad/gl.h>
#include <stdlib.h>

#include <string>

namespace mztest {

class GlTestWindow {
 public:
  GlTestWindow(const char* title, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      error_ = SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || !gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))) {
      error_ = context_ ? "cannot load GL" : SDL_GetError();
      context_ = nullptr;
    }
  }
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;

  /// Whether the context is there and current, with the GL functions loaded.
  bool ok() const { return context_ != nullptr; }
  /// Why it is not.
  const std::string& error() const { return error_; }
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string error_;
};

}  // namespace mztest
