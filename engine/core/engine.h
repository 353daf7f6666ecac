#pragma once
// The engine: scenes, the components that take steps, delayed calls, routines and the modules
// (physics, audio, rendering, web) that hook into the frame. `Frame` is the one place where the
// order of a frame is written down.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace mz {

/// A subsystem that takes part in the frame. Each hook is called at its step of Engine::Frame.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void BeginFrame() {}               // after platform input, before the scene switch
  virtual void FixedStep(float dt) {}        // after the components' FixedUpdate (physics steps here)
  virtual void AfterLateUpdate() {}          // web requests advance
  virtual void Render() {}                   // animation sampling and drawing
  virtual void EndFrame() {}                 // after destroyed objects went
  virtual void SceneWillUnload(Scene& s) {}  // before a scene's objects go
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this process; there is one at a time (tests make a fresh one per case).
  static Engine& Get();
  static bool Exists();

  SceneManager& scenes() { return scenes_; }
  Scene& activeScene() { return scenes_.active(); }

  /// Modules are called in the order they were added; the engine does not own them.
  void AddModule(EngineModule* m);
  void RemoveModule(EngineModule* m);

  /// Runs one frame that took `realDelta` seconds of real time.
  void Frame(float realDelta);

  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  /// Number of components that currently take steps (enabled, on active objects).
  size_t steppingCount() const { return steppingLive_; }

  // ---- used by SceneObject and Component --------------------------------------------------
  void AddStepping(Component* c);
  void RemoveStepping(Component* c);
  void QueueDestroy(SceneObject* o);
  void QueueDestroy(Component* c);
  void ScheduleInvoke(Component* owner, const InvokeKey& key, std::function<void()> fn, float delay,
                      float rate);
  void CancelInvoke(const Component* owner, const InvokeKey* key);
  bool IsInvoking(const Component* owner, const InvokeKey* key) const;
  RoutineId StartRoutine(Component* owner, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component* owner);
  size_t pendingInvokeCount() const { return invokes_.size(); }
  size_t runningRoutineCount() const { return routines_.size(); }

  void NotifySceneWillUnload(Scene& s) {
    for (auto* m : modules_) m->SceneWillUnload(s);
  }

  /// Runs the destruction queue now (end of frame); also used when a scene goes.
  void FlushDestroyed();
  /// Destroys one tree at once, leaving the queue alone; for trees that never took part in the
  /// frame (a half-built prefab, the holder Instantiate builds under). Game code uses Destroy.
  void DestroyImmediate(SceneObject* o) {
    if (o) DestroyNow(o);
  }

 /// A running routine and what its innermost frame waits for.
  struct RoutineEntry;

 private:
  struct InvokeEntry {
    Ref<Component> owner;
    InvokeKey key;
    std::function<void()> fn;
    double due;
    float rate;  // < 0: once
    uint64_t order;
    bool cancelled = false;
  };
  void RunStarts();
  template <class F>
  void ForEachStepping(size_t list, F&& f);
  void CompactStepping();
  void RunInvokes();
  void RunRoutines();
  void DestroyNow(SceneObject* o);
  void DestroyNow(Component* c);

  SceneManager scenes_;
  std::vector<EngineModule*> modules_;
  // Components that take steps, one list per frame step (fixed, frame, late), each in activation
  // order. A component sits only in the lists of the steps its type overrides (StepFlags), so a
  // walk never touches components that would do nothing in it.
  struct Stepper {
    Component* c;  // null: a hole until compaction
    bool started;  // mirrors c->started_, so the walk reads only this list
  };
  std::array<std::vector<Stepper>, 3> stepLists_;
  std::array<size_t, 3> stepHoles_{};
  size_t steppingLive_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<InvokeEntry> invokes_;
  uint64_t invokeOrder_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineId nextRoutineId_ = 1;
  bool quit_ = false;
  float fixedAccumulator_ = 0;
};

/// Helpers in the spirit of the frame: create in the active scene, find by name.
SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
SceneObject* FindObject(std::string_view nameOrPath);
void DontDestroyOnLoad(SceneObject* root);

}  // namespace mz
