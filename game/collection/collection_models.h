#pragma once
// The collection's models, all built in code: seven heroes as block figures on the runner's bone
// tree (two body types: "001" the standard figure, "002" the broad one), twenty boards (a few of
// them hoverbikes), eight jetpacks and sixteen boats. Boards and jetpacks are worn models: each
// carries an ItemAddHero fitting for both body types ("Skis" under the feet, "Rocket" on the back).
//
//   collection::FillModelLists(scene);   // Modules::listHeroUse ... once per scene
//   collection::ModelHash(model);        // geometry and colours, for the catalogue dump
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "game/collection/collection_items.h"

namespace mz {
struct Sprite;
class Scene;
class SceneObject;
class Transform;
}  // namespace mz
class HeroController;

namespace collection {

/// Builds every item's model once per scene (inactive templates under "CollectionModels") and
/// publishes them as Modules::listHeroUse, listSkisUse, listJetpackUse and listBoatUse in display
/// order. The shop's model registry reads the same lists. Again in the same scene: nothing new.
void FillModelLists(mz::Scene& scene);

/// One item's model under `parent`, active, with its describing component.
mz::SceneObject* BuildModel(mz::Scene& scene, Kind kind, const Item& item, mz::Transform* parent);

/// The block figure of a hero item (its body type, palette and headgear) under `root`.
void BuildHeroFigure(mz::SceneObject* root, const Item& item);

/// Gives the runner the look and the facts (code, body type, speed bonus) of hero `code`; an
/// unknown code leaves it as it is. The figure is built anew, so the clips restart on it.
void DressRunner(HeroController& hero, const std::string& code);

/// A hash of a model's built geometry (in its own space) and colours: equal for equal models.
uint64_t ModelHash(const mz::SceneObject* model);

/// An icon of a model drawn from its triangles (flat shaded, turned by `angles`), `size` pixels
/// square on a clear background: the board icons of the shop come from it.
std::shared_ptr<mz::Sprite> DrawIcon(const mz::SceneObject* model, mz::Vector3 angles, int size);

/// The code of a model of that kind (its describing component's code), or "".
std::string CodeOf(Kind kind, const mz::SceneObject* model);

}  // namespace collection
