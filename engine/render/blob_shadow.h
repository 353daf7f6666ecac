#pragma once
// A soft dark disc on the ground under a character: cheap, readable and in keeping with the toy
// look. It lies flat at `groundHeight` under the object and shrinks and fades as the object rises,
// gone at `fadeHeight` above the ground. Whoever knows the ground (the runner's ground probe) keeps
// `groundHeight` up to date.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_device.h"

namespace mz {

class BlobShadow : public Component {
  MZ_COMPONENT(BlobShadow)

 public:
  BlobShadow() = default;
  ~BlobShadow() override;
  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Vector2 size{1.2f, 1.2f};  // across (x) and along (z) the track, units
  float opacity = 0.45f;
  float groundHeight = 0;    // world height of the ground under the object
  float fadeHeight = 8;      // above the ground: no shadow from here up
  Vector3 offset;            // from the object's position, world units

  /// Appends the shadow quad (four corners); nothing when it has faded out.
  void AppendQuad(std::vector<SpriteVertex>& out) const;

  static const std::vector<BlobShadow*>& All();

 private:
  int listIndex_ = -1;
};

}  // namespace mz
