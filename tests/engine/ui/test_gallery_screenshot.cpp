// The gallery drawn by the offscreen driver and read back: each part shows in its place and in
// its colours. The frame is saved as ui_gallery.png beside the test for a person to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/framebuffer_png.h"
#include "engine/render/render_system.h"
#include "engine/ui/gallery/ui_gallery.h"
#include "engine/ui/ui_module.h"
#include "tests/support/gl_test_window.h"

namespace mz {
namespace {

using L = UiGalleryLayout;
constexpr int kW = 540, kH = 960;
constexpr float kScale = kW / 480.0f;

struct Rgb {
  int r, g, b;
};

mztest::GlTestWindow& Window() {
  static mztest::GlTestWindow w("ui gallery", kW, kH);
  return w;
}

class GalleryShot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Window().ok()) GTEST_SKIP() << "no GL window here: " << Window().error();
    std::string error;
    // The world's renderer draws first, as in the game: with no camera it leaves a black frame.
    auto render = RenderSystem::CreateGl(&error);
    ASSERT_TRUE(render) << error;
    Time::Reset();
    {
      Engine engine;
      UiModule ui;
      ui.readInput = false;
      ui.SetScreenSize({kW, kH});
      engine.AddModule(render.get());
      engine.AddModule(&ui);
      ui.InitRenderer(render->device());
      engine.scenes().Register("UiGallery", BuildUiGallery);
      engine.scenes().LoadScene("UiGallery");
      for (int f = 0; f < 45; ++f) engine.Frame(1.0f / 60);  // the dialog has opened, the score has counted
      picture_ = ReadFramebuffer(kW, kH);
      drawCalls_ = ui.stats().drawCalls;
      ui.ShutdownRenderer();
      engine.RemoveModule(&ui);
      engine.RemoveModule(render.get());
    }
    SavePng("ui_gallery.png", picture_);
  }

  // The pixel at page units (origin bottom-left of the 480 x 800 page, centred in the window).
  Rgb At(float cx, float cy) const {
    float top = 800 + (kH / kScale - 800) / 2;
    int x = std::clamp(static_cast<int>(cx * kScale), 0, kW - 1);
    int y = std::clamp(static_cast<int>((top - cy) * kScale), 0, kH - 1);
    const uint8_t* p = &picture_.rgba[(static_cast<size_t>(y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Share of pixels in a canvas-unit box for which `pred` holds.
  template <class P>
  float Share(float x0, float y0, float x1, float y1, P pred) const {
    int hit = 0, all = 0;
    for (float y = y0; y < y1; y += 1)
      for (float x = x0; x < x1; x += 1, ++all) hit += pred(At(x, y)) ? 1 : 0;
    return all ? static_cast<float>(hit) / all : 0;
  }

  Picture picture_;
  int drawCalls_ = 0;
};

bool Dark(Rgb c) { return c.r + c.g + c.b < 300; }
bool NearWhite(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }

TEST_F(GalleryShot, EachPartShowsInItsPlace) {
  EXPECT_LE(drawCalls_, 4) << "one page batches into a few draw calls";
  // Sky: bright blue at the top, never the black the frame was cleared to.
  Rgb sky = At(10, 795);
  EXPECT_GT(sky.b, 200);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_LT(Share(0, 0, 480, 800, [](Rgb c) { return c.r + c.g + c.b < 20; }), 0.001f);

  // The languages card is white with coloured pills whose names are white.
  EXPECT_TRUE(NearWhite(At(20, L::kLanguagesTop - 40)));
  float pillInk = Share(30, L::kLanguagesBottom + 10, 470, L::kLanguagesTop - 40, NearWhite);
  EXPECT_GT(pillInk, 0.05f);
  EXPECT_LT(pillInk, 0.6f);

  // The radial fill: filled blue clockwise from the top for 70 %, the faint track after it.
  auto ring = [&](float degreesClockwiseFromTop) {
    float a = (90 - degreesClockwiseFromTop) * 3.14159265f / 180;
    float r = L::kRadialRadius - 10;
    return At(L::kRadialCenterX + r * std::cos(a), L::kRadialCenterY + r * std::sin(a));
  };
  for (float deg : {20.0f, 90.0f, 180.0f, 240.0f}) {
    Rgb c = ring(deg);
    EXPECT_GT(c.b, 200) << deg;
    EXPECT_LT(c.r, 120) << deg << ": saturated blue where filled";
  }
  for (float deg : {275.0f, 340.0f}) EXPECT_GT(ring(deg).r, 150) << deg << ": pale track where empty";

  // The bar: green up to 65 %, the grey track after.
  auto bar = [&](float share) { return At(L::kBarLeft + (L::kBarRight - L::kBarLeft) * share, L::kBarY); };
  Rgb filled = bar(0.3f), empty = bar(0.9f);
  EXPECT_GT(filled.g, filled.r + 60);
  EXPECT_GT(filled.g, filled.b + 40);
  EXPECT_GT(empty.r, 200);
  EXPECT_LT(std::abs(empty.r - empty.g), 20);

  // The list shows rows of text inside its card and nothing of the 45 rows below the mask.
  float listInk = Share(L::kListLeft + 10, L::kListBottom + 10, L::kListRight - 10, L::kListTop - 40, Dark);
  EXPECT_GT(listInk, 0.01f);
  EXPECT_TRUE(NearWhite(At(L::kListLeft + 4, L::kListBottom + 3)) || !Dark(At(L::kListLeft + 4, L::kListBottom + 3)));

  // The dialog is open: its pink title band and white body.
  Rgb band = At((L::kDialogLeft + L::kDialogRight) / 2 - 60, L::kDialogTop - 20);
  EXPECT_GT(band.r, 220);
  EXPECT_LT(band.g, 140);

  // The Arabic sentence is set right-aligned: ink on the right of its card, none on the far left.
  float right = Share(300, 392, 460, 428, Dark), left = Share(20, 392, 60, 428, Dark);
  EXPECT_GT(right, 0.03f);
  EXPECT_LT(left, 0.001f);
}

}  // namespace
}  // namespace mz
