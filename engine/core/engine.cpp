#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/prefs/preference_store.h"

namespace mz {

// One running coroutine. `root` owns it, while `leaf` is the handle to resume, which can be a
// nested routine that is waiting. Entries live behind unique_ptr, so gCurrentRoutine stays valid
// when routines_ grows.
struct Engine::RoutineEntry {
  Ref<Component> owner;
  RoutineId id = 0;
  Routine root;
  RoutineWait wait;
  std::coroutine_handle<> leaf;
  bool stopped = false;
};

namespace {
// The step lists, by the bit of their step in StepFlags.
constexpr size_t kFixedList = 0, kUpdateList = 1, kLateList = 2;
// AddStepping tests bit `1u << k` for list k, so the list numbers and the flag bits must agree.
static_assert(kStepFixed == 1u << kFixedList && kStepUpdate == 1u << kUpdateList && kStepLate == 1u << kLateList);

Engine* gEngine = nullptr;
// The routine task being resumed; awaitables record their wait into it.
Engine::RoutineEntry* gCurrentRoutine = nullptr;
}  // namespace

namespace routine_detail {
// Called while a routine is being resumed. It stores where to continue and what to wait for in the
// current entry, which RunRoutines reads in later frames.
void Suspend(std::coroutine_handle<> leaf, RoutineWait wait) {
  assert(gCurrentRoutine && "a routine must be started with StartCoroutine before it waits");
  if (!gCurrentRoutine) return;
  gCurrentRoutine->leaf = leaf;
  gCurrentRoutine->wait = std::move(wait);
}
double GameTime() { return Time::time; }
double RealTime() { return Time::unscaledTime; }
int64_t FrameCount() { return Time::frameCount; }
}  // namespace routine_detail

Engine::Engine() {
  assert(!gEngine && "only one Engine at a time");
  gEngine = this;
  Time::Reset();
}

Engine::~Engine() {
  // Scenes go first, while gEngine is still set, so code that runs as they are torn down can still
  // reach Engine::Get().
  scenes_.DestroyAll();
  routines_.clear();
  invokes_.clear();
  gEngine = nullptr;
}

Engine& Engine::Get() {
  assert(gEngine && "no Engine exists");
  return *gEngine;
}
bool Engine::Exists() { return gEngine != nullptr; }

void Engine::AddModule(EngineModule* m) {
  // Adding the same module twice has no effect. Modules are called in the order they were added.
  if (std::find(modules_.begin(), modules_.end(), m) == modules_.end()) modules_.push_back(m);
}
void Engine::RemoveModule(EngineModule* m) { std::erase(modules_, m); }

// ---- the frame ----------------------------------------------------------------------------------

void Engine::Frame(float realDelta) {
  // Time for this frame: a stall is clamped so it never runs a burst of fixed steps.
  Time::unscaledDeltaTime = realDelta;
  Time::unscaledTime += realDelta;
  Time::deltaTime = std::min(realDelta, Time::maximumDeltaTime) * Time::timeScale;
  Time::time += Time::deltaTime;
  ++Time::frameCount;

  // 1. Platform events became input state before this call (the loop did it); modules look first.
  for (auto* m : modules_) m->BeginFrame();

  // 2. A pending scene switch, or one build step of a background load.
  scenes_.ProcessPending();

  // 3. Start for components that are about to take their first step.
  RunStarts();

  // 4. Fixed steps for the scaled time that has passed: components, then physics with its contacts.
  fixedAccumulator_ += Time::deltaTime;
  float frameDelta = Time::deltaTime;
  while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-6f && Time::fixedDeltaTime > 0) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    ForEachStepping(kFixedList, [](Component* c) { c->FixedUpdate(); });
    for (auto* m : modules_) m->FixedStep(Time::fixedDeltaTime);
    Time::fixedTime += Time::fixedDeltaTime;
    Time::inFixedTimeStep = false;
  }
  Time::deltaTime = frameDelta;

  // 5. Frame step of every component.
  ForEachStepping(kUpdateList, [](Component* c) { c->Update(); });

  // 6. Delayed calls and routines that are due.
  RunInvokes();
  RunRoutines();

  // 7. Late frame step (the track moves after everything else has stepped).
  ForEachStepping(kLateList, [](Component* c) { c->LateUpdate(); });

  // 8. Web requests advance.
  for (auto* m : modules_) m->AfterLateUpdate();

  // 9. Animation sampling and drawing.
  for (auto* m : modules_) m->Render();

  // 10. Destroyed objects go.
  FlushDestroyed();
  CompactStepping();
  for (auto* m : modules_) m->EndFrame();

  // 11. What the frame saved goes to disk, in one write: a kill loses at most this frame, and the
  // values one event changed together (coins and the item bought) land together.
  PreferenceStore::FlushOpened();
}

// ---- stepping list ------------------------------------------------------------------------------

