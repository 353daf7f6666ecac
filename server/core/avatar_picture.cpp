/*
 * Draws a blocky portrait from a short code and returns it as an encoded PNG or JPEG held in a
 * string. A hash of the code picks the colours and the headgear, the canvas is painted from back
 * to front with filled rectangles, and the encoder then streams the pixels into the result.
 * Nothing random or stored takes part, so equal codes give equal pictures.
 */
#include "server/core/avatar_picture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace mz::server {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Unsigned arithmetic wraps at 32 bits, which the hash relies on. A change here gives nearly every
// code a new look.
uint32_t Hash(std::string_view text) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (const char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

class Canvas {
 public:
  Canvas() : pixels_(kAvatarSize * kAvatarSize * 3) {}
  // Covers x0 to x1 - 1 and y0 to y1 - 1, clipped to the canvas, which keeps Set inside the
  // buffer; an empty or reversed box paints nothing.
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y < std::min(kAvatarSize, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(kAvatarSize, x1); ++x) Set(x, y, c);
    }
  }
  // Does no bounds check: x and y must lie in 0 to kAvatarSize - 1. Pixels are three bytes, row by
  // row, so (2, 1) starts at byte (128 + 2) * 3 = 390.
  void Set(int x, int y, Rgb c) {
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * kAvatarSize + static_cast<size_t>(x)) * 3];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  const uint8_t* data() const { return pixels_.data(); }

 private:
  std::vector<uint8_t> pixels_;
};

// The encoder may call this several times for one picture, so each block goes to the end of the
// string passed as context.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string DrawAvatar(std::string_view code, PictureFormat format) {
  // Bright, saturated choices that read well on the game's light board rows.
  static constexpr std::array<Rgb, 8> kBackgrounds = {{{255, 196, 61},
                                                       {92, 200, 255},
                                                       {255, 120, 140},
                                                       {120, 224, 140},
                                                       {186, 140, 255},
                                                       {255, 160, 80},
                                                       {80, 220, 210},
                                                       {240, 240, 110}}};
  static constexpr std::array<Rgb, 4> kSkins = {{{255, 219, 172}, {241, 194, 125}, {198, 134, 66}, {141, 85, 36}}};
  static constexpr std::array<Rgb, 6> kHair = {
      {{40, 30, 25}, {120, 60, 20}, {230, 190, 60}, {200, 40, 40}, {30, 80, 200}, {250, 250, 250}}};
  static constexpr std::array<Rgb, 6> kShirts = {
      {{220, 50, 60}, {40, 110, 220}, {30, 160, 80}, {250, 200, 20}, {120, 60, 180}, {40, 40, 50}}};

  const uint32_t h = Hash(code);
  // Each choice starts at a higher bit of the hash, so the features vary separately. A hash of 77
  // gives background 5, skin 9 % 4 = 1, hair 1, shirt 0 and no cap.
  const Rgb background = kBackgrounds[h % kBackgrounds.size()];
  const Rgb skin = kSkins[(h >> 3) % kSkins.size()];
  const Rgb hair = kHair[(h >> 6) % kHair.size()];
  const Rgb shirt = kShirts[(h >> 9) % kShirts.size()];
  const Rgb dark = {30, 30, 40};
  const Rgb white = {255, 255, 255};
  const bool cap = ((h >> 12) & 1) != 0;

  Canvas canvas;
  // Background with a lighter lower half, like a studio floor.
  canvas.Fill(0, 0, kAvatarSize, kAvatarSize, background);
  // Capped at 255 before the cast, or bright channels would wrap to dark ones: 255 + 30 would
  // become 29.
  canvas.Fill(0, 96, kAvatarSize, kAvatarSize,
              {static_cast<uint8_t>(std::min(255, background.r + 30)),
               static_cast<uint8_t>(std::min(255, background.g + 30)),
               static_cast<uint8_t>(std::min(255, background.b + 30))});
  // Shoulders and shirt, neck, head.
  canvas.Fill(24, 98, 104, 128, shirt);
  canvas.Fill(54, 86, 74, 100, skin);
  canvas.Fill(34, 30, 94, 90, skin);
  // Hair or a cap with a visor.
  if (cap) {
    // The cap borrows the shirt's colour, and its visor runs to x 110, past the head's right edge
    // at 94.
    canvas.Fill(30, 20, 98, 40, shirt);
    canvas.Fill(60, 34, 110, 42, shirt);
  } else {
    canvas.Fill(30, 22, 98, 38, hair);
    canvas.Fill(30, 38, 38, 60, hair);
    canvas.Fill(90, 38, 98, 60, hair);
  }
  // Eyes with highlights, mouth.
  canvas.Fill(46, 52, 58, 64, dark);
  canvas.Fill(70, 52, 82, 64, dark);
  canvas.Fill(48, 54, 52, 58, white);
  canvas.Fill(72, 54, 76, 58, white);
  canvas.Fill(52, 74, 76, 80, dark);
  // The code's digits as a row of small marks on the shirt, so similar codes still differ.
  for (size_t i = 0; i < code.size() && i < 3; ++i) {
    // Each mark is 4 + digit pixels high, so the code "071" gives heights of 4, 11 and 5.
    const int digit = (code[i] - '0' + 10) % 10;
    const int x = 44 + static_cast<int>(i) * 14;
    canvas.Fill(x, 108, x + 10, 112 + digit, white);
  }

  std::string bytes;
  if (format == PictureFormat::kPng) {
    // The last argument is the row stride in bytes, 128 * 3 = 384; in the JPEG call that place
    // holds the quality.
    stbi_write_png_to_func(Append, &bytes, kAvatarSize, kAvatarSize, 3, canvas.data(), kAvatarSize * 3);
  } else {
    stbi_write_jpg_to_func(Append, &bytes, kAvatarSize, kAvatarSize, 3, canvas.data(), 90);
  }
  return bytes;
}

}  // namespace mz::server
