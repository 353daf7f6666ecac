/*
 * Enters the component types of the track in the engine's ComponentRegistry, one call per type, so
 * that start-up code needs a single function for all of them.
 */
#include "game/objects/register_objects_components.h"

#include "engine/core/component_registry.h"
#include "game/objects/barrier_controller.h"
#include "game/objects/barrier_information.h"
#include "game/objects/destroy_after_time.h"
#include "game/objects/destroy_trap.h"
#include "game/objects/high_items_controller.h"
#include "game/objects/item_add_hero.h"
#include "game/objects/item_information.h"
#include "game/objects/magnet_controller.h"
#include "game/objects/move_to_magnet.h"
#include "game/objects/trap_controller.h"

using namespace mz;

void RegisterObjectsComponents() {
  ComponentRegistry::Add<BarrierController>();
  ComponentRegistry::Add<BarrierInformation>();
  ComponentRegistry::Add<ItemInformation>();
  ComponentRegistry::Add<HighItemsController>();
  // The one step here that is not a registration; it comes after HighItemsController itself has
  // been added to the registry.
  HighItemsController::AddToLoadingScene();
  ComponentRegistry::Add<MagnetController>();
  ComponentRegistry::Add<MoveToMagnet>();
  ComponentRegistry::Add<TrapController>();
  ComponentRegistry::Add<DestroyTrap>();
  ComponentRegistry::Add<DestroyAfterTime>();
  ComponentRegistry::Add<ItemAddHero>();
}
