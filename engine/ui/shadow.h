#pragma once
// A drop shadow or an outline under the graphic of the same object: the graphic is drawn again in
// `effectColor`, shifted, before itself. Chunky outlined labels read well over a busy 3D scene.
#include "engine/ui/rect_transform.h"

namespace mz {

class Shadow : public UiBehaviour {
  MZ_COMPONENT(Shadow)
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};  // canvas units; the outline uses it as its thickness
  bool outline = false;           // four diagonal copies around the graphic instead of one shadow

  void Visit(FieldVisitor& v) override {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
    v("outline", outline);
  }
  void Contribute(UiParts& p) override { p.shadow = this; }

  /// The shifts of the copies; returns how many.
  int Offsets(Vector2 out[4]) const {
    if (!outline) {
      out[0] = effectDistance;
      return 1;
    }
    float x = effectDistance.x, y = effectDistance.y;
    out[0] = {x, y};
    out[1] = {-x, y};
    out[2] = {x, -y};
    out[3] = {-x, -y};
    return 4;
  }
};

}  // namespace mz
