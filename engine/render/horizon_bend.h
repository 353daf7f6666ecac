#pragma once
// The bent horizon as a scene object: while this component is enabled on an active object the
// world bends with its four parameters; hiding the object (the "bend the horizon" setting off)
// straightens it. Whoever animates the bend writes the fields; they reach RenderSettings::bend
// every late step and on SetParameters.
#include "engine/core/component.h"

namespace mz {

class HorizonBend : public Component {
  MZ_COMPONENT(HorizonBend)

 public:
  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Apply(); }

  float xBend = 0;
  float yBend = 0;
  float xBias = 0;
  float yBias = 0;

  void SetParameters(float horizontalBend, float verticalBend, float horizontalBias, float verticalBias);
  /// Copies the fields into RenderSettings::bend (when in effect).
  void Apply();
};

}  // namespace mz
