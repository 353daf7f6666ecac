#pragma once
// A window with an OpenGL 3.3 core context for the sandbox and the benchmark, hidden when only a
// picture or a timing is wanted. With no display it falls back to SDL's offscreen driver (EGL).
#include <SDL.h>
#include <glad/gl.h>

#include <cstdlib>
#include <string>

namespace mz {

class OffscreenWindow {
 public:
  OffscreenWindow(int width, int height, bool hidden, bool vsync = false) {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No stencil: nothing here uses it, and llvmpipe's depth-only buffer is much quicker than the
    // packed depth-stencil one.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow("Mizzletrek gallery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
      error_ = SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error_ = SDL_GetError();
      return;
    }
    if (!gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))) {
      error_ = "cannot load GL functions";
      context_ = nullptr;
      return;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  }
  ~OffscreenWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  void Swap() { SDL_GL_SwapWindow(window_); }
  /// False once the window was asked to close.
  bool Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) return false;
    return true;
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string error_;
};

}  // namespace mz
