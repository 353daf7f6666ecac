/*
 * Publishes the four bend values to the global RenderSettings::bend while the component is active
 * and enabled; switching it off clears just the enabled flag and leaves the last numbers there.
 */
#include "engine/render/horizon_bend.h"

#include "engine/render/render_settings.h"

namespace mz {

void HorizonBend::Visit(FieldVisitor& v) {
  v("xBend", xBend);
  v("yBend", yBend);
  v("xBias", xBias);
  v("yBias", yBias);
}

void HorizonBend::OnEnable() { Apply(); }

void HorizonBend::OnDisable() { RenderSettings::bend.enabled = false; }

void HorizonBend::SetParameters(float hb, float vb, float hbias, float vbias) {
  xBend = hb;
  yBend = vb;
  xBias = hbias;
  yBias = vbias;
  Apply();
}

void HorizonBend::Apply() {
  if (!isActiveAndEnabled()) return;
  RenderSettings::bend = {true, xBend, yBend, xBias, yBias};
}

}  // namespace mz
