#include "engine/ui/font_face.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/ui/internal/font_backend.h"

namespace mz {

namespace font_detail {
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}
}  // namespace font_detail

namespace {
// Faces stay loaded for the life of the process: a font switch back and forth must not reload a
// 20 MB collection, and glyph atlas entries key on the face id.
std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>>& FaceCache() {
  static std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> cache;
  return cache;
}
uint32_t nextFaceId = 1;
}  // namespace

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, int index) {
  auto key = std::make_pair(path, index);
  auto& cache = FaceCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  FT_Library lib = font_detail::Library();
  if (!lib) return nullptr;
  FT_Face ft = nullptr;
  if (FT_New_Face(lib, path.c_str(), index, &ft) != 0 || !ft) {
    cache[key] = nullptr;  // a missing file is asked for once, not every frame
    return nullptr;
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) {
    FT_Done_Face(ft);
    cache[key] = nullptr;
    return nullptr;
  }
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
  hb_blob_destroy(blob);
  hb_font_t* hbFont = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  int upem = static_cast<int>(hb_face_get_upem(hb_font_get_face(hbFont)));
  if (upem <= 0) upem = 1000;
  hb_font_set_scale(hbFont, upem, upem);

  std::shared_ptr<FontFace> face(new FontFace());
  face->id_ = nextFaceId++;
  face->path_ = path;
  face->index_ = index;
  face->family_ = ft->family_name ? ft->family_name : "";
  face->upem_ = upem;
  hb_font_extents_t ext{};
  if (hb_font_get_h_extents(hbFont, &ext)) {
    face->ascender_ = static_cast<float>(ext.ascender);
    face->descender_ = static_cast<float>(-ext.descender);
    face->lineGap_ = static_cast<float>(ext.line_gap);
  } else {
    face->ascender_ = upem * 0.8f;
    face->descender_ = upem * 0.2f;
  }
  // Line boxes use the ascender and descender capped at 1.1 and 0.45 em. Arabic faces carry room
  // for towers of marks (over 2 em in all) that a label line never needs; uncapped, an Arabic
  // label would shrink or drop lines where the same Latin text fits. Ink may leave the box.
  face->ascender_ = std::min(face->ascender_, upem * 1.1f);
  face->descender_ = std::min(face->descender_, upem * 0.45f);
  face->backend_ = std::make_unique<font_detail::FaceBackend>();
  face->backend_->ft = ft;
  face->backend_->hb = hbFont;
  cache[key] = face;
  return face;
}

FontFace::~FontFace() {
  if (!backend_) return;
  if (backend_->hb) hb_font_destroy(backend_->hb);
  if (backend_->ft) FT_Done_Face(backend_->ft);
}

uint32_t FontFace::GlyphIndex(char32_t cp) const {
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(backend_->hb, cp, &g) ? g : 0;
}

}  // namespace mz
