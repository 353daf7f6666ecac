// Glyphs prefilled for a scene's labels: showing a hidden page and counting a number up through its
// swell afterwards rasterises nothing new, so no atlas rows are written while the game plays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/count_up_number.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/glyph_prefill.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui_test_support.h"

namespace mz {
namespace {

using test::UiWorld;

// Draws a frame and says how many glyphs the atlas gained in it.
size_t GlyphsAdded(UiWorld& w) {
  const size_t before = GlyphAtlas::Get().glyphCount();
  w.Frame();
  w.ui.BuildDrawList();
  return GlyphAtlas::Get().glyphCount() - before;
}

TEST(GlyphPrefill, AHiddenPageAndACountingNumberDrawOnlyPrefilledGlyphs) {
  // Not the reference size: the glyphs are rasterised at the window's pixels, not the canvas's.
  const Vector2 screen{540, 960};
  UiWorld w(screen);
  GlyphAtlas::Get().Clear();  // glyphs of other tests would hide a miss
  RectTransform* page = w.Rect("PageSaveMe");
  Text* title = UiFactory::CreateText("Title", page->transform(), "SAVE ME", Font::Default(), 28, Color::white());
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 32;
  title->resizeTextMinSize = 12;
  title->rectTransform()->sizeDelta = {400, 60};
  Text* price = UiFactory::CreateText("Price", page->transform(), "? keys", Font::Default(), 22, Color::white());
  page->gameObject()->SetActive(false);
  Text* score = UiFactory::CreateText("Score", w.canvas->transform(), "0", Font::Default(), 40, Color::white());
  auto* count = score->gameObject()->AddComponent<CountUpNumber>();
  count->prefix = "+";
  count->duration = 0.5f;

  const size_t prefilled = PrefillGlyphs(*w.canvas->gameObject(), screen);
  EXPECT_GT(prefilled, 30u) << "the page's texts, the digits at each label's size, the swell's sizes";

  EXPECT_EQ(GlyphsAdded(w), 0u) << "the shown score";
  page->gameObject()->SetActive(true);
  price->text = "25 keys";  // a page writes a number into its text
  EXPECT_EQ(GlyphsAdded(w), 0u) << "the page shown";
  count->StartCount(98765);
  size_t added = 0;
  int biggest = 0;
  for (int i = 0; i < 40; ++i) {
    added += GlyphsAdded(w);
    biggest = std::max(biggest, score->fontSize);
  }
  EXPECT_GT(biggest, 40) << "the number swelled";
  EXPECT_EQ(score->text, "+98765");
  EXPECT_EQ(added, 0u) << "counting up through the swell";
}

TEST(GlyphPrefill, OpensNoFallbackFaceAhead) {
  // A fresh font, so no other test opened its chain: the language list names each language in its
  // own script, and an English player may never open it.
  auto font = std::make_shared<Font>("Latin", std::vector<Font::Source>{{Font::Files::kLatinBold},
                                                                          {Font::Files::kCjkBold, Font::Files::kCjkJapanese}});
  UiWorld w;
  RectTransform* list = w.Rect("ListLanguage");
  UiFactory::CreateText("Japanese", list->transform(), "\u65E5\u672C\u8A9E", font, 24, Color::white());
  UiFactory::CreateText("English", list->transform(), "English", font, 24, Color::white());
  list->gameObject()->SetActive(false);
  EXPECT_GT(PrefillGlyphs(*w.canvas->gameObject(), {480, 800}), 0u) << "the Latin label";
  EXPECT_FALSE(font->Opened(Font::Files::kCjkBold, Font::Files::kCjkJapanese));
}

}  // namespace
}  // namespace mz
