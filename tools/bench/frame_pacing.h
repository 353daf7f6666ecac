#pragma once
// How a measured frame ends, for the tools that time whole frames: finished on the GPU before the
// next one starts (glFinish), or presented with one frame in flight as the game's window loop runs
// (the frame before is waited for, and this one rasterises while the next is prepared). Either way
// every frame is drawn to its last pixel. Needs the current GL context and the loaded functions.
#include <glad/gl.h>

namespace mz::bench {

class FramePacing {
 public:
  /// Ends the frame just submitted: finished at once, or left in flight once the one before it is done.
  void EndFrame(bool finished) {
    if (finished) {
      Drain();
      glFinish();
      return;
    }
    Drain();
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
  }
  /// Waits for the frame still in flight, if any.
  void Drain() {
    if (!inFlight_) return;
    glClientWaitSync(inFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
    glDeleteSync(inFlight_);
    inFlight_ = nullptr;
  }

 private:
  GLsync inFlight_ = nullptr;
};

}  // namespace mz::bench
