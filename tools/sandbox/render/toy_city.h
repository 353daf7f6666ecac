#pragma once
// A toy city track built from the renderer's parts only: rails and sleepers, trains with liveries,
// striped barriers, a ramp, diamond rows, buildings, trees, lamps, a canal, signs, a blocky runner
// with its shadow, sparkles and smoke, under a gradient sky with fog and a bent horizon. The gallery
// shows it; the benchmark draws it as its stress scene.
#include <cstddef>

#include "engine/core/scene.h"

namespace mz {

struct ToyCityOptions {
  float length = 240;    // track built from z = -20 to this
  float blockSpacing = 14;  // buildings every this many units on each side
  bool particles = true;
  bool runner = true;
  bool bend = true;
  bool fog = true;
  int diamondRows = 0;  // extra rows of eight diamonds down the lanes, from z = 30 on, 15 apart
};

struct ToyCityStats {
  int objects = 0;  // renderers
  size_t triangles = 0;
};

/// Sets the look (sky, fog, bend, ambient, the sun) and builds the city in `scene`; a camera is
/// made too, behind and above the runner, tagged "MainCamera".
ToyCityStats BuildToyCity(Scene& scene, const ToyCityOptions& options = {});

/// A lineup of every primitive and kind of material on a display floor, far away from the city on
/// layer `layer`, with its own camera (viewport given) that shows only that layer.
void BuildShapeGallery(Scene& scene, int layer, float viewportX, float viewportWidth);

}  // namespace mz
