#pragma once
// How the run joins the game: its components, and the main page with its two layers (menu and
// in-run), its dialogs and the pages that follow a run, built into the main scene.
namespace mz {
class Scene;
}
class PageMainGame;

/// Registers the run's components for prefab loading and copying, and puts the run's sounds into
/// the loading scene's work. Safe to call more than once.
void RegisterRunComponents();

/// Builds the main page into `scene`: on the scene's canvas "CanvasMain" when it has one (its
/// placeholder backdrop is put away, the 3D world shows through), else on a new canvas. Also adds
/// the holders of the traps and fills the train liveries when the resource list brought none.
PageMainGame* AddRunToScene(mz::Scene& scene);
