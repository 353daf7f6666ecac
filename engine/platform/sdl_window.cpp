// The SDL2 back-end of the platform: window, GL context, events, gamepad.
#include <SDL.h>
#include <glad/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_device.h"

namespace mz {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_GameController* pad = nullptr;
  GLsync inFlight = nullptr;  // the frame swapped last, still being drawn
};

namespace {

// The window whose context is current (the last one opened): the GL back-end asks it for its size.
const Window* gCurrent = nullptr;

// The haptic pulse of a crash: strong and short, so it reads as a knock.
constexpr float kPulseStrength = 0.6f;
constexpr int kPulseMilliseconds = 150;

// Named keys are matched first, then letters, digits and function keys by their offset in a run.
// This needs the matching KeyCode runs to be contiguous and in the same order: SDLK_d is 3 past
// SDLK_a, so it gives KeyCode::A + 3. Unmapped keys give None.
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    default: break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  return KeyCode::None;
}

// Maps SDL's button letters to positions on the pad. On false `*out` is left unset, so callers
// must test the result before reading it.
bool MapPadButton(Uint8 b, GamepadButton* out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: *out = GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: *out = GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: *out = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: *out = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_START: *out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_BACK: *out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: *out = GamepadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: *out = GamepadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: *out = GamepadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: *out = GamepadButton::DpadRight; return true;
    default: return false;
  }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& o, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = std::string("no display available (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // No stencil: the interface clips with scissor rectangles, and a depth-only buffer is much quicker
  // on software rasterisers.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  auto w = std::unique_ptr<Window>(new Window());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                      o.height, flags);
  if (!w->impl_->window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    if (error) *error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
  if (!gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))) {
    if (error) *error = "cannot load OpenGL functions";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  gCurrent = w.get();
  SetGlDrawableSize([win = w.get()] { return PixelSize{win->width(), win->height()}; });
  // The game's haptic pulse is a short rumble of the first gamepad.
  device::SetHaptics([win = w.get()] { win->Rumble(kPulseStrength, kPulseMilliseconds); });
  Input::SetScreenSize(w->width(), w->height());
  return w;
}

Window::~Window() {
  if (gCurrent == this) {
    // Its context goes with it: no context is current any more.
    gCurrent = nullptr;
    SetGlDrawableSize(nullptr);
    device::SetHaptics(nullptr);
  }
  if (!impl_) return;
  if (impl_->pad) SDL_GameControllerClose(impl_->pad);
  if (impl_->inFlight) glDeleteSync(impl_->inFlight);
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

int Window::width() const {
  // Drawable pixels, not window points: a window 540 points wide on a 2x display gives 1080.
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

std::string Window::rendererName() const {
  // GL returns null when the query fails, for example without a current context.
  const GLubyte* s = glGetString(GL_RENDERER);
  return s ? reinterpret_cast<const char*>(s) : "unknown";
}

bool Window::SaveScreenshot(const std::string& path) const {
  int w = width(), h = height();
  if (w <= 0 || h <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; PNG rows top-down.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels.data() + static_cast<size_t>(h - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window has no use for alpha
  // Encoded in memory and written with every error looked at: the library's own file writer does
  // not check its writes, so a full disk would leave an empty file and a success.
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, flipped.data(), static_cast<int>(row))) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
  ok = (std::fclose(f) == 0) && ok;
  // A cut-off picture would pass for a frame; a device (/dev/full, a pipe) is left alone.
  std::error_code ec;
  if (!ok && std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return ok;
}

void Window::Swap() {
  // One frame in flight at most: the frame before this one is waited for, and this one rasterises
  // while the next is prepared. A swap that does not block (an offscreen or pbuffer surface, no
  // vsync) would otherwise let frames queue up in the driver without bound, and the next call that
  // must wait for the GPU (a read of pixels, a buffer or texture still in use) would wait for all
  // of them at once: seconds of backlog frozen into one frame.
  if (impl_->inFlight) {
    glClientWaitSync(impl_->inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
    glDeleteSync(impl_->inFlight);
    impl_->inFlight = nullptr;
  }
  SDL_GL_SwapWindow(impl_->window);
  impl_->inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

void Window::Rumble(float strength, int milliseconds) {
  if (!impl_->pad) return;
  // Clamping comes first because converting an out-of-range float to Uint16 is undefined. A
  // strength of 0.5 gives 32767, sent to both motors.
  Uint16 s = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  SDL_GameControllerRumble(impl_->pad, s, s, static_cast<Uint32>(milliseconds));
}

bool Window::PollEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!e.key.repeat) Input::KeyEvent(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEMOTION && !(e.motion.state & SDL_BUTTON_LMASK)) break;  // hover is no touch
        int wx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        int wy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        // Window points to drawable pixels, origin bottom left.
        float sx = static_cast<float>(width()) / static_cast<float>(ww);
        float sy = static_cast<float>(height()) / static_cast<float>(wh);
        Vector2 p(static_cast<float>(wx) * sx, static_cast<float>(height()) - static_cast<float>(wy) * sy);
        if (e.type == SDL_MOUSEBUTTONDOWN) Input::PointerDown(p);
        else if (e.type == SDL_MOUSEBUTTONUP) Input::PointerUp(p);
        else Input::PointerMove(p);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Input::SetScreenSize(width(), height());
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          Input::Reset();
          // The player may close or kill the game from elsewhere now; what was saved goes out.
          PreferenceStore::FlushOpened();
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_TERMINATING: PreferenceStore::FlushOpened(); break;
      case SDL_CONTROLLERDEVICEADDED:
        if (!impl_->pad) {
          impl_->pad = SDL_GameControllerOpen(e.cdevice.which);
          Input::SetGamepadConnected(impl_->pad != nullptr);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (impl_->pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(impl_->pad)) == e.cdevice.which) {
          SDL_GameControllerClose(impl_->pad);
          impl_->pad = nullptr;
          Input::SetGamepadConnected(false);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        GamepadButton b;
        if (MapPadButton(e.cbutton.button, &b)) Input::GamepadButtonEvent(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      default: break;
    }
  }
  if (impl_->pad) {
    auto axis = [&](SDL_GameControllerAxis a) {
      return std::clamp(SDL_GameControllerGetAxis(impl_->pad, a) / 32767.0f, -1.0f, 1.0f);
    };
    Input::GamepadStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
  }
  return open;
}

int64_t RunWindowed(Engine& engine, Window& window, const LoopOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto first = last;
  const bool fixed = options.script || options.fixedStep;
  const std::chrono::duration<double> frameTime(options.frameTime);
  int64_t frame = 0;
  while (options.frames < 0 || frame < options.frames) {
    // 0. A fixed-step run that keeps to the wall clock waits for its frame's time.
    if (fixed && options.keepToWallClock)
      std::this_thread::sleep_until(first + std::chrono::duration_cast<Clock::duration>(frameTime * frame));
    // 1. Platform events become input state.
    Input::BeginFrame();
    if (!window.PollEvents()) break;
    if (options.script && options.script->Apply(frame, window.height())) break;
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // Scripted runs keep the fixed frame time so they replay the same way every time.
    engine.Frame(fixed ? options.frameTime : dt);
    if (options.afterFrame) options.afterFrame(frame);
    window.Swap();
    ++frame;
    if (engine.quitRequested()) break;
  }
  return frame;
}

}  // namespace mz
