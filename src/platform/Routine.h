#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

// A step-wise routine: a coroutine resumed once per frame by the engine. It waits with
// `co_await Wait::nextFrame()`, `Wait::seconds(s)`, `Wait::realSeconds(s)` or
// `Wait::until(condition)`.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the routine waits for before its next step.
  struct Pending {
    float seconds = 0.0f;  // time still to wait
    bool realTime = false;  // unscaled time
    std::function<bool()> until;
  };

  struct promise_type {
    Pending pending;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(Handle handle) : mp_Handle(handle) {}
  Routine(Routine&& other) noexcept : mp_Handle(std::exchange(other.mp_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      mp_Handle = std::exchange(other.mp_Handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !mp_Handle || mp_Handle.done(); }
  // Advances the waiting by one frame and runs the next step when it is due.
  void tick(float dt, float unscaledDt) {
    if (done()) {
      return;
    }
    Pending& p = mp_Handle.promise().pending;
    if (p.seconds > 0.0f) {
      p.seconds -= p.realTime ? unscaledDt : dt;
      if (p.seconds > 0.0f) {
        return;
      }
    }
    if (p.until && !p.until()) {
      return;
    }
    p = Pending{};
    mp_Handle.resume();
  }

 private:
  void reset() {
    if (mp_Handle) {
      mp_Handle.destroy();
      mp_Handle = {};
    }
  }
  Handle mp_Handle;
};

namespace Wait {
struct Awaiter {
  Routine::Pending pending;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) noexcept { handle.promise().pending = pending; }
  void await_resume() const noexcept {}
};
inline Awaiter nextFrame() { return Awaiter{}; }
inline Awaiter seconds(float s) { return Awaiter{Routine::Pending{s, false, {}}}; }
inline Awaiter realSeconds(float s) { return Awaiter{Routine::Pending{s, true, {}}}; }
inline Awaiter until(std::function<bool()> condition) {
  return Awaiter{Routine::Pending{0.0f, false, std::move(condition)}};
}
}  // namespace Wait
