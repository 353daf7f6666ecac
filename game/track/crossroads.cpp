/*
 * Gives the engine's field visitor the marker's two fields by name.
 */
#include "game/track/crossroads.h"

#include "game/track/terrain_information.h"

void Crossroads::Visit(mz::FieldVisitor& v) {
  v("terrainCrossroads", terrainCrossroads);
  v("leftCrossroads", leftCrossroads);
}
