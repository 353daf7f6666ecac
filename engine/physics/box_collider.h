#pragma once
// A box collider: a centre and a size in the object's space, scaled with the object (halving an
// object's vertical scale halves its box; the runner's roll does that).
#include "engine/physics/collider.h"

namespace mz {

class BoxCollider final : public Collider {
  MZ_COMPONENT(BoxCollider)

 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; }
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s) { size_ = s; }

  Bounds bounds() const override;
  bool ContainsPoint(Vector3 worldPoint) const override;
  Vector3 ClosestPoint(Vector3 worldPoint) const override;
  void GetLocalBox(Vector3& center, Vector3& size) const override {
    center = center_;
    size = size_;
  }

  void Visit(FieldVisitor& v) override {
    v("center", center_);
    v("size", size_);
    v("isTrigger", isTrigger_);
  }

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace mz
