// Delayed calls by name and resumable routines, on scaled and real time.
//
// Frames here are an eighth of a second so that every delay is exact in binary and a call lands on
// a known frame.
#include <functional>

#include "core_fixture.h"

namespace mz::test {
namespace {

constexpr float kDt = 0.125f;

class Caller : public Component {
  MZ_COMPONENT(Caller)
 public:
  std::vector<double> aTimes;
  int b = 0;
  int selfCancelAfter = -1;  // A cancels its own repetition after this many calls
  static inline int totalCalls = 0;  // across every Caller, so it can be read after one is gone
  void A() {
    ++totalCalls;
    aTimes.push_back(Time::time);
    if (selfCancelAfter >= 0 && static_cast<int>(aTimes.size()) >= selfCancelAfter) CancelInvoke(&Caller::A);
  }
  void B() {
    ++totalCalls;
    ++b;
  }
  // Schedules itself again with no delay; must run once per frame, not loop within one.
  int chained = 0;
  void Chain() {
    ++chained;
    Invoke(&Caller::Chain, 0);
  }
};

class DelayedCalls : public CoreTest {
 protected:
  Caller* MakeCaller(const char* name = "C") { return CreateObject(name)->AddComponent<Caller>(); }
  void Frames(int n) { Step(n, kDt); }
};

TEST_F(DelayedCalls, InvokeRunsOnceWhenItsTimeComes) {
  Caller* c = MakeCaller();
  c->Invoke(&Caller::A, 0.5f);
  EXPECT_TRUE(c->IsInvoking(&Caller::A));
  Frames(3);
  EXPECT_TRUE(c->aTimes.empty());
  Frames(1);
  EXPECT_EQ(c->aTimes, std::vector<double>{0.5});
  EXPECT_FALSE(c->IsInvoking(&Caller::A));
  Frames(8);
  EXPECT_EQ(c->aTimes.size(), 1u);
  EXPECT_EQ(engine_->pendingInvokeCount(), 0u);
}

TEST_F(DelayedCalls, ScaledTimeZeroHoldsInvokesAndRepeats) {
  Caller* c = MakeCaller();
  c->Invoke(&Caller::B, 0.25f);
  c->InvokeRepeating(&Caller::A, 0.25f, 0.5f);
  Time::timeScale = 0;
  Frames(20);
  EXPECT_EQ(c->b, 0);
  EXPECT_TRUE(c->aTimes.empty());
  EXPECT_TRUE(c->IsInvoking(&Caller::B));
  Time::timeScale = 1;
  Frames(6);  // scaled time 0.75
  EXPECT_EQ(c->b, 1);
  EXPECT_EQ(c->aTimes, (std::vector<double>{0.25, 0.75}));
  Time::timeScale = 0;
  Frames(10);
  EXPECT_EQ(c->aTimes.size(), 2u);
  Time::timeScale = 1;
  Frames(4);
  EXPECT_EQ(c->aTimes, (std::vector<double>{0.25, 0.75, 1.25}));
  EXPECT_TRUE(c->IsInvoking(&Caller::A));
}

TEST_F(DelayedCalls, CancelByNameStopsOnlyThatCall) {
  Caller* c = MakeCaller();
  Caller* other = MakeCaller("Other");
  c->InvokeRepeating(&Caller::A, 0.125f, 0.125f);
  c->Invoke(&Caller::B, 0.5f);
  other->Invoke(&Caller::A, 0.25f);
  Frames(1);
  EXPECT_EQ(c->aTimes.size(), 1u);

  c->CancelInvoke(&Caller::A);
  EXPECT_FALSE(c->IsInvoking(&Caller::A));
  EXPECT_TRUE(c->IsInvoking(&Caller::B));
  EXPECT_TRUE(c->IsInvoking());
  EXPECT_TRUE(other->IsInvoking(&Caller::A));  // the same name on another component is its own call
  Frames(4);
  EXPECT_EQ(c->aTimes.size(), 1u);
  EXPECT_EQ(c->b, 1);
  EXPECT_EQ(other->aTimes.size(), 1u);
}

TEST_F(DelayedCalls, CancelAllStopsEveryCallOfThatComponent) {
  Caller* c = MakeCaller();
  Caller* other = MakeCaller("Other");
  c->InvokeRepeating(&Caller::A, 0.125f, 0.125f);
  c->Invoke(&Caller::B, 0.25f);
  other->Invoke(&Caller::B, 0.25f);
  c->CancelInvoke();
  EXPECT_FALSE(c->IsInvoking());
  EXPECT_FALSE(c->IsInvoking(&Caller::B));
  EXPECT_TRUE(other->IsInvoking());
  Frames(4);
  EXPECT_TRUE(c->aTimes.empty());
  EXPECT_EQ(c->b, 0);
  EXPECT_EQ(other->b, 1);
}

TEST_F(DelayedCalls, RepeatingCallCanCancelItselfAndCallsCanChain) {
  Caller* c = MakeCaller();
  c->selfCancelAfter = 3;
  c->InvokeRepeating(&Caller::A, 0, 0.25f);
  c->Invoke(&Caller::Chain, 0);
  Frames(12);
  // The first call is due at once and runs in the first frame; repeats keep to the schedule.
  EXPECT_EQ(c->aTimes, (std::vector<double>{0.125, 0.25, 0.5}));
  EXPECT_FALSE(c->IsInvoking(&Caller::A));
  EXPECT_EQ(c->chained, 12);  // once per frame
}

TEST_F(DelayedCalls, DestroyedComponentsInvokesNeverRun) {
  Caller* byComponent = MakeCaller("ByComponent");
  Caller* byObject = MakeCaller("ByObject");
  SceneObject* parent = CreateObject("Parent");
  Caller* byParent = CreateObject("Child", &parent->transform())->AddComponent<Caller>();
  Caller* survivor = MakeCaller("Survivor");
  for (Caller* c : {byComponent, byObject, byParent, survivor}) {
    c->Invoke(&Caller::B, 0.5f);
    c->InvokeRepeating(&Caller::A, 0.5f, 0.25f);
  }
  Frames(1);
  Destroy(byComponent);
  Destroy(byObject->gameObject());
  Destroy(parent);
  Caller::totalCalls = 0;
  Frames(8);
  // Only the survivor's calls ran: B once, A at 0.5, 0.75, 1.0.
  EXPECT_EQ(Caller::totalCalls, 4);
  EXPECT_EQ(survivor->b, 1);
  EXPECT_EQ(survivor->aTimes.size(), 3u);
  EXPECT_EQ(engine_->pendingInvokeCount(), 1u);
}

// ---- routines -------------------------------------------------------------------------------------

class Runner : public Component {
  MZ_COMPONENT(Runner)
 public:
  std::vector<std::string> log;
  int ticks = 0;
  bool flag = false;

  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount)); }

  Routine Scaled(double t) {
    Note("scaled-start");
    co_await Seconds(t);
    Note("scaled-done");
  }
  Routine Real(double t) {
    Note("real-start");
    co_await RealSeconds(t);
    Note("real-done");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      Note("frame");
    }
  }
  Routine WaitFlag() {
    Until raised([this] { return flag; });
    co_await raised;
    Note("flag");
  }
  Routine Ticker() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Routine Child() {
    Note("child-start");
    co_await Seconds(0.25);
    Note("child-done");
  }
  Routine Parent() {
    Note("parent-start");
    co_await Child();
    Note("parent-after-child");
    co_await NextFrame();
    Note("parent-done");
  }
  // Awaits a child that never waits: the parent must go straight on.
  Routine Instant() { co_return; }
  Routine ParentOfInstant() {
    co_await Instant();
    Note("instant-child-done");
    co_await NextFrame();
    Note("next");
  }
  // Awaits a child that is still waiting when the routine is stopped.
  Routine Outer() {
    co_await Inner();
    Note("outer-after-inner");
  }
  Routine Inner() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

