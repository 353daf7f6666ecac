#pragma once
// Resumable routines: C++20 coroutines that wait for scaled seconds, real seconds, the next frame or a
// condition. A routine belongs to a component and is stopped with it (destroyed, or its object
// deactivated). A routine may `co_await` another routine, which then runs to completion first.
//
// With g++ 12, keep every co_await expression free of temporaries that own something (a lambda with
// captures, a copied shared_ptr): the compiler destroys such temporaries twice when the routine
// suspends. Seconds, RealSeconds and NextFrame are plain values; bind a Routine that takes owning
// arguments, and every Until, to a local first.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace mz {

struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      auto next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it as a child; the parent resumes when the child has finished.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// What the innermost running routine of a task waits for.
struct RoutineWait {
  enum class Kind { kNone, kScaled, kReal, kFrame, kUntil } kind = Kind::kNone;
  double until = 0;                 // game time or real time, by kind
  int64_t frame = 0;                // frame count to reach
  std::function<bool()> predicate;  // for kUntil
};

namespace routine_detail {
/// Records the wait of the routine that is suspending; set by the scheduler around each resume.
void Suspend(std::coroutine_handle<> leaf, RoutineWait wait);
double GameTime();
double RealTime();
int64_t FrameCount();
}  // namespace routine_detail

/// Waits for `t` seconds of scaled game time (held while the time scale is 0).
struct Seconds {
  double t;
  explicit Seconds(double seconds) : t(seconds) {}
  bool await_ready() const noexcept { return t <= 0; }
  void await_suspend(std::coroutine_handle<> h) const {
    routine_detail::Suspend(h, {RoutineWait::Kind::kScaled, routine_detail::GameTime() + t, 0, {}});
  }
  void await_resume() const noexcept {}
};

/// Waits for `t` seconds of real time, whatever the time scale.
struct RealSeconds {
  double t;
  explicit RealSeconds(double seconds) : t(seconds) {}
  bool await_ready() const noexcept { return t <= 0; }
  void await_suspend(std::coroutine_handle<> h) const {
    routine_detail::Suspend(h, {RoutineWait::Kind::kReal, routine_detail::RealTime() + t, 0, {}});
  }
  void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    routine_detail::Suspend(h, {RoutineWait::Kind::kFrame, 0, routine_detail::FrameCount() + 1, {}});
  }
  void await_resume() const noexcept {}
};

/// Waits until `predicate` holds; it is checked once a frame.
///
/// An Until must be a named local: `mz::Until ready([r] { return r->done(); }); co_await ready;`.
/// g++ 12 destroys the temporaries of a co_await expression twice when the routine suspends in it,
/// which releases a lambda's captures twice; awaiting a temporary Until therefore does not compile.
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}

  struct Awaiter {
    Until& until;
    bool await_ready() const { return until.predicate(); }
    void await_suspend(std::coroutine_handle<> h) {
      routine_detail::Suspend(h, {RoutineWait::Kind::kUntil, 0, 0, until.predicate});
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & { return {*this}; }
  void operator co_await() && = delete;  // see above: bind the Until to a name first
};

using RoutineId = uint64_t;

}  // namespace mz
