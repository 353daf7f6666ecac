#include "engine/ui/glyph_prefill.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/count_up_number.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_module.h"

namespace mz {

namespace {

constexpr const char* kDigits = "0123456789";

// The outermost canvas above `o`: its scale is the one the label is drawn at.
const Canvas* RootCanvas(const SceneObject* o) {
  const Canvas* root = nullptr;
  for (; o; o = o->parentObject())
    if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

// Whether every character of `utf8` is in the font's primary face. A text that needs a fallback
// face is left to its first showing: opening the Arabic or CJK file for a page an English player
// may never open would cost more memory than the frame it saves.
bool PrimaryHasAll(const std::string& utf8, const Font* font) {
  const FontFace* face = font ? font->primary() : nullptr;
  if (!face) return false;
  for (char32_t cp : RichTextParser::DecodeUtf8(utf8))
    if (cp > U' ' && !face->Has(cp)) return false;
  return true;
}

// Every glyph of `utf8` shaped with `font`, at `px` pixels.
void Rasterise(const std::string& utf8, const Font* font, bool rich, int px) {
  if (utf8.empty() || px <= 0 || !PrimaryHasAll(utf8, font)) return;
  TextLayout shaper;
  shaper.SetText(utf8, font, rich);
  TextSettings s;
  s.fontSize = static_cast<float>(px);
  s.horizontalOverflow = HorizontalWrapMode::kOverflow;
  s.verticalOverflow = VerticalWrapMode::kOverflow;
  s.extent = {1e6f, 1e6f};
  GlyphAtlas& atlas = GlyphAtlas::Get();
  for (const LaidGlyph& g : shaper.Layout(s).glyphs) atlas.Find(g.face, g.glyph, px);
}

}  // namespace

size_t PrefillGlyphs(const SceneObject& root, Vector2 screen) {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  const size_t before = atlas.glyphCount();
  std::vector<Text*> labels;
  root.GetComponentsInChildren(labels, true);
  for (Text* t : labels) {
    const Canvas* canvas = RootCanvas(t->gameObject());
    if (!canvas) continue;
    const float scale = canvas->ScaleFor(screen);
    const Font* font = t->font ? t->font.get() : Font::Default().get();
    const int size = std::max(1, t->resizeTextForBestFit ? t->resizeTextMaxSize : t->fontSize);
    // As Text::Draw rounds it: the size before any transform scale, in window pixels.
    auto px = [scale](int points) { return std::max(1, static_cast<int>(std::lround(points * scale))); };
    Rasterise(t->text, font, t->supportRichText, px(size));
    Rasterise(kDigits, font, false, px(size));
    if (const CountUpNumber* count = t->gameObject()->GetComponent<CountUpNumber>()) {
      const std::string shown = count->prefix + kDigits + count->suffix;
      for (int add = 0; add <= std::max(0, count->peakSizeAdd); ++add) Rasterise(shown, font, false, px(size + add));
    }
  }
  return atlas.glyphCount() - before;
}

void PrepareUiOnWake::Start() {
  UiModule* ui = UiModule::Current();
  const Scene* scene = gameObject()->scene();
  if (!ui || !scene) return;
  for (int i = 0; i < scene->rootCount(); ++i) ui->Prepare(*scene->GetRoot(i));
}

}  // namespace mz