class Routines : public CoreTest {
 protected:
  Runner* MakeRunner() { return CreateObject("R")->AddComponent<Runner>(); }
  void Frames(int n) { Step(n, kDt); }
};

TEST_F(Routines, RunToTheFirstWaitAtOnce) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Scaled(0.25));
  EXPECT_EQ(r->log, std::vector<std::string>{"scaled-start@0"});
  EXPECT_EQ(engine_->runningRoutineCount(), 1u);
}

TEST_F(Routines, ScaledWaitHoldsAtTimeScaleZeroWhileRealWaitGoesOn) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Scaled(0.5));
  r->StartCoroutine(r->Real(0.5));
  Time::timeScale = 0;
  Frames(8);
  EXPECT_EQ(r->log, (std::vector<std::string>{"scaled-start@0", "real-start@0", "real-done@4"}));
  Time::timeScale = 1;
  Frames(4);
  EXPECT_EQ(r->log.back(), "scaled-done@12");
  EXPECT_EQ(engine_->runningRoutineCount(), 0u);
}

TEST_F(Routines, NextFrameAndUntilResumeInLaterFrames) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Frames(3));
  r->StartCoroutine(r->WaitFlag());
  Frames(4);
  r->flag = true;
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"frame@1", "frame@2", "frame@3", "flag@5"}));
  // A condition that already holds does not wait at all.
  r->log.clear();
  r->StartCoroutine(r->WaitFlag());
  EXPECT_EQ(r->log, std::vector<std::string>{"flag@5"});
}

