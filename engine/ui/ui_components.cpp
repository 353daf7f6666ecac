/*
 * Enters the concrete interface component types in the ComponentRegistry, one Add call per type,
 * with the type itself as the template argument.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/glyph_prefill.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/count_up_number.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/outside_click.h"
#include "engine/ui/pulse_effect.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rising_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"

namespace mz {

// Has to run before prefab data that names one of these types is read.
void RegisterUiComponents() {
  // Its header is not listed above; it comes in through others such as scroll_rect.h and shadow.h.
  ComponentRegistry::Add<RectTransform>();
  ComponentRegistry::Add<Canvas>();
  ComponentRegistry::Add<CanvasGroup>();
  ComponentRegistry::Add<Mask>();
  ComponentRegistry::Add<Image>();
  ComponentRegistry::Add<RawImage>();
  ComponentRegistry::Add<Text>();
  // Serves outlines too: Shadow::outline switches from one shifted copy to four, so outlines need
  // no type of their own.
  ComponentRegistry::Add<Shadow>();
  ComponentRegistry::Add<Button>();
  // Toggle and Slider share the base Selectable, which has no MZ_COMPONENT and so gets no entry
  // here.
  ComponentRegistry::Add<Toggle>();
  ComponentRegistry::Add<Slider>();
  ComponentRegistry::Add<ScrollRect>();
  ComponentRegistry::Add<LayoutElement>();
  ComponentRegistry::Add<ContentSizeFitter>();
  ComponentRegistry::Add<VerticalLayoutGroup>();
  ComponentRegistry::Add<HorizontalLayoutGroup>();
  ComponentRegistry::Add<GridLayoutGroup>();
  ComponentRegistry::Add<OutsideClick>();
  ComponentRegistry::Add<PrepareUiOnWake>();
  ComponentRegistry::Add<DialogAnimator>();
  ComponentRegistry::Add<PulseEffect>();
  ComponentRegistry::Add<RisingText>();
  ComponentRegistry::Add<CountUpNumber>();
}

}  // namespace mz
