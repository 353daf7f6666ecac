#pragma once
// The interface gallery: one screen that shows what the interface can do, for a person to look at
// and for the screenshot check. The eleven language names in their own fonts, colour tags and a
// line break, an Arabic sentence with a number, radial and linear fills, a 50-row scroll list and a
// dialog that keeps opening and closing. The game exposes it as the scene "UiGallery".
#include "engine/core/scene.h"

namespace mz {

/// Builds the gallery into `scene` (a scene builder: register it under "UiGallery").
void BuildUiGallery(Scene& scene);

/// Where the gallery puts its parts, in units of its 480 x 800 page (origin bottom-left), which
/// sits in the middle of the canvas, so the screenshot check can look in the right places.
struct UiGalleryLayout {
  static constexpr float kLanguagesTop = 726, kLanguagesBottom = 540;
  static constexpr float kRadialCenterX = 84, kRadialCenterY = 318, kRadialRadius = 52;
  static constexpr float kBarLeft = 172, kBarRight = 452, kBarY = 318;
  static constexpr float kListLeft = 14, kListRight = 234, kListTop = 236, kListBottom = 16;
  static constexpr float kDialogLeft = 250, kDialogRight = 466, kDialogTop = 236, kDialogBottom = 16;
  static constexpr float kRadialFill = 0.7f, kBarFill = 0.65f;
};

}  // namespace mz
