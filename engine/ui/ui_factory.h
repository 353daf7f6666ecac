#pragma once
// Short ways to build interface trees in code, as page builders do: a canvas, a rect, an image, a
// label with a language's font, a button with its label and click handler, a scroll list with its
// viewport, mask, content, layout and fitter. Each returns the component it made; the object is
// `component->gameObject()`.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"

namespace mz {

class UiFactory {
 public:
  /// A root canvas in `scene` at the reference size 480 x 800.
  static Canvas* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
  /// A rect under `parent`, centred, 100 x 100 until placed.
  static RectTransform* CreateRect(std::string name, Transform* parent);
  /// An image (a colour rect when `sprite` is null); a sprite with borders is drawn sliced.
  static Image* CreateImage(std::string name, Transform* parent, std::shared_ptr<Sprite> sprite = nullptr,
                            Color color = Color::white());
  static Text* CreateText(std::string name, Transform* parent, std::string text, std::shared_ptr<Font> font,
                          int fontSize = 24, Color color = Color::white(), TextAnchor alignment = TextAnchor::kMiddleCenter);

  /// A button: a rounded image with a child label named "Text" stretched over it.
  static Button* CreateButton(std::string name, Transform* parent, Vector2 size, Color color, std::string label,
                              std::shared_ptr<Font> font, int fontSize, std::function<void()> onClick = nullptr);
  /// The label of a button made by CreateButton (the child "Text").
  static Text* ButtonLabel(Button* b);

  struct ScrollList {
    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;  // the masked window
    RectTransform* content = nullptr;   // rows go here; it grows with them
    VerticalLayoutGroup* layout = nullptr;
  };
  /// A vertical list of rows: viewport with a mask, content at the top that sizes itself to its
  /// rows (which stretch across, at their own heights).
  static ScrollList CreateScrollList(std::string name, Transform* parent, Vector2 size, float spacing = 6,
                                     Color background = Color::clear());

  /// A horizontal slider 0..1 with a background track, a fill and a round handle.
  static Slider* CreateSlider(std::string name, Transform* parent, Vector2 size, Color track, Color fill);
  /// A toggle with a box and a check mark.
  static Toggle* CreateToggle(std::string name, Transform* parent, float size, Color box, Color check);

 private:
  static SceneObject* Make(std::string name, Transform* parent);
};

}  // namespace mz
