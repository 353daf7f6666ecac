#pragma once
// The FreeType and HarfBuzz objects behind a FontFace. Only the text module's .cpp files include this.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace mz::font_detail {

struct FaceBackend {
  FT_Face ft = nullptr;    // rasterising; its pixel size is set before every glyph render
  hb_font_t* hb = nullptr;  // shaping, at a scale of one unit per font unit (size independent)
  int ftPixelSize = 0;     // the size FT_Set_Pixel_Sizes was last called with
};

/// The one FreeType library of the process.
FT_Library Library();

}  // namespace mz::font_detail
