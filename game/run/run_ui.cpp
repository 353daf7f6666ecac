/*
 * Builds the widgets that the run's pages and dialogs are made of, and keeps the table of routines
 * that relabel a page by component type. The builders stack on each other: pills and title bands
 * use Label, Label takes its font from FontOf, and icons are assembled from small centred pieces.
 * Drawing order follows sibling order, so the order in which parts are created matters throughout.
 * The relabel table is the only state kept here; pages enter it at registration, and Relabel looks
 * each component up by its type name.
 */
#include "game/run/run_ui.h"

#include <map>

#include "engine/ui/shadow.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/state/modules.h"

using namespace mz;

namespace runui {

namespace {
// A function-local static exists from its first use, so registration works however early it comes.
// The transparent std::less<> lets a lookup use a key that is not a std::string.
std::map<std::string, std::function<void(mz::Component&)>, std::less<>>& Relabels() {
  static std::map<std::string, std::function<void(mz::Component&)>, std::less<>> all;
  return all;
}
}  // namespace

// Registering the same type again replaces its earlier routine, so repeated registration does not
// make a page relabel twice.
void AddRelabel(std::string_view type, std::function<void(mz::Component&)> relabel) {
  Relabels()[std::string(type)] = std::move(relabel);
}

// Looks only at the object's own components, not at its children. A null object counts as zero
// routines run.
int Relabel(mz::SceneObject* object) {
  if (!object) return 0;
  int ran = 0;
  // A routine may add components (a list's rows); run them over a copy of the list.
  std::vector<mz::Component*> components;
  // The copy holds plain pointers, so a routine must not destroy a component of this object that
  // is still waiting its turn. Components added during the pass are not relabelled by it.
  for (const auto& c : object->components()) components.push_back(c.get());
  for (mz::Component* c : components)
    if (auto it = Relabels().find(c->TypeName()); it != Relabels().end()) {
      it->second(*c);
      ++ran;
    }
  return ran;
}


// A negative language means the current one: with indexLanguage 3, both -1 and 3 give language 3.
// An index still out of range falls back to language 0, which keeps the lookups below within the
// language count. The loaded font is preferred, and the built-in one is asked for only when that
// is null.
std::shared_ptr<Font> FontOf(FontRole role, int language) {
  int i = language < 0 ? Modules::indexLanguage : language;
  if (i < 0 || i >= AllLanguages::kLanguageCount) i = 0;
  std::shared_ptr<Font> f = role == FontRole::kA ? AllLanguages::FontA(i) : AllLanguages::FontB(i);
  return f ? f : Font::ForLanguage(AllLanguages::listLangShort[static_cast<size_t>(i)], role);
}

void SetLangText(Text* label, const AllLanguages::LangText& text, FontRole role) {
  if (label) label->Set(AllLanguages::Text(text, Modules::indexLanguage), FontOf(role));
}

// The box must not be null. Its active flag doubles as the "not yet pressed" mark, so callers can
// run their own action only when this returns true.
bool CloseWithClick(SceneObject* box) {
  if (!box->activeSelf()) return false;
  box->SetActive(false);
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  return true;
}

RectTransform* Place(Component* c, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = c->gameObject()->GetComponent<RectTransform>();
  rt->SetAnchored(anchor, position, size);
  return rt;
}

// Only the card is returned. Since the shadow is a sibling and not a child, moving or hiding the
// card later does not take the shadow along.
Image* Card(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, Color color,
           int radius) {
  // The shadow is a sibling drawn just before the card, a little larger and lower.
  Image* shadow = UiFactory::CreateImage(name + "Shadow", parent, SpriteFactory::SoftShadow(radius, 14),
                                         Color(0.08f, 0.08f, 0.3f, 0.35f));
  // With a centred anchor, a 300 x 200 card gets a 312 x 212 shadow, which shows 6 units at each
  // side, 10 below and 2 above. Other anchors also move the pivot, so the spread is then uneven.
  shadow->rectTransform()->SetAnchored(anchor, {position.x, position.y - 4}, {size.x + 12, size.y + 12});
  shadow->raycastTarget = false;
  Image* card = UiFactory::CreateImage(name, parent, SpriteFactory::RoundedRect(radius), color);
  card->rectTransform()->SetAnchored(anchor, position, size);
  return card;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
            TextAnchor align, FontRole role) {
  Text* t = UiFactory::CreateText(name, parent, text, FontOf(role), size, color, align);
  // Wrapping is the default for labels made here; a caller that needs a single line has to change
  // it afterwards, as StockPill does.
  t->horizontalOverflow = HorizontalWrapMode::kWrap;
  return t;
}

// Each call adds another Shadow component, so calling it twice on one label stacks two outlines
// instead of changing the first.
void Outline(Component* c, Color color, float width) {
  auto* s = c->gameObject()->AddComponent<Shadow>();
  s->outline = true;
  s->effectColor = color;
  s->effectDistance = {width, width};
}

Image* DimBehind(Transform* root) {
  Image* dim = UiFactory::CreateImage("Background", root, nullptr, kDim);
  // Negative insets push the edges outwards: under a 480 x 800 root the layer measures 1440 x
  // 1760.
  dim->rectTransform()->Stretch({-480, -480, -480, -480});
  return dim;
}

Text* TitleBand(Transform* card, Color color, Color deep, float height, const std::string& name, const std::string& text,
                int fontSize, float outlineWidth) {
  Image* band = UiFactory::CreateImage("TitleBand", card, SpriteFactory::RoundedRect(30), color);
  RectTransform* rt = band->rectTransform();
  // The anchors span the card's full top edge, so sizeDelta.x is relative to the card's width: a
  // 400 wide card gets a 384 wide band, 8 units in from each side. The position of -8 leaves the
  // same margin at the top.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {-16, height};
  rt->anchoredPosition = {0, -8};
  Text* title = Label(band->transform(), name, text, fontSize, Color::white());
  title->rectTransform()->Stretch({8, 8, 0, 0});
  Outline(title, deep, outlineWidth);
  return title;
}

Button* CandyButton(Transform* parent, const std::string& name, Vector2 size, Color color, Color deep,
                    const std::string& label, int fontSize) {
  Button* b = UiFactory::CreateButton(name, parent, size, color, label, FontOf(FontRole::kA), fontSize);
  Image* gloss = UiFactory::CreateImage("Gloss", b->transform(), SpriteFactory::Gloss());
  // The last inset is 45% of the height: on a 60 tall button it takes 27 and the opposite inset 3,
  // leaving 30 units of gloss.
  gloss->rectTransform()->Stretch({6, 6, 3, size.y * 0.45f});
  gloss->raycastTarget = false;
  // The label is drawn over the gloss.
  Text* text = UiFactory::ButtonLabel(b);
  text->transform()->SetAsLastSibling();
  // Best fit shrinks a long translation down to size 12 rather than letting it spill out of the
  // button; fontSize is the upper limit.
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 12;
  text->resizeTextMaxSize = fontSize;
  text->rectTransform()->Stretch({10, 10, 2, 2});
  Outline(text, deep, 2);
  auto* drop = b->gameObject()->AddComponent<Shadow>();
  drop->effectColor = Color(deep.r, deep.g, deep.b, 0.9f);
  drop->effectDistance = {0, -4};
  return b;
}

Button* RoundButton(Transform* parent, const std::string& name, float diameter, Color color) {
  Button* b = UiFactory::CreateButton(name, parent, {diameter, diameter}, color, "", FontOf(FontRole::kA), 10);
  // The button factory is given an empty label and its image is swapped for a circle. The simple
  // type draws that circle whole, scaled to the diameter.
  if (auto* img = b->GetComponent<Image>()) {
    img->sprite = SpriteFactory::Circle(128);
    img->type = Image::Type::kSimple;
  }
  auto* drop = b->gameObject()->AddComponent<Shadow>();
  drop->effectColor = Color(0, 0, 0, 0.3f);
  drop->effectDistance = {0, -3};
  return b;
}

namespace {

// Pieces are placed from the icon's centre and ignore raycasts, so an icon on a button does not
// take the press away from it.
Image* Piece(Transform* parent, const char* name, std::shared_ptr<Sprite> sprite, Color color, Vector2 pos, Vector2 size,
             float angle = 0) {
  Image* img = UiFactory::CreateImage(name, parent, std::move(sprite), color);
  img->rectTransform()->SetAnchored({0.5f, 0.5f}, pos, size);
  img->transform()->SetLocalEulerAngles({0, 0, angle});
  img->raycastTarget = false;
  return img;
}

}  // namespace

// All lengths are fractions of `s`, so an icon keeps its proportions at any size. Pieces created
// later are drawn over earlier ones. Only the root's size is set here; the caller places it, as
// StockPill does.
RectTransform* MakeIcon(Transform* parent, const std::string& name, Icon icon, float s) {
  RectTransform* root = UiFactory::CreateRect(name, parent);
  root->sizeDelta = {s, s};
  Transform* t = root->transform();
  auto rounded = SpriteFactory::RoundedRect(12);
  switch (icon) {
    case Icon::kDiamond:
      // A square turned by 45 degrees is widest along its diagonal: at s = 40 the side is 26.4 and
      // the diagonal about 37.3, which still fits the icon.
      Piece(t, "Gem", rounded, kDiamond, {0, 0}, {s * 0.66f, s * 0.66f}, 45);
      Piece(t, "Facet", rounded, Color::Hex(0xC9F7FF), {-s * 0.08f, s * 0.1f}, {s * 0.26f, s * 0.26f}, 45);
      break;
    case Icon::kKey:
      Piece(t, "Bow", SpriteFactory::Ring(128, 40), kKeyGold, {-s * 0.22f, s * 0.16f}, {s * 0.5f, s * 0.5f});
      Piece(t, "Shaft", rounded, kKeyGold, {s * 0.12f, -s * 0.12f}, {s * 0.62f, s * 0.16f}, -45);
      Piece(t, "Tooth", rounded, kKeyGold, {s * 0.3f, -s * 0.2f}, {s * 0.14f, s * 0.24f}, -45);
      break;
    case Icon::kBoard:
      Piece(t, "Deck", rounded, kPink, {0, 0}, {s * 0.9f, s * 0.3f}, 20);
      Piece(t, "Stripe", rounded, Color::white(), {0, 0}, {s * 0.5f, s * 0.08f}, 20);
      break;
    case Icon::kPause:
      Piece(t, "BarL", rounded, Color::white(), {-s * 0.16f, 0}, {s * 0.18f, s * 0.56f});
      Piece(t, "BarR", rounded, Color::white(), {s * 0.16f, 0}, {s * 0.18f, s * 0.56f});
      break;
    case Icon::kGear:
      // Each bar passes through the centre and forms two opposite teeth, so four bars at 0, 45, 90
      // and 135 degrees give eight. They are 0.78 s long against a wheel of 0.56 s, so each tooth
      // sticks out by 0.11 s.
      for (int k = 0; k < 4; ++k)
        Piece(t, "Tooth", rounded, Color::white(), {0, 0}, {s * 0.2f, s * 0.78f}, 45.0f * static_cast<float>(k));
      Piece(t, "Wheel", SpriteFactory::Circle(128), Color::white(), {0, 0}, {s * 0.56f, s * 0.56f});
      Piece(t, "Hub", SpriteFactory::Circle(64), kPurple, {0, 0}, {s * 0.22f, s * 0.22f});
      break;
    case Icon::kClose:
      Piece(t, "BarA", rounded, Color::white(), {0, 0}, {s * 0.16f, s * 0.62f}, 45);
      Piece(t, "BarB", rounded, Color::white(), {0, 0}, {s * 0.16f, s * 0.62f}, -45);
      break;
  }
  return root;
}

Text* StockPill(Transform* parent, const std::string& name, Icon icon, Vector2 anchor, Vector2 position, float width) {
  Image* pill = UiFactory::CreateImage(name, parent, SpriteFactory::RoundedRect(40), kPillBack);
  pill->rectTransform()->SetAnchored(anchor, position, {width, 40});
  pill->raycastTarget = false;
  RectTransform* ic = MakeIcon(pill->transform(), "Icon", icon, 40);
  ic->SetAnchored({0, 0.5f}, {2, 0}, {40, 40});
  Text* number = Label(pill->transform(), "Number", "0", 22, Color::white(), TextAnchor::kMiddleRight);
  // The insets keep the number clear of the icon and off the rounded end: a 120 wide pill leaves
  // 66 units for it. Overflow replaces Label's wrapping, so a longer number stays on one line.
  number->rectTransform()->Stretch({40, 14, 0, 0});
  number->horizontalOverflow = HorizontalWrapMode::kOverflow;
  Outline(number, Color(0, 0, 0, 0.35f), 1);
  return number;
}

}  // namespace runui
