/*
 * Halves only when both sides exceed 720: 1080x1920 becomes 540x960, but 720x1600 stays whole.
 */
#include "engine/render/render_scale.h"

#include <cmath>

namespace mz {

PixelSize RenderResolutionFor(int w, int h) {
  if (w > 720 && h > 720)
    return {static_cast<int>(std::lround(w * 0.5)), static_cast<int>(std::lround(h * 0.5))};
  return {w, h};
}

}  // namespace mz
