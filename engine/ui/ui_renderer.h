#pragma once
// Draws a UiDrawList through the render device: the textures it samples are brought up to date on
// the device (new ones whole, changed ones by their changed rows, dead ones freed), then the whole
// list goes in one call, a draw per batch, over whatever the 3D renderer left in the frame.
#include <vector>

#include "engine/render/render_device.h"
#include "engine/ui/ui_draw_list.h"

namespace mz {

class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Draws through `device` from now on (it must outlive the drawing or a Shutdown).
  void Init(RenderDevice& device) { device_ = &device; }
  bool ready() const { return device_ != nullptr; }
  /// Stops drawing. The device keeps its copies of the textures until they die or it goes.
  void Shutdown() { device_ = nullptr; }
  /// Draws over the window's frame of `width` x `height` pixels.
  void Draw(const UiDrawList& list, int width, int height);
  /// Brings the device's copy of `texture` up to date now, as a draw sampling it would.
  void Prepare(UiTexture& texture);

  /// Draw calls of the last Draw (batches with triangles).
  int drawCalls() const { return drawCalls_; }

 private:
  RenderDevice* device_ = nullptr;
  std::vector<UiDrawBatch> batches_;  // scratch kept between frames
  int drawCalls_ = 0;
};

}  // namespace mz
