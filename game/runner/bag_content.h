#pragma once
// What the deliveries look like: the bag (a courier's satchel in one of five colours), the couriers
// who hand it over (block figures like the runner's, each in its own colours), the delivery point
// (a post arch across the road with a parcel kiosk beside it), and the runner's hand-over clip.
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_object.h"
#include "game/runner/block_figure.h"
#include "game/state/modules_types.h"

namespace bagcontent {

/// The bag colours, registered as materials ("BagRed" ...).
const std::vector<std::string>& BagColourNames();

/// A satchel under `parent` (about 0.5 wide), in the first bag colour, with a BagAddHero that knows
/// every colour. Its coloured parts are named "BagBody" and "BagFlap".
mz::SceneObject* BuildBagModel(mz::Transform* parent, const std::string& name);
/// Gives the coloured parts of the bag `bag` the material `m` (nothing when null).
void PaintBag(mz::SceneObject* bag, const Modules::MaterialRef& m);
/// The colour the bag wears now.
Modules::MaterialRef BagMaterialOf(mz::SceneObject* bag);

struct Courier {
  const char* idHero;
  block_figure::Style style;
};
/// The hand-over characters: "002" a courier in a red jacket and cap, "003" a skater in green.
const std::vector<Courier>& Couriers();
/// A sleeping courier template under `parent`: the figure, a bag in the right hand, a HeroGiveBag.
mz::SceneObject* BuildCourier(mz::Transform* parent, const Courier& courier);

/// The delivery point template under `parent`: a trigger across the whole road (kind endBag) with
/// the arch and the kiosk as its models.
mz::SceneObject* BuildDeliveryPoint(mz::Transform* parent);

/// The runner's hand-over: a look back, the arm out behind to take the bag, and back to running.
mz::ClipHandle TakeBagClip();

/// Starts making the two delivery tunes on a worker thread (once a process).
void StartDeliveryTunes();
/// The two tunes of a delivery, in Modules::audioDeliveryBag: taken from the worker when the list
/// is empty (waiting for it, or starting it, when it is not done).
const Modules::AudioClipList& DeliveryTunes();

}  // namespace bagcontent