TEST_F(Routines, AwaitingAChildRoutineRunsItToTheEndFirst) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(r->log, (std::vector<std::string>{"parent-start@0", "child-start@0"}));
  Frames(2);
  EXPECT_EQ(r->log, (std::vector<std::string>{"parent-start@0", "child-start@0", "child-done@2",
                                              "parent-after-child@2"}));
  Frames(1);
  EXPECT_EQ(r->log.back(), "parent-done@3");
  EXPECT_EQ(engine_->runningRoutineCount(), 0u);

  r->log.clear();
  r->StartCoroutine(r->ParentOfInstant());
  EXPECT_EQ(r->log, std::vector<std::string>{"instant-child-done@3"});
  Frames(1);
  EXPECT_EQ(r->log.back(), "next@4");
}

TEST_F(Routines, StopByIdAndStopAll) {
  Runner* r = MakeRunner();
  RoutineId a = r->StartCoroutine(r->Ticker());
  r->StartCoroutine(r->Frames(100));
  Frames(2);
  EXPECT_EQ(r->ticks, 3);
  r->StopCoroutine(a);
  Frames(2);
  EXPECT_EQ(r->ticks, 3);
  EXPECT_EQ(r->log.size(), 4u);
  r->StopAllCoroutines();
  Frames(2);
  EXPECT_EQ(r->log.size(), 4u);
  EXPECT_EQ(engine_->runningRoutineCount(), 0u);
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutinesForGood) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Ticker());
  r->StartCoroutine(r->Outer());  // stopped while it awaits a child
  Frames(2);
  int ticks = r->ticks;
  r->gameObject()->SetActive(false);
  Frames(2);
  r->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(r->ticks, ticks);
  EXPECT_EQ(engine_->runningRoutineCount(), 0u);
  EXPECT_TRUE(std::find(r->log.begin(), r->log.end(), "outer-after-inner@2") == r->log.end());
  // Disabling just the component stops them too.
  r->StartCoroutine(r->Ticker());
  ticks = r->ticks;
  r->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(r->ticks, ticks);
}

TEST_F(Routines, DestroyingTheObjectStopsItsRoutines) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Ticker());
  r->StartCoroutine(r->Outer());
  r->StartCoroutine(r->Scaled(10));
  Frames(1);
  Destroy(r->gameObject());
  Frames(4);  // a resume into the freed component would show under ASan
  EXPECT_EQ(engine_->runningRoutineCount(), 0u);
}

// Destroys its own object from inside a routine, then keeps going to the next wait.
class SelfDestroyer : public Component {
  MZ_COMPONENT(SelfDestroyer)
 public:
  int after = 0;
  Routine Go() {
    co_await NextFrame();
    Destroy(gameObject());
    ++after;
    co_await NextFrame();
    ++after;
  }
};

TEST_F(Routines, RoutineThatDestroysItsOwnObjectEndsCleanly) {
  auto* s = CreateObject("S")->AddComponent<SelfDestroyer>();
  Ref<SceneObject> obj = s->gameObject();
  s->StartCoroutine(s->Go());
  Frames(1);
  EXPECT_FALSE(obj);
  Frames(2);
  EXPECT_EQ(engine_->runningRoutineCount(), 0u);
}

}  // namespace
}  // namespace mz::test
