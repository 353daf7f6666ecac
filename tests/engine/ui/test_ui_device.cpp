// The interface draws through the render device's contract: here the null device, with no GL
// context anywhere, counts what a GL back-end would have been asked for. One upload per texture,
// later only the rows that changed, freed when the texture dies, and every batch a draw.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/null_render_device.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui_test_support.h"

namespace mz {
namespace {

using test::UiWorld;

class UiDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    GlyphAtlas::Get().Clear();  // glyphs of other tests would not need an upload here
    world_.ui.InitRenderer(device_);
    Image* card = UiFactory::CreateImage("Card", world_.canvas->transform(), SpriteFactory::RoundedRect(20),
                                         Color::Hex(0x3D8BFF));
    card->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 100}, {200, 80});
    label_ = UiFactory::CreateText("Label", card->transform(), "Hello", nullptr, 24, Color::white());
    label_->rectTransform()->Stretch();
    RectTransform* rt = world_.Rect("Picture", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {64, 64});
    picture_ = rt->gameObject()->AddComponent<RawImage>();
    picture_->texture = UiTexture::FromRgba(16, 16, nullptr);
  }
  void TearDown() override { world_.ui.ShutdownRenderer(); }

  const NullRenderDevice::UiCounts& counts() const { return device_.uiCounts(); }

  NullRenderDevice device_;  // outlives the world, whose module draws through it
  UiWorld world_{{480, 800}};
  Text* label_ = nullptr;
  RawImage* picture_ = nullptr;
};

TEST_F(UiDevice, DrawsEveryBatchOfTheFrameWithItsTexturesUploadedOnce) {
  world_.Frame();
  const UiModule::Stats& stats = world_.ui.stats();
  EXPECT_EQ(counts().draws, 1);
  EXPECT_GT(stats.drawCalls, 0);
  EXPECT_EQ(counts().drawCalls, stats.drawCalls);
  EXPECT_EQ(static_cast<size_t>(counts().drawCalls), stats.batches);
  EXPECT_EQ(counts().triangles, stats.triangles);
  EXPECT_EQ(counts().vertices, stats.vertices);
  EXPECT_EQ(counts().lastScreen, (PixelSize{480, 800}));
  // The card's sprite, the glyph page and the picture, each made whole before it was sampled.
  EXPECT_GE(counts().texturesMade, 3);
  EXPECT_EQ(static_cast<size_t>(counts().texturesMade), device_.uiTexturesHeld());
  EXPECT_EQ(counts().unknownTextures, 0);
  EXPECT_EQ(device_.uiTextureVersion(picture_->texture->id()), picture_->texture->version());
  EXPECT_EQ(device_.uiTextureVersion(GlyphAtlas::Get().page(0)->id()), GlyphAtlas::Get().page(0)->version());

  // A frame with nothing new draws the same and uploads nothing.
  const NullRenderDevice::UiCounts first = counts();
  world_.Frame();
  EXPECT_EQ(counts().draws, 2);
  EXPECT_EQ(counts().drawCalls, 2 * first.drawCalls);
  EXPECT_EQ(counts().texturesMade, first.texturesMade);
  EXPECT_EQ(counts().texturesUpdated, 0);
  EXPECT_EQ(counts().rowsUploaded, first.rowsUploaded);
}

TEST_F(UiDevice, ChangedTexturesGoUpByTheRowsThatChanged) {
  world_.Frame();
  size_t rows = counts().rowsUploaded;

  UiTexture& t = *picture_->texture;
  t.pixels()[5 * 16 * 4] = 255;
  t.MarkDirty(5, 8);
  world_.Frame();
  EXPECT_EQ(counts().texturesUpdated, 1);
  EXPECT_EQ(counts().rowsUploaded, rows + 3);
  EXPECT_EQ(device_.uiTextureVersion(t.id()), t.version());

  // New glyphs land in the page already held: a band of its rows goes up, not the page.
  rows = counts().rowsUploaded;
  label_->text = "Zephyr quilts, 1987!";
  world_.Frame();
  EXPECT_EQ(counts().texturesUpdated, 2);
  EXPECT_GT(counts().rowsUploaded, rows);
  EXPECT_LT(counts().rowsUploaded - rows, static_cast<size_t>(GlyphAtlas::kPageSize));
  EXPECT_EQ(counts().unknownTextures, 0);
}

TEST_F(UiDevice, ChangedRowsFarApartGoUpAsSeparateSpans) {
  picture_->texture = UiTexture::FromRgba(16, 256, nullptr);
  world_.Frame();
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> marks;
    size_t rows, spans;
  };
  const Case cases[] = {
      {"one span", {{5, 8}}, 3, 1},
      {"far apart", {{5, 8}, {200, 210}}, 13, 2},
      {"within reach join", {{5, 8}, {20, 24}}, 19, 1},
      {"overlapping, out of order", {{100, 120}, {10, 12}, {110, 130}}, 32, 2},
      {"a span bridging two", {{10, 12}, {100, 102}, {11, 101}}, 92, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NullRenderDevice::UiCounts before = counts();
    for (auto [y0, y1] : c.marks) picture_->texture->MarkDirty(y0, y1);
    world_.Frame();
    EXPECT_EQ(counts().rowsUploaded - before.rowsUploaded, c.rows);
    EXPECT_EQ(counts().spansUploaded - before.spansUploaded, c.spans);
    EXPECT_EQ(device_.uiTextureVersion(picture_->texture->id()), picture_->texture->version());
  }
}

TEST_F(UiDevice, NewGlyphsOnShelvesFarApartSkipTheRowsBetween) {
  // Two shelves on the page: the small label's at the top, a large one's below it.
  Text* big = UiFactory::CreateText("Big", world_.canvas->transform(), "Big", nullptr, 90, Color::white());
  big->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -200}, {400, 120});
  world_.Frame();
  const UiTexture& page = *GlyphAtlas::Get().page(0);

  // A relabel adds a letter to each shelf: the rows of both go up, not the band from one to the other.
  label_->text = "Hallo";
  big->text = "Bag";
  world_.ui.BuildDrawList();
  ASSERT_EQ(page.dirtySpans().size(), 2u);
  const size_t band = static_cast<size_t>(page.dirtyY1() - page.dirtyY0());
  const NullRenderDevice::UiCounts before = counts();
  world_.Frame();
  const size_t rows = counts().rowsUploaded - before.rowsUploaded;
  EXPECT_EQ(counts().spansUploaded - before.spansUploaded, 2u);
  EXPECT_LT(rows, band);
  EXPECT_GT(rows, 0u);
  EXPECT_TRUE(page.dirtySpans().empty());
}

TEST_F(UiDevice, DeadTexturesAreFreedAndShutdownStopsTheDrawing) {
  world_.Frame();
  const uint64_t id = picture_->texture->id();
  const size_t held = device_.uiTexturesHeld();
  picture_->texture.reset();  // the only owner: the texture dies, the picture draws plain white
  world_.Frame();
  EXPECT_EQ(counts().texturesReleased, 1);
  EXPECT_EQ(device_.uiTextureVersion(id), 0u);
  EXPECT_LE(device_.uiTexturesHeld(), held);

  // A texture no device ever held leaves nothing to free (headless runs never drain the list).
  std::make_unique<UiTexture>(8, 8).reset();
  EXPECT_TRUE(UiTexture::TakeReleasedIds().empty());

  world_.ui.ShutdownRenderer();
  const int draws = counts().draws;
  world_.Frame();
  EXPECT_EQ(counts().draws, draws);
  EXPECT_EQ(world_.ui.stats().drawCalls, 0);
}

}  // namespace
}  // namespace mz
