/*
 * Builds small object trees and wires their components together. Make creates an object with a
 * rect transform, CreateRect, CreateImage and CreateText build on it, and the button, list, slider
 * and toggle are assembled from those. Child positions are set through anchors and insets, so the
 * parts follow the size of their root. The links between components, such as a slider's fill and
 * handle, are assigned here once the parts exist.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/mask.h"
#include "engine/ui/sprite_factory.h"

namespace mz {

// With a parent, the object is created in the parent's own scene; without one, the general
// CreateObject chooses where it goes.
SceneObject* UiFactory::Make(std::string name, Transform* parent) {
  SceneObject* o = parent ? parent->gameObject()->scene()->CreateObject(std::move(name), parent)
                          : CreateObject(std::move(name));
  o->AddComponent<RectTransform>();
  return o;
}

Canvas* UiFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  SceneObject* o = scene.CreateObject(std::move(name));
  o->AddComponent<RectTransform>();
  auto* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UiFactory::CreateRect(std::string name, Transform* parent) {
  return Make(std::move(name), parent)->GetComponent<RectTransform>();
}

Image* UiFactory::CreateImage(std::string name, Transform* parent, std::shared_ptr<Sprite> sprite, Color color) {
  SceneObject* o = Make(std::move(name), parent);
  auto* img = o->AddComponent<Image>();
  // This must be read before the sprite is moved from on the next line. One border above zero is
  // enough to choose slicing, and a null sprite counts as having none.
  bool bordered = sprite && sprite->border.left + sprite->border.right + sprite->border.top + sprite->border.bottom > 0;
  img->sprite = std::move(sprite);
  img->type = bordered ? Image::Type::kSliced : Image::Type::kSimple;
  img->color = color;
  return img;
}

Text* UiFactory::CreateText(std::string name, Transform* parent, std::string text, std::shared_ptr<Font> font,
                            int fontSize, Color color, TextAnchor alignment) {
  SceneObject* o = Make(std::move(name), parent);
  auto* t = o->AddComponent<Text>();
  t->text = std::move(text);
  t->font = std::move(font);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  return t;
}

Button* UiFactory::CreateButton(std::string name, Transform* parent, Vector2 size, Color color, std::string label,
                                std::shared_ptr<Font> font, int fontSize, std::function<void()> onClick) {
  Image* bg = CreateImage(std::move(name), parent, SpriteFactory::RoundedRect(36), color);
  bg->rectTransform()->sizeDelta = size;
  auto* button = bg->gameObject()->AddComponent<Button>();
  button->targetGraphic = bg;
  Text* t = CreateText("Text", bg->transform(), std::move(label), std::move(font), fontSize);
  // The label keeps 8 units free at the left and right and 4 at the top and bottom.
  t->rectTransform()->Stretch({8, 8, 4, 4});
  t->resizeTextForBestFit = true;
  t->resizeTextMaxSize = fontSize;
  // Best fit may go down to half the asked size but not below 8: 24 gives 12, while 14 gives 8
  // rather than 7.
  t->resizeTextMinSize = std::max(8, fontSize / 2);
  if (onClick) button->AddListener(std::move(onClick));
  return button;
}

// Finds the label by its child name, so renaming that child breaks the lookup. The result is null
// for a null button, a missing child or a child with no Text.
Text* UiFactory::ButtonLabel(Button* b) {
  SceneObject* c = b ? b->gameObject()->GetChild("Text") : nullptr;
  return c ? c->GetComponent<Text>() : nullptr;
}

UiFactory::ScrollList UiFactory::CreateScrollList(std::string name, Transform* parent, Vector2 size, float spacing,
                                                  Color background) {
  ScrollList out;
  Image* bg = CreateImage(std::move(name), parent, nullptr, background);
  bg->rectTransform()->sizeDelta = size;
  out.scroll = bg->gameObject()->AddComponent<ScrollRect>();

  // The viewport image has zero alpha and the mask is told not to show it, so the only colour
  // behind the rows is that of the outer background.
  Image* view = CreateImage("Viewport", bg->transform(), nullptr, Color(1, 1, 1, 0));
  out.viewport = view->rectTransform();
  out.viewport->Stretch();
  view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;

  RectTransform* content = CreateRect("Content", view->transform());
  // Both anchors sit on the viewport's top edge, from its left to its right, so the content takes
  // the full width. With the pivot at the top as well, added height extends downwards and the
  // first row stays in place.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->anchoredPosition = {};
  content->sizeDelta = {0, 0};
  out.layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  out.layout->spacing = spacing;
  out.layout->childControlWidth = true;
  out.layout->childForceExpandWidth = true;
  // The spacing also pads the ends: with 6, there are 6 units above the first row, between rows
  // and below the last.
  out.layout->padding = {0, 0, spacing, spacing};
  // The fitter takes the content's height from the layout group's preferred height, which replaces
  // the zero set above.
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::kPreferredSize;
  out.content = content;
  out.scroll->content = content;
  out.scroll->viewport = out.viewport;
  return out;
}

Slider* UiFactory::CreateSlider(std::string name, Transform* parent, Vector2 size, Color track, Color fill) {
  RectTransform* root = CreateRect(std::move(name), parent);
  root->sizeDelta = size;
  auto round = SpriteFactory::RoundedRect(24);
  Image* bg = CreateImage("Background", root->transform(), round, track);
  // Insets of 30% at the top and bottom leave a track 40% as high as the control: 16 units of 40.
  // The fill area below uses the same insets so that the two line up.
  bg->rectTransform()->Stretch({0, 0, size.y * 0.3f, size.y * 0.3f});
  RectTransform* fillArea = CreateRect("Fill Area", root->transform());
  fillArea->Stretch({0, 0, size.y * 0.3f, size.y * 0.3f});
  Image* f = CreateImage("Fill", fillArea->transform(), round, fill);
  f->rectTransform()->Stretch();
  RectTransform* slide = CreateRect("Handle Slide Area", root->transform());
  // The ends are inset by half the handle's width, so the handle stays inside the control. At 200
  // x 40 the area runs from 20 to 180, and a handle 40 wide centred on either end just reaches 0
  // or 200.
  slide->Stretch({size.y * 0.5f, size.y * 0.5f, 0, 0});
  Image* handle = CreateImage("Handle", slide->transform(), SpriteFactory::Circle(96), Color::white());
  handle->rectTransform()->anchorMin = {0, 0};
  handle->rectTransform()->anchorMax = {0, 1};
  // Height comes from the anchors and width from size.y, which keeps the circle round.
  handle->rectTransform()->sizeDelta = {size.y, 0};
  auto* s = root->gameObject()->AddComponent<Slider>();
  // The whole control takes presses: an invisible graphic over it.
  auto* hit = root->gameObject()->AddComponent<Image>();
  hit->color = Color(1, 1, 1, 0);
  s->targetGraphic = handle;
  s->fillRect = f->rectTransform();
  s->handleRect = handle->rectTransform();
  s->pressedScale = 1;
  return s;
}

Toggle* UiFactory::CreateToggle(std::string name, Transform* parent, float size, Color box, Color check) {
  Image* bg = CreateImage(std::move(name), parent, SpriteFactory::RoundedRect(20), box);
  bg->rectTransform()->sizeDelta = {size, size};
  Image* mark = CreateImage("Checkmark", bg->transform(), SpriteFactory::RoundedRect(12), check);
  // A 22% inset on each side leaves 56% for the mark: 28 units in a box of 50.
  mark->rectTransform()->Stretch({size * 0.22f, size * 0.22f, size * 0.22f, size * 0.22f});
  // The mark covers the middle of the box, so it is taken out of hit testing and presses there
  // reach the box, which carries the Toggle.
  mark->raycastTarget = false;
  auto* t = bg->gameObject()->AddComponent<Toggle>();
  t->targetGraphic = bg;
  // A new Toggle starts on, so the mark is shown until the value is set to off.
  t->graphic = mark;
  return t;
}

}  // namespace mz
