#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace mz {

int64_t RunHeadless(Engine& engine, const LoopOptions& options) {
  int64_t frame = 0;
  while (options.frames < 0 || frame < options.frames) {
    // 1. Platform events: the script stands in for the player.
    Input::BeginFrame();
    bool quit = options.script && options.script->Apply(frame, Input::screenHeight());
    if (quit) break;
    engine.Frame(options.frameTime);
    if (options.afterFrame) options.afterFrame(frame);
    ++frame;
    if (engine.quitRequested()) break;
  }
  return frame;
}

}  // namespace mz
