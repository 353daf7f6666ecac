#pragma once
// The look shared by the main page and the dialogs of a run: a bright palette, white cards with
// soft shadows, glossy candy buttons, pills that hold a stock number beside its icon, and the
// small icons (diamond, key, board, pause) drawn from the sprite factory's shapes. Every helper
// places by anchor and pivot in the 480 x 800 reference canvas.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"

namespace runui {

inline constexpr mz::Color kInk = mz::Color::Hex(0x2B2D42);
inline constexpr mz::Color kCard{1, 1, 1, 0.96f};
inline constexpr mz::Color kOrange = mz::Color::Hex(0xFF8A1F);
inline constexpr mz::Color kOrangeDeep = mz::Color::Hex(0xB3470A);
inline constexpr mz::Color kGreen = mz::Color::Hex(0x2ECC71);
inline constexpr mz::Color kGreenDeep = mz::Color::Hex(0x1B7A43);
inline constexpr mz::Color kPink = mz::Color::Hex(0xFF5C8A);
inline constexpr mz::Color kPinkDeep = mz::Color::Hex(0xB02A55);
inline constexpr mz::Color kBlue = mz::Color::Hex(0x3D8BFF);
inline constexpr mz::Color kBlueDeep = mz::Color::Hex(0x1E4FA8);
inline constexpr mz::Color kPurple = mz::Color::Hex(0x7B5CFF);
inline constexpr mz::Color kPurpleDeep = mz::Color::Hex(0x3D2A99);
inline constexpr mz::Color kYellow = mz::Color::Hex(0xFFC933);
inline constexpr mz::Color kDiamond = mz::Color::Hex(0x4FE3FF);
inline constexpr mz::Color kKeyGold = mz::Color::Hex(0xFFC933);
inline constexpr mz::Color kPillBack{0.07f, 0.11f, 0.28f, 0.62f};
inline constexpr mz::Color kDim{0.04f, 0.05f, 0.16f, 0.55f};

/// Font A or B of the current language (the resource list's, or the built-in one of its code).
std::shared_ptr<mz::Font> FontOf(mz::FontRole role, int language = -1);

// ---- pages and their relabel routines ----------------------------------------------------------------
// Every page and dialog has one routine that sets its labels in the current language (run by the
// main page after a language switch, by the others when they open). Registering the page's
// component with AddPage records that routine too, so a check can open every page in every language:
//
//   runui::AddPage<PageHighScore>();  // in the folder's register function, for ComponentRegistry::Add

/// Records the relabel routine of the component type `type`.
void AddRelabel(std::string_view type, std::function<void(mz::Component&)> relabel);
/// Registers T as a component, with its relabel routine when it has one: ChangeAllLanguage,
/// UpdateLanguages, UpdateLanguage or StartShowMessage, the first it has.
template <class T>
void AddPage() {
  mz::ComponentRegistry::Add<T>();
  if constexpr (requires(T& t) { t.ChangeAllLanguage(); })
    AddRelabel(T::kTypeName, [](mz::Component& c) { static_cast<T&>(c).ChangeAllLanguage(); });
  else if constexpr (requires(T& t) { t.UpdateLanguages(); })
    AddRelabel(T::kTypeName, [](mz::Component& c) { static_cast<T&>(c).UpdateLanguages(); });
  else if constexpr (requires(T& t) { t.UpdateLanguage(); })
    AddRelabel(T::kTypeName, [](mz::Component& c) { static_cast<T&>(c).UpdateLanguage(); });
  else if constexpr (requires(T& t) { t.StartShowMessage(); })
    AddRelabel(T::kTypeName, [](mz::Component& c) { static_cast<T&>(c).StartShowMessage(); });
}
/// Runs the relabel routine of every component of `object` that has one; how many ran.
int Relabel(mz::SceneObject* object);

/// Sets `label` (when there is one) to `text` in the current language, in that language's font.
void SetLangText(mz::Text* label, const AllLanguages::LangText& text, mz::FontRole role = mz::FontRole::kA);

/// A box's button pressed: hides the box and plays the button sound. False, with nothing done, when
/// the box was hidden already (a second press on the same box).
bool CloseWithClick(mz::SceneObject* box);

/// Anchors at `anchor` of the parent with the pivot there too, at `position`, of `size`.
mz::RectTransform* Place(mz::Component* c, mz::Vector2 anchor, mz::Vector2 position, mz::Vector2 size);

/// A card (white unless coloured) with a soft shadow under it, placed like Place; the shadow is the
/// sibling just before the card.
mz::Image* Card(mz::Transform* parent, const std::string& name, mz::Vector2 anchor, mz::Vector2 position,
                mz::Vector2 size, mz::Color color = kCard, int radius = 30);
/// The dim layer behind a dialog, under the dialog's `root`; it reaches well past the screen so the
/// opening pop never shows its edge.
mz::Image* DimBehind(mz::Transform* root);
/// A band of `color` across the top of a dialog's card, `height` tall, holding the title label
/// (returned), outlined in `deep`.
mz::Text* TitleBand(mz::Transform* card, mz::Color color, mz::Color deep, float height, const std::string& name,
                    const std::string& text, int fontSize, float outlineWidth);
/// A label in font A (or B) of the current language.
mz::Text* Label(mz::Transform* parent, const std::string& name, const std::string& text, int size,
                mz::Color color = mz::Color::white(), mz::TextAnchor align = mz::TextAnchor::kMiddleCenter,
                mz::FontRole role = mz::FontRole::kA);
/// Outlines a label (or any graphic) in `color`.
void Outline(mz::Component* c, mz::Color color, float width);
/// A glossy rounded button with an outlined label; `deep` is the outline and shadow colour.
mz::Button* CandyButton(mz::Transform* parent, const std::string& name, mz::Vector2 size, mz::Color color,
                        mz::Color deep, const std::string& label, int fontSize);
/// A round button with no label (the pause button, close crosses).
mz::Button* RoundButton(mz::Transform* parent, const std::string& name, float diameter, mz::Color color);

enum class Icon { kDiamond, kKey, kBoard, kPause, kClose, kGear };
/// A small icon of `size` (square) drawn from shapes, under `parent`.
mz::RectTransform* MakeIcon(mz::Transform* parent, const std::string& name, Icon icon, float size);

/// A dark pill with an icon on its left and a number label (returned) filling the rest.
mz::Text* StockPill(mz::Transform* parent, const std::string& name, Icon icon, mz::Vector2 anchor,
                    mz::Vector2 position, float width);

}  // namespace runui
