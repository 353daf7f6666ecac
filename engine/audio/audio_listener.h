#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Spatial sources are heard from
// its place and facing; other sources play at the listener wherever it is. With several listeners
// the one stepped last in a frame wins; with none, the ears stay at the origin facing +Z.
#include "engine/core/component.h"

namespace mz {

class AudioListener : public Component {
  MZ_COMPONENT(AudioListener)

 public:
  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place();
};

}  // namespace mz
