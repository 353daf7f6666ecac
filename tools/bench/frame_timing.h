#pragma once
// How a measured frame ends, for the tools that time whole frames: finished on the GPU before the
// next one starts (glFinish), or presented with one frame in flight as the game's window loop runs
// (the frame before is waited for, and this one rasterises while the next is prepared). Either way
// every frame is drawn to its last pixel. Needs the current GL context and the loaded functions.
#include <glad/gl.h>
#include <sys/resource.h>

namespace mz::bench {

/// CPU time of every thread of the process (the rasteriser's too), in seconds: per frame it moves
/// far less than the rate when other work shares the machine.
inline double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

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