void Engine::AddStepping(Component* c) {
  // A second call must not add the component again, since stepIndex_ can hold only one slot per
  // list.
  if (c->stepping_) return;
  c->stepping_ = true;
  ++steppingLive_;
  const uint8_t steps = c->StepMask();
  for (size_t k = 0; k < stepLists_.size(); ++k) {
    if (!(steps & (1u << k))) continue;
    c->stepIndex_[k] = static_cast<int32_t>(stepLists_[k].size());
    // `started` is copied into the entry so that a walk can skip the component without reading its
    // memory. One that is re-enabled after its Start steps again at once and stays out of the
    // queue below.
    stepLists_[k].push_back({c, c->started_});
  }
  if (!c->started_) startQueue_.emplace_back(c);
}

void Engine::RemoveStepping(Component* c) {
  if (!c || !c->stepping_) return;
  c->stepping_ = false;
  --steppingLive_;
  for (size_t k = 0; k < stepLists_.size(); ++k) {
    if (c->stepIndex_[k] < 0) continue;
    // The slot is emptied, not erased, so a walk in progress keeps its place and the other
    // components' indexes stay right.
    stepLists_[k][static_cast<size_t>(c->stepIndex_[k])].c = nullptr;
    c->stepIndex_[k] = -1;
    ++stepHoles_[k];
  }
}

void Engine::CompactStepping() {
  for (size_t k = 0; k < stepLists_.size(); ++k) {
    if (stepHoles_[k] == 0) continue;
    auto& list = stepLists_[k];
    // Live entries slide down in order, so the stepping order is kept. For A, hole, B, the entry B
    // moves from slot 2 to slot 1 and its stepIndex_ is updated to match.
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].c) continue;
      list[out] = list[i];
      list[out].c->stepIndex_[k] = static_cast<int32_t>(out);
      ++out;
    }
    list.resize(out);
    stepHoles_[k] = 0;
  }
}

template <class F>
void Engine::ForEachStepping(size_t list, F&& f) {
  // Components added during the walk wait for their Start in the next frame. A call may add to the
  // list and move it, so each entry is read afresh.
  auto& steppers = stepLists_[list];
  const size_t n = steppers.size();
  for (size_t i = 0; i < n; ++i) {
    const Stepper s = steppers[i];
    if (s.c && s.started) f(s.c);
  }
}

void Engine::RunStarts() {
  // Indexed with a fresh size each time, because a Start may bring in components that join the
  // queue and get their own Start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    // The queue can hold a component twice if it was switched off and on before starting;
    // `started_` stops a second Start. One that is out of effect is dropped here, and AddStepping
    // queues it again when it returns.
    if (!c || c->started_ || !c->inEffect_) continue;
    // Set in the component and its list entries before the call, so the entries are already right
    // if Start disables or re-enables it.
    c->started_ = true;
    for (size_t k = 0; k < stepLists_.size(); ++k)
      if (c->stepIndex_[k] >= 0) stepLists_[k][static_cast<size_t>(c->stepIndex_[k])].started = true;
    c->Start();
  }
  startQueue_.clear();
}

// ---- delayed calls ------------------------------------------------------------------------------

void Engine::ScheduleInvoke(Component* owner, const InvokeKey& key, std::function<void()> fn, float delay,
                            float rate) {
  // A negative delay counts as zero. The rising order number settles ties between calls due at the
  // same time.
  invokes_.push_back({Ref<Component>(owner), key, std::move(fn), Time::time + std::max(0.0f, delay), rate,
                      invokeOrder_++});
}

void Engine::CancelInvoke(const Component* owner, const InvokeKey* key) {
  // Only marked, since this may be called from inside RunInvokes, whose indexes must stay valid. A
  // null key matches all calls of the owner.
  for (auto& e : invokes_)
    if (e.owner.Get() == owner && (!key || e.key == *key)) e.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const InvokeKey* key) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !e.cancelled && e.owner.Get() == owner && (!key || e.key == *key);
  });
}

void Engine::RunInvokes() {
  // The due calls are picked before any runs, so one scheduled by a callback waits for a later
  // frame even with no delay.
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && invokes_[i].due <= Time::time + 1e-9) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due
                                              : invokes_[a].order < invokes_[b].order;
  });
  for (size_t i : due) {
    // Entries appended by a call land behind `due`; indexes stay valid until the erase below.
    if (invokes_[i].cancelled) continue;
    if (!invokes_[i].owner) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Settled before the call, so a one-shot method no longer counts as invoking while it runs and
    // can schedule itself anew. A repeat advances from its due time, not from now: due at 1.0 with
    // rate 0.5 and run at 1.2, it is next due at 1.5. It runs at most once a frame.
    if (invokes_[i].rate > 0)
      invokes_[i].due += invokes_[i].rate;
    else
      invokes_[i].cancelled = true;
    auto fn = invokes_[i].fn;  // the call may schedule more and reallocate the list
    fn();
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

// ---- routines -----------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine r) {
  // An already finished routine gets no entry, and the caller receives 0.
  if (r.done()) return 0;
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = owner;
  entry->id = nextRoutineId_++;
  entry->leaf = r.handle();
  entry->root = std::move(r);
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  // The previous routine is put back afterwards, because a running routine may itself start
  // another, and its next wait must land in its own entry.
  RoutineEntry* prev = std::exchange(gCurrentRoutine, raw);
  raw->leaf.resume();
  gCurrentRoutine = prev;
  if (raw->root.done()) raw->stopped = true;
  return raw->id;
}

