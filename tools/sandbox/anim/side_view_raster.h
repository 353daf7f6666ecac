#pragma once
// A tiny software rasteriser for the viewer: boxes seen from the figure's right side, turned a
// little towards its front and from a little above (orthographic; screen right is roughly world +Z,
// screen up world +Y), flat shaded, drawn back to front.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/matrix4.h"

namespace mz::sandbox {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // row by row from the top

  Image(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0) {}
  void Set(int x, int y, Color c);
  /// Copies `src` with its top left corner at (x, y).
  void Blit(const Image& src, int x, int y);
  bool WritePng(const std::string& path) const;
};

class SideViewRaster {
 public:
  /// `ground` is where world (z = 0, y = 0) lands in the image, in pixels from the top left. The eye
  /// looks from +X turned `yawDeg` towards +Z and `pitchDeg` up.
  SideViewRaster(int width, int height, float pixelsPerUnit, float groundX, float groundY, float yawDeg = 30,
                 float pitchDeg = 10);

  /// Sky and ground.
  void Clear();
  /// Queues the visible faces of a box of `size` centred on `center` in the space of `toWorld`.
  void AddBox(const Matrix4& toWorld, Vector3 center, Vector3 size, Color color);
  /// Fills the queued faces, farthest first, and empties the queue.
  void Flush();

  const Image& image() const { return image_; }

 private:
  struct Face {
    float depth;  // world x of the face centre: larger is nearer the eye
    float px[4], py[4];
    Color color;
  };
  void Fill(const Face& f);

  Image image_;
  float scale_, groundX_, groundY_;
  Quaternion view_;  // turns the world so the eye looks along -X
  std::vector<Face> faces_;
};

}  // namespace mz::sandbox
