#pragma once
// What the interface shows, as a script or a test reads it: every object by its path (the names
// from its root down, joined with "/"), where a shown object sits on screen, and the labels on
// screen with their texts, fonts, rects and whether they fit. It reads the last layout pass, so it
// sees what the last frame drew.
//
//   std::string why;
//   if (auto at = mz::ui_inspect::ClickPoint("CanvasMain/PageMainGame/ContainUIMenu/ButtonPlay", &why)) ...
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace mz {
class SceneObject;
class Text;
}  // namespace mz

namespace mz::ui_inspect {

/// The names from the object's root down to it, joined with "/".
std::string PathOf(const SceneObject* o);

/// The front-most object with this path that the last layout pass laid out on a shown canvas;
/// null, with `why` saying whether no object has that path or it is not shown. A bare name (no "/")
/// that is no root's names the front-most shown button of that name, wherever it sits.
SceneObject* FindShown(std::string_view path, std::string* why = nullptr);

/// The centre of that object's rect in window pixels (origin bottom left), as a tap lands.
std::optional<Vector2> ClickPoint(std::string_view path, std::string* why = nullptr);

/// A label on screen at the last layout pass.
struct ShownLabel {
  const Text* text = nullptr;
  std::string path;
  std::string font;                // the font's name ("Japanese A")
  std::vector<std::string> faces;  // family names of the faces its glyphs came from, first used first
  float x = 0, y = 0, w = 0, h = 0;  // rect in window pixels, origin top left
  bool overflow = false;           // the laid text does not fit its rect (cut, split or spilling)
};
/// Every label with text on a shown canvas, drawn with some opacity, in drawing order.
std::vector<ShownLabel> ShownLabels();
/// ShownLabels as a JSON array of {path, text, font, faces, rect: [x, y, w, h], overflow}.
std::string ShownLabelsJson();

}  // namespace mz::ui_inspect
