/*
 * Fills in a missing owner at start, so a part that names no obstacle stands for itself.
 */
#include "game/objects/barrier_information.h"

using namespace mz;

void BarrierInformation::Start() {
  if (!parentBarrier) parentBarrier = gameObject();
}

void BarrierInformation::Visit(FieldVisitor& v) {
  v("supportSkis", supportSkis);
  v("typeBarrier", typeBarrier);
  v("typeFalling", typeFalling);
  v("isWallLeft", isWallLeft);
  v("isWallRight", isWallRight);
  v("neverDestroy", neverDestroy);
  v("parentBarrier", parentBarrier);
}

