#pragma once
// Draws a UiDrawList with OpenGL 3.3 core (shaders kept to the GLES 3.0 subset): one buffer upload
// and one draw call per batch, textures uploaded when their pixels changed. It draws on whatever
// the 3D renderer left in the framebuffer, without depth. Nothing of GL leaks out of this header.
#include <cstdint>
#include <memory>

#include "engine/ui/ui_draw_list.h"

namespace mz {

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();  // leaves GL objects to the context (it may be gone); call Shutdown before
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Builds shaders and buffers in the current context (loading GL entry points if nobody did);
  /// false when there is no usable context.
  bool Init();
  bool ready() const { return ready_; }
  /// Frees the GL objects; the context must still be current.
  void Shutdown();
  /// Draws into the current framebuffer of `width` x `height` pixels.
  void Draw(const UiDrawList& list, int width, int height);

  /// Draw calls of the last Draw.
  int drawCalls() const { return drawCalls_; }

 private:
  struct Gl;
  void Upload(UiTexture* t);
  std::unique_ptr<Gl> gl_;
  bool ready_ = false;
  int drawCalls_ = 0;
};

}  // namespace mz
