#pragma once
// Prefabs: template object trees, built in code or loaded from JSON, copied with Instantiate.
// References that point inside the copied tree are remapped to the copy; references outside it are
// kept.
//
// JSON form of an object:
//   {"name": "Chunk", "tag": "Barrier", "layer": "Zev-Terrain", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", "size": [1, 2, 3], ...}], "children": [ ...objects ]}
// A reference field holds a path from the prefab root ("" is the root itself, "Ground/Rail" a
// descendant); a component reference takes the first component of the field's type on that object.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/scene_object.h"

namespace mz {

SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
/// Copies the object that holds `component` and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
  SceneObject* copy = Instantiate(component->gameObject(), parent);
  return copy ? copy->GetComponent<T>() : nullptr;
}

struct PrefabLoad {
  SceneObject* root = nullptr;
  std::string error;  // names the field that failed; empty on success
};

/// Builds the tree described by `json` in `scene` (under `parent` when given).
PrefabLoad LoadPrefab(const nlohmann::json& json, Scene& scene, Transform* parent = nullptr);
/// Reads a prefab file; errors name the file and the field.
PrefabLoad LoadPrefabFile(const std::string& path, Scene& scene, Transform* parent = nullptr);
/// The JSON form of a tree, every component field included.
nlohmann::json SavePrefab(const SceneObject* root);

}  // namespace mz
