/*
 * Hands colour and raycastTarget to a field visitor by name; stateTint is not visited.
 */
#include "engine/ui/graphic.h"

namespace mz {

void Graphic::Visit(FieldVisitor& v) {
  v("color", color);
  v("raycastTarget", raycastTarget);
}

}  // namespace mz
