/*
 * Opens an SDL window with a GL context and runs its frame loop. Open must succeed before the
 * other calls: it makes the context current, loads the GL functions and stores the size that
 * Clear, Pump and ReadPixels rely on. A frame then goes Pump, Clear, drawing, and Swap, with
 * ReadPixels before Swap when the image is wanted.
 */
#include "engine/ui/gallery/sandbox_window.h"

#include <SDL.h>
#include <glad/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>

#include "engine/input/input.h"

namespace mz {

// On failure the message is built before Close, because Close calls SDL again and could replace
// the error text that SDL_GetError reports.
bool SandboxWindow::Open(int width, int height, bool visible, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    Close();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
  // SDL applies the GL attributes when the window and context are created, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  window_ = SDL_CreateWindow("Mizzletrek UI", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) return fail("window");
  context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window_));
  if (!context_) return fail("GL context");
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
  if (!gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))) return fail("GL loader");
  // A shown window waits for the display's refresh at each swap; a hidden one asks for no wait, so
  // timing runs are not held to the refresh rate.
  SDL_GL_SetSwapInterval(visible ? 1 : 0);
  width_ = width;
  height_ = height;
  Input::SetScreenSize(width, height);
  return true;
}

// The context goes before the window it was made for. Both pointers end up null, so a second call,
// such as the destructor's after an explicit Close, does nothing.
void SandboxWindow::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  context_ = window_ = nullptr;
}

void SandboxWindow::Clear(float r, float g, float b) {
  glViewport(0, 0, width_, height_);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SandboxWindow::Finish() { glFinish(); }

void SandboxWindow::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

// BeginFrame comes first, so the events read below belong to the new frame. The loop empties the
// queue even after a quit event, and Escape counts as closing.
bool SandboxWindow::Pump() {
  Input::BeginFrame();
  SDL_Event e;
  bool alive = true;
  while (SDL_PollEvent(&e)) {
    // SDL counts y down from the top while Input is given y up from the bottom: in a window 800
    // high, a click at y 10 is passed on as 790.
    auto at = [&](int x, int y) { return Vector2{static_cast<float>(x), static_cast<float>(height_ - y)}; };
    switch (e.type) {
      case SDL_QUIT: alive = false; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(at(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(at(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: Input::PointerMove(at(e.motion.x, e.motion.y)); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) alive = false;
        break;
      default: break;
    }
  }
  return alive;
}

// GL returns the bottom row first, so rows are copied in reverse: with a height of 800, output row
// 0 comes from row 799. Call it before Swap, since the back buffer's contents are undefined
// afterwards.
std::vector<unsigned char> SandboxWindow::ReadPixels() const {
  std::vector<unsigned char> bottomUp(static_cast<size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> out(bottomUp.size());
  size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row, out.data() + static_cast<size_t>(y) * row);
  return out;
}

// Rows must be tightly packed, width * 4 bytes each, which is the layout ReadPixels returns.
bool SandboxWindow::SavePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace mz
