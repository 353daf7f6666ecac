// The mipmap levels the GL back-end uploads: each one the average of 2 × 2 texels of the level
// above, odd sizes folding their last row or column into the block beside it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"

namespace mz {
namespace {

// One channel repeated in all four, so a case reads as a small grid of numbers.
std::vector<uint8_t> Grey(const std::vector<int>& values) {
  std::vector<uint8_t> out;
  for (int v : values) out.insert(out.end(), 4, static_cast<uint8_t>(v));
  return out;
}

TEST(HalfSizePixels, AveragesBlocksAndKeepsEveryTexelOfOddSizes) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<int> texels;  // bottom row first
    int nw, nh;
    std::vector<int> expect;
  };
  const Case cases[] = {
      {"2 x 2 to one", 2, 2, {0, 100, 200, 255}, 1, 1, {139}},  // 555 / 4 = 138.75, rounded
      {"4 x 2 to two", 4, 2, {0, 0, 10, 30, 0, 0, 10, 30}, 2, 1, {0, 20}},
      {"3 x 1: all three", 3, 1, {30, 60, 90}, 1, 1, {60}},
      {"5 x 2: last block is 3 wide", 5, 2, {10, 10, 40, 40, 40, 10, 10, 100, 100, 100}, 2, 1, {10, 70}},
      {"1 x 4 stays 1 wide", 1, 4, {0, 50, 100, 200}, 1, 2, {25, 150}},
      {"1 x 1 stays", 1, 1, {77}, 1, 1, {77}},
  };
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    std::vector<uint8_t> out = HalfSizePixels(Grey(c.texels), w, h);
    EXPECT_EQ(w, c.nw) << c.what;
    EXPECT_EQ(h, c.nh) << c.what;
    EXPECT_EQ(out, Grey(c.expect)) << c.what;
  }
}

TEST(HalfSizePixels, ChannelsStaySeparate) {
  std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255};
  int w = 2, h = 2;
  EXPECT_EQ(HalfSizePixels(px, w, h), (std::vector<uint8_t>{64, 128, 0, 255}));
}

}  // namespace
}  // namespace mz
