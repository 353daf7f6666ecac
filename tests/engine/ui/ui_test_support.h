#pragma once
// A small interface world for tests: an engine with the UI module, a canvas for a window of a given
// size, and helpers to make elements and press the pointer.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_module.h"

namespace mz::test {

class UiWorld {
 public:
  explicit UiWorld(Vector2 screen = {480, 800}) {
    Time::Reset();
    ui.readInput = false;
    ui.SetScreenSize(screen);
    engine.AddModule(&ui);
    SceneObject* root = CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
  }
  ~UiWorld() { engine.RemoveModule(&ui); }

  /// An element under `parent` (the canvas when null) with the given placement.
  RectTransform* Rect(const char* name, RectTransform* parent = nullptr, Vector2 anchorMin = {0.5f, 0.5f},
                      Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}, Vector2 pos = {},
                      Vector2 size = {100, 100}) {
    Transform* p = parent ? parent->transform() : canvas->transform();
    SceneObject* o = CreateObject(name, p);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }

  void Frame(float dt = 1.0f / 60) { engine.Frame(dt); }
  void Pointer(PointerPhase phase, Vector2 at, int id = 0) { ui.DispatchPointer({id, phase, at, {}}); }
  void Tap(Vector2 at) {
    Pointer(PointerPhase::kDown, at);
    Pointer(PointerPhase::kUp, at);
  }

  Engine engine;
  UiModule ui;
  Canvas* canvas = nullptr;
};

inline Vector2 Center(const RectTransform* rt) { return rt->screenBounds().center(); }

}  // namespace mz::test
