/*
 * Answers questions about the displayed interface by walking the nodes that the active root
 * canvases hold from layout. FindShown matches a slash-joined path against those nodes, ClickPoint
 * turns the match into a point and refuses it when a clip hides that point, and ShownLabels
 * gathers the text nodes that ShownLabelsJson writes out. ShownLabels runs a fresh layout first
 * when a UiModule exists, while the two lookups take the nodes as they stand. The scene
 * hierarchies are searched just to word a failure, so that a hidden object can be told from a
 * missing one.
 */
#include "engine/ui/ui_inspect.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

namespace mz::ui_inspect {
namespace {

/// Half a unit of slack: a label exactly as wide as its text fits.
constexpr float kSlack = 0.5f;

// True when `path` names the whole chain from the root down to `o`; a partial path that starts
// below the root does not match.
bool PathIs(const SceneObject* o, std::string_view path) {
  // Compared from the end, so only the object's own chain of names is walked.
  while (o) {
    const std::string& name = o->name();
    const SceneObject* parent = o->parentObject();
    if (parent) {
      // The extra 1 is room for the slash, and checking the size first keeps both subtractions
      // from wrapping. For "Menu/Play" and the name "Play", the tail starts at 9 - 4 = 5, index 4
      // holds the slash, and cutting 5 characters leaves "Menu" for the parent.
      if (path.size() < name.size() + 1 || path.substr(path.size() - name.size()) != name ||
          path[path.size() - name.size() - 1] != '/')
        return false;
      path.remove_suffix(name.size() + 1);
    } else {
      // At the root nothing may be left over in front, so the remainder has to equal the name
      // exactly.
      return path == name;
    }
    o = parent;
  }
  return false;
}

// Depth-first, without asking whether an object is active, so hidden objects count as existing.
bool ExistsIn(const SceneObject* o, std::string_view path) {
  if (PathIs(o, path)) return true;
  for (int i = 0; i < o->childCount(); ++i)
    if (ExistsIn(o->GetChild(i), path)) return true;
  return false;
}

bool AnyObjectHasPath(std::string_view path) {
  if (!Engine::Exists()) return false;
  SceneManager& scenes = Engine::Get().scenes();
  for (Scene* s : {&scenes.active(), &scenes.persistent()})
    for (int i = 0; i < s->rootCount(); ++i)
      if (ExistsIn(s->GetRoot(i), path)) return true;
  return false;
}

// The height used to flip y for labels. The module's size comes first because its Layout places
// the canvases with that same size.
float ScreenHeight() {
  if (UiModule* ui = UiModule::Current()) return ui->screenSize().y;
  return static_cast<float>(Input::screenHeight());
}

void AppendEscaped(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Plain char may be signed, so without the cast the bytes of UTF-8 text from 0x80 up could
        // be negative and be escaped as control characters. As it is they pass through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

}  // namespace

std::string PathOf(const SceneObject* o) {
  std::string path;
  for (; o; o = o->parentObject()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

SceneObject* FindShown(std::string_view path, std::string* why) {
  SceneObject* found = nullptr;
  for (Canvas* c : Canvas::ActiveRoots())
    for (const UiNode& n : c->nodes())
      if (n.rt && n.rt->gameObject()->activeInHierarchy() && PathIs(n.rt->gameObject(), path))
        found = n.rt->gameObject();  // the last is the front-most
  // A bare name is tried as a full path first, which can match just a root. The search by button
  // name runs only when that found nothing.
  const bool bare = path.find('/') == std::string_view::npos;
  if (!found && bare)
    for (Canvas* c : Canvas::ActiveRoots())
      for (const UiNode& n : c->nodes()) {
        SceneObject* o = n.rt ? n.rt->gameObject() : nullptr;
        if (o && o->activeInHierarchy() && o->name() == path && o->GetComponent<Button>()) found = o;
      }
  if (!found && why) {
    if (bare) *why = "no button named \"" + std::string(path) + "\" is shown";
    else
      *why = AnyObjectHasPath(path) ? "\"" + std::string(path) + "\" is not shown"
                                    : "no object has the path \"" + std::string(path) + "\"";
  }
  return found;
}

std::optional<Vector2> ClickPoint(std::string_view path, std::string* why) {
  SceneObject* o = FindShown(path, why);
  if (!o) return std::nullopt;
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  // The point tested against the clip is the same one that is returned, so an object that is
  // partly masked still gives a point while its centre is inside.
  const Vector2 centre = rt->screenBounds().center();
  // A row scrolled out of its list is laid out but masked away: a tap there would land elsewhere.
  for (Canvas* c : Canvas::ActiveRoots())
    for (const UiNode& n : c->nodes())
      if (n.rt == rt && !n.clip.Contains(centre)) {
        if (why) *why = "\"" + std::string(path) + "\" is out of view (masked)";
        return std::nullopt;
      }
  return centre;
}

std::vector<ShownLabel> ShownLabels() {
  std::vector<ShownLabel> out;
  // The frame's layout predates its end-of-frame destroys: a pop-up gone since would be read freed.
  if (UiModule* ui = UiModule::Current()) ui->Layout();
  const float screenH = ScreenHeight();
  for (Canvas* c : Canvas::ActiveRoots())
    for (const UiNode& n : c->nodes()) {
      // The cast gives null both for other kinds of graphic and for a node without one, so this
      // also filters out nodes that draw nothing.
      auto* text = dynamic_cast<Text*>(n.graphic);
      if (!text || text->text.empty() || n.alpha <= 0 || text->color.a <= 0) continue;
      RectTransform* rt = n.rt;
      ShownLabel l;
      // A borrowed pointer: the label can be read only as long as its Text component lives, so use
      // the result before objects are destroyed.
      l.text = text;
      l.path = PathOf(rt->gameObject());
      const TextLayoutResult& laid = text->layout();
      const Font* font = text->font ? text->font.get() : Font::Default().get();
      l.font = font ? font->name() : "";
      for (const LaidGlyph& g : laid.glyphs) {
        if (!g.face) continue;
        bool seen = false;
        // A linear search instead of a set keeps the names in order of first use.
        for (const std::string& f : l.faces) seen = seen || f == g.face->familyName();
        if (!seen) l.faces.push_back(g.face->familyName());
      }
      Rect box = rt->screenBounds();
      l.x = box.x;
      // Flips from a bottom-left to a top-left origin, so the box's top edge becomes y. In a
      // window 800 high, a box at y 100 with height 50 has yMax 150 and gives 650.
      l.y = screenH - box.yMax();
      l.w = box.width;
      l.h = box.height;
      const Rect& own = rt->rect();
      // Both sizes are in the rect's own units, not window pixels. With a width of 100, text 100.4
      // wide still fits and 100.6 counts as spilling, but only in the overflow mode; other modes
      // report through the truncated and splitWords flags.
      const bool wideOut = text->horizontalOverflow == HorizontalWrapMode::kOverflow && laid.size.x > own.width + kSlack;
      const bool tallOut = text->verticalOverflow == VerticalWrapMode::kOverflow && laid.size.y > own.height + kSlack;
      l.overflow = laid.truncated || laid.splitWords || wideOut || tallOut;
      out.push_back(std::move(l));
    }
  return out;
}

std::string ShownLabelsJson() {
  std::string out = "[";
  bool first = true;
  for (const ShownLabel& l : ShownLabels()) {
    out += first ? "\n  {" : ",\n  {";
    first = false;
    out += "\"path\": ";
    AppendEscaped(out, l.path);
    out += ", \"text\": ";
    AppendEscaped(out, l.text->text);
    out += ", \"font\": ";
    AppendEscaped(out, l.font);
    out += ", \"faces\": [";
    for (size_t i = 0; i < l.faces.size(); ++i) {
      if (i) out += ", ";
      AppendEscaped(out, l.faces[i]);
    }
    out += "], \"rect\": [" + Number(l.x) + ", " + Number(l.y) + ", " + Number(l.w) + ", " + Number(l.h) + "]";
    out += std::string(", \"overflow\": ") + (l.overflow ? "true" : "false") + "}";
  }
  // With no labels the result is "[]" on one line.
  out += first ? "]" : "\n]";
  return out;
}

}  // namespace mz::ui_inspect
