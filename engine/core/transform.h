#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent. The world
// matrix is cached and recomputed only after the object or one of its ancestors moved.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/matrix4.h"

namespace mz {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  SceneObject* gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  void SetLocalScale(Vector3 s);

  Vector3 position() const { return localToWorldMatrix().GetPosition(); }
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDeg, bool worldSpace = false);

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

  // ---- hierarchy ------------------------------------------------------------------------------
  Transform* parent() const { return parent_; }
  /// Moves the object under `parent` (null: to the root of its scene) at the end of the list of
  /// children; keeps its world placement when `worldPositionStays`, else keeps its local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  /// Child by name; a path "a/b/c" walks down several levels. Null when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();

  /// Bumped whenever the world matrix may have changed; lets physics skip unmoved colliders.
  uint64_t worldVersion() const;
  /// Bumped whenever the pose relative to `ancestor` may have changed: the largest version on the
  /// chain from this node up to `ancestor`, which is left out (a move of the ancestor or above it
  /// leaves the number alone). The whole chain when `ancestor` is not above this node.
  uint64_t versionBelow(const Transform* ancestor) const;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Engine;
  void MarkDirty();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;  // ownership follows the hierarchy
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable Matrix4 world_;
  mutable bool dirty_ = true;
  uint64_t version_ = 1;  // the world version handed out at this node's last change
};

}  // namespace mz
