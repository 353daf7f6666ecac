#pragma once
// The first component of a kind anywhere in a scene, inactive objects included, for the main page
// to find the runner, the chaser, the track and the camera it did not build itself.
#include "engine/core/scene.h"

template <class T>
T* FindInScene(mz::Scene* scene) {
  if (!scene) return nullptr;
  for (int i = 0; i < scene->rootCount(); ++i)
    if (T* t = scene->GetRoot(i)->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}
