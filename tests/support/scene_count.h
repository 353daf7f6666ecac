#pragma once
// Counting objects under a root by name, for tests that check a model is worn once (or not at all).
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace testsupport {

/// Objects named `name` anywhere below `root` (not the root itself) that are not being destroyed.
inline int LiveDescendantsNamed(mz::SceneObject* root, std::string_view name) {
  int n = 0;
  std::vector<mz::Transform*> stack{&root->transform()};
  while (!stack.empty()) {
    mz::Transform* t = stack.back();
    stack.pop_back();
    for (int i = 0; i < t->childCount(); ++i) {
      mz::SceneObject* c = t->GetChild(i)->gameObject();
      if (c->name() == name && !c->isDestroying()) ++n;
      stack.push_back(&c->transform());
    }
  }
  return n;
}

}  // namespace testsupport
