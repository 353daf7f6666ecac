#pragma once
// How the collection joins the game: its components, and in the main scene its models, its page,
// the menu's hero button and the runner's dressing as the hero in use.
namespace mz {
class Scene;
}
class PageMainGame;
class PageConstructHero;

/// Registers the collection's components for prefabs and copies (again is harmless).
void RegisterCollectionComponents();

/// Builds the page beside the main page, the menu's hero button that opens it, and the item
/// models (a build step of the scene, behind the loading bar); sets RunHooks::dressRunner.
PageConstructHero* AddCollectionToScene(mz::Scene& scene, PageMainGame& page);
