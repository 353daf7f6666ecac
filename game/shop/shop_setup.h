#pragma once
// The shop's share of the main scene: its component types, the shop page beside the main page, the
// quick-buy boxes of a run and the template of the run-start item buttons.
namespace mz {
class Scene;
}
class PageMainGame;

void RegisterShopComponents();
void AddShopToScene(mz::Scene& scene, PageMainGame& page);