void Engine::StopRoutine(RoutineId id) {
  // The entry is only flagged, so a routine can stop itself without its frame being destroyed
  // under it; RunRoutines erases it later.
  for (auto& r : routines_)
    if (r->id == id) r->stopped = true;
}

void Engine::StopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner.Get() == owner) r->stopped = true;
}

void Engine::RunRoutines() {
  // Routines started during the walk lie beyond `n` and are first looked at in the next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* r = routines_[i].get();
    if (r->stopped || !r->owner) continue;
    bool ready = false;
    switch (r->wait.kind) {
      case RoutineWait::Kind::kNone: ready = true; break;
      case RoutineWait::Kind::kScaled: ready = Time::time + 1e-9 >= r->wait.until; break;
      case RoutineWait::Kind::kReal: ready = Time::unscaledTime + 1e-9 >= r->wait.until; break;
      case RoutineWait::Kind::kFrame: ready = Time::frameCount >= r->wait.frame; break;
      case RoutineWait::Kind::kUntil: ready = r->wait.predicate && r->wait.predicate(); break;
    }
    if (!ready) continue;
    // Cleared before resuming, because the resumed code records its next wait in this same field.
    r->wait = {};
    RoutineEntry* prev = std::exchange(gCurrentRoutine, r);
    r->leaf.resume();
    gCurrentRoutine = prev;
    if (r->root.done()) r->stopped = true;
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->stopped || !r->owner; });
}

// ---- destruction --------------------------------------------------------------------------------

void Engine::QueueDestroy(SceneObject* o) { destroyObjects_.emplace_back(o); }

void Engine::QueueDestroy(Component* c) {
  // Set at once, so isDestroying() is true for the rest of the frame although the component still
  // exists.
  c->destroying_ = true;
  destroyComponents_.emplace_back(c);
}

void Engine::DestroyNow(Component* c) {
  SceneObject* owner = c->owner_;
  if (c->inEffect_) owner->LeaveEffect(c);
  if (c->awoken_) c->OnDestroy();
  StopRoutines(c);
  CancelInvoke(c, nullptr);
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // The step lists hold raw pointers, so the slot must be emptied before the erase frees the
    // component.
    RemoveStepping(c);
    list.erase(it);
  }
}

void Engine::DestroyNow(SceneObject* o) {
  // Callbacks first, over the whole subtree, while every object still exists.
  std::vector<SceneObject*> subtree{o};
  // The list grows while it is read, which gathers the subtree level by level, parents before
  // their children.
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->destroying_ = true;
    for (int k = 0; k < subtree[i]->childCount(); ++k) subtree.push_back(subtree[i]->GetChild(k));
  }
  for (SceneObject* s : subtree) {
    for (size_t k = 0; k < s->components_.size(); ++k) {
      Component* c = s->components_[k].get();
      c->destroying_ = true;
      if (c->inEffect_) s->LeaveEffect(c);
      s->activeInHierarchy_ = false;
      if (c->awoken_) c->OnDestroy();
      StopRoutines(c);
    }
    s->activeInHierarchy_ = false;
  }
  // Then ownership lets go; the destructors free the handles.
  if (Transform* p = o->transform().parent()) {
    auto& list = p->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& q) { return q.get() == o; });
    if (it != list.end()) {
      // Taken out of the list first, so the object is destroyed only after the parent's children_
      // is whole again.
      auto owned = std::move(*it);
      list.erase(it);
    }
  } else if (o->scene()) {
    auto owned = o->scene()->TakeRoot(o);
  }
}

void Engine::FlushDestroyed() {
  // Callbacks may queue more, so it repeats until both lists are empty. Each batch is moved out
  // first, which keeps new requests from disturbing the loop. An entry whose target has already
  // gone gives null and is skipped, so queueing something twice does no harm.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyNow(c);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& r : objs)
      if (SceneObject* o = r.Get()) DestroyNow(o);
  }
}

// ---- helpers ------------------------------------------------------------------------------------

SceneObject* CreateObject(std::string name, Transform* parent) {
  return Engine::Get().activeScene().CreateObject(std::move(name), parent);
}

SceneObject* FindObject(std::string_view nameOrPath) {
  auto& sm = Engine::Get().scenes();
  // The active scene wins when both hold a match; persistent objects are searched only after it.
  if (auto* o = sm.active().Find(nameOrPath)) return o;
  return sm.persistent().Find(nameOrPath);
}

void DontDestroyOnLoad(SceneObject* root) { Engine::Get().scenes().DontDestroyOnLoad(root); }

}  // namespace mz
