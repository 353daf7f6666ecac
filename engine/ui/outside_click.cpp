/*
 * Keeps a process-wide list of the enabled watchers, in the order they were enabled, and tells
 * whether an object lies in a watcher's subtree by walking up its parents.
 */
#include "engine/ui/outside_click.h"

#include <algorithm>

#include "engine/core/process_static.h"
#include "engine/core/scene_object.h"

namespace mz {

namespace {
std::vector<OutsideClick*>& List() {
  return ProcessStatic<std::vector<OutsideClick*>>::Get();  // outlives every watcher
}
}  // namespace

const std::vector<OutsideClick*>& OutsideClick::Enabled() { return List(); }

void OutsideClick::OnEnable() {
  UiBehaviour::OnEnable();
  List().push_back(this);
}

void OutsideClick::OnDisable() {
  UiBehaviour::OnDisable();
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

bool OutsideClick::Contains(const SceneObject* obj) const {
  for (const SceneObject* o = obj; o; o = o->parentObject())
    if (o == gameObject()) return true;
  // A null obj skips the loop and counts as outside.
  return false;
}

}  // namespace mz
