#pragma once
// The render resolution rule of large phone screens: when a screen is wider and taller than 720
// pixels the world is drawn at half its width and half its height (each rounded), and shown
// stretched to the full screen; smaller screens draw at their own size.

namespace mz {

struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

PixelSize RenderResolutionFor(int screenWidth, int screenHeight);

}  // namespace mz
