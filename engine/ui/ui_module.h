#pragma once
// The interface as an engine module. Each frame it lays out every root canvas, routes the pointer
// (from Input, or events a test queues) to the front-most target before the components step, and
// in the render step draws all canvases, in order, on top of the 3D frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"

namespace mz {

class RenderDevice;
class UiRenderer;
class UiTexture;

class UiModule : public EngineModule {
 public:
  UiModule();
  ~UiModule() override;

  /// The module of this process, or null when none exists.
  static UiModule* Current();

  /// Window size in pixels. Until set, Input's screen size is used, else the reference size.
  void SetScreenSize(Vector2 pixels) { screen_ = pixels; }
  Vector2 screenSize() const;

  /// Read the primary pointer from Input at the start of each frame (on by default).
  bool readInput = true;
  /// Queues an event for the start of the next frame.
  void QueuePointer(const PointerEvent& e) { queued_.push_back(e); }
  /// Lays out and handles an event at once (tests, tools).
  void DispatchPointer(const PointerEvent& e);
  /// True when a hit-test target of the interface is under this window position: game code
  /// ignores swipes that began on a button.
  bool IsPointerOverUi(Vector2 screen);

  /// Draws through `device` (the render system's) from now on. Until then the interface lays out
  /// and takes events but draws nothing (headless).
  void InitRenderer(RenderDevice& device);
  /// Stops drawing; call before the device goes if this module outlives it.
  void ShutdownRenderer();
  bool rendererReady() const;

  /// Makes ahead what the interface under `root` (hidden pages too) would make at its first draw:
  /// the glyphs of its labels rasterised (see PrefillGlyphs) and, with a renderer, the pictures of
  /// its images and the glyph pages uploaded. Called behind a loading bar.
  void Prepare(const SceneObject& root);
  /// Uploads one picture ahead (one a page only puts on an image when it shows it).
  void PrepareTexture(UiTexture& texture);

  /// Lays out every root canvas for the current screen size.
  void Layout();
  /// Lays out and builds this frame's geometry without drawing it (benchmarks, tests).
  const UiDrawList& BuildDrawList();
  const UiDrawList& drawList() const { return list_; }
  EventSystem& events() { return events_; }

  struct Stats {
    size_t vertices = 0, triangles = 0, batches = 0, nodes = 0;
    int drawCalls = 0;
  };
  const Stats& stats() const { return stats_; }

  // ---- EngineModule -------------------------------------------------------------------------
  void BeginFrame() override;
  void Render() override;
  void SceneWillUnload(Scene&) override { events_.Reset(); }

 private:
  void PollInput();

  Vector2 screen_;
  std::vector<PointerEvent> queued_;
  EventSystem events_;
  UiDrawList list_;
  std::unique_ptr<UiRenderer> renderer_;
  Stats stats_;
  uint64_t stamp_ = 0;
  bool wasHeld_ = false;
  Vector2 lastPointer_{-1, -1};
};

}  // namespace mz
