/*
 * Paints boxes seen from the side into an RGB image, without a depth buffer. AddBox keeps the
 * faces turned to the eye, projects and shades them, and queues them; Flush sorts the queue from
 * far to near and fills each face, so near ones cover far ones. Clear paints only the backdrop and
 * leaves the queue alone, so a picture takes Clear, then the boxes, then Flush.
 */
#include "side_view_raster.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image_write.h>

namespace mz::sandbox {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Light from above, in front and from the viewer's side, so the three visible sides of a box read
// as three shades.
const Vector3 kLight = Vector3(0.45f, 0.75f, 0.5f).Normalized();

}  // namespace

void Image::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  p[0] = Byte(c.r);
  p[1] = Byte(c.g);
  p[2] = Byte(c.b);
}

// Parts of `src` that fall outside this image are dropped, so the offsets may be negative.
void Image::Blit(const Image& src, int x0, int y0) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      int dx = x0 + x, dy = y0 + y;
      if (dx < 0 || dy < 0 || dx >= width || dy >= height) continue;
      const uint8_t* s = &src.rgb[(static_cast<size_t>(y) * src.width + x) * 3];
      uint8_t* d = &rgb[(static_cast<size_t>(dy) * width + dx) * 3];
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
    }
}

bool Image::WritePng(const std::string& path) const {
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

// The world origin lands on pixel (groundX, groundY). The yaw is applied first, then the pitch.
SideViewRaster::SideViewRaster(int width, int height, float pixelsPerUnit, float groundX, float groundY,
                               float yawDeg, float pitchDeg)
    : image_(width, height),
      scale_(pixelsPerUnit),
      groundX_(groundX),
      groundY_(groundY),
      view_(Quaternion::AngleAxis(-pitchDeg, Vector3(0, 0, 1)) * Quaternion::AngleAxis(yawDeg, Vector3::up())) {}

void SideViewRaster::Clear() {
  const Color skyTop = Color::Hex(0x7EC8F2), skyLow = Color::Hex(0xE4F4FB);
  const Color road = Color::Hex(0x8C8C96), roadEdge = Color::Hex(0x6E6E78);
  for (int y = 0; y < image_.height; ++y) {
    float t = static_cast<float>(y) / std::max(1.0f, groundY_);
    Color c = y < groundY_ ? Color::Lerp(skyTop, skyLow, t) : (y < groundY_ + 3 ? roadEdge : road);
    for (int x = 0; x < image_.width; ++x) image_.Set(x, y, c);
  }
}

void SideViewRaster::AddBox(const Matrix4& toWorld, Vector3 c, Vector3 s, Color color) {
  // Bit 0 of a corner's number picks the +x side, bit 1 +y and bit 2 +z, so corner 5 is +x, -y,
  // +z. The face table relies on this numbering.
  Vector3 h = s * 0.5f;
  Vector3 corner[8];
  for (int i = 0; i < 8; ++i)
    corner[i] = view_ * toWorld.MultiplyPoint(c + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  // Each face: its four corners in order round the edge, and its outward normal in box space.
  static const int kFaces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  // Row by row these belong to the faces above, so both tables must keep the same order.
  static const Vector3 kNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    Vector3 world = toWorld.MultiplyVector(kNormals[f]).Normalized();
    Vector3 n = view_ * world;
    if (n.x <= 1e-4f) continue;  // faces turned away from an eye on +X
    Face face;
    face.depth = 0;
    for (int k = 0; k < 4; ++k) {
      const Vector3& p = corner[kFaces[f][k]];
      // There is no perspective: z runs to the right, y upwards, and x serves only as depth,
      // larger being nearer.
      face.px[k] = groundX_ + p.z * scale_;
      face.py[k] = groundY_ - p.y * scale_;
      face.depth += p.x * 0.25f;
    }
    // Light depends on the world normal, not the viewed one, so turning the view does not change
    // the shades. It runs from 0.55 to 1; a face pointing straight up gets about 0.88.
    float light = 0.55f + 0.45f * std::max(0.0f, Vector3::Dot(world, kLight));
    face.color = Color(color.r * light, color.g * light, color.b * light);
    faces_.push_back(face);
  }
}

void SideViewRaster::Fill(const Face& f) {
  float minX = *std::min_element(f.px, f.px + 4), maxX = *std::max_element(f.px, f.px + 4);
  float minY = *std::min_element(f.py, f.py + 4), maxY = *std::max_element(f.py, f.py + 4);
  // Which way round the corners go on screen decides the sign an inside point gives every edge.
  float area = 0;
  for (int k = 0; k < 4; ++k) area += f.px[k] * f.py[(k + 1) % 4] - f.px[(k + 1) % 4] * f.py[k];
  float sign = area < 0 ? -1.0f : 1.0f;
  for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(image_.height - 1, static_cast<int>(maxY)); ++y)
    for (int x = std::max(0, static_cast<int>(minX)); x <= std::min(image_.width - 1, static_cast<int>(maxX)); ++x) {
      float cx = x + 0.5f, cy = y + 0.5f;
      bool inside = true;
      for (int k = 0; k < 4 && inside; ++k) {
        float ex = f.px[(k + 1) % 4] - f.px[k], ey = f.py[(k + 1) % 4] - f.py[k];
        // Tests the pixel's centre against each edge. A centre right on an edge counts as inside,
        // so faces sharing an edge leave no gap.
        inside = sign * (ex * (cy - f.py[k]) - ey * (cx - f.px[k])) >= 0;
      }
      if (inside) image_.Set(x, y, f.color);
    }
}

void SideViewRaster::Flush() {
  // Faces of equal depth keep the order they were added in, so the same boxes give the same
  // picture.
  std::stable_sort(faces_.begin(), faces_.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
  for (const Face& f : faces_) Fill(f);
  faces_.clear();
}

}  // namespace mz::sandbox
