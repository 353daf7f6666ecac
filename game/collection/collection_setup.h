#pragma once
// How the collection joins the game: its components, and in the main scene its models, its page,
// the menu's hero button and the runner's dressing as the hero in use.
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace mz {
class Scene;
}
class PageMainGame;
class PageConstructHero;

/// On the menu layer: the label of the menu's hero button in the current language.
class MenuHeroButton : public mz::Component {
  MZ_COMPONENT(MenuHeroButton)
 public:
  mz::Ref<mz::Text> label;
  void ChangeAllLanguage();
  void Visit(mz::FieldVisitor& v) override { v("label", label); }
};

/// Registers the collection's components for prefabs and copies (again is harmless).
void RegisterCollectionComponents();

/// Builds the page beside the main page, the menu's hero button that opens it, and the item
/// models (a build step of the scene, behind the loading bar); sets RunHooks::dressRunner.
PageConstructHero* AddCollectionToScene(mz::Scene& scene, PageMainGame& page);
