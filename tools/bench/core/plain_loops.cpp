/*
 * Calls component steps directly in vector order, with no null check on the pointers.
 */
#include "plain_loops.h"

namespace mz::bench {

void PlainUpdates(const std::vector<Component*>& cs) {
  for (Component* c : cs) c->Update();
}

void PlainThreeWalks(const std::vector<Component*>& cs) {
  for (Component* c : cs) c->FixedUpdate();
  // Starts only after every component has finished FixedUpdate.
  for (Component* c : cs) c->Update();
  for (Component* c : cs) c->LateUpdate();
}

}  // namespace mz::bench
