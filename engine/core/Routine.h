#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink(Image* img) {            // a member or free coroutine
//       for (int i = 0; i < 3; ++i) {
//           img->SetEnabled(!img->IsEnabled());
//           co_await WaitSeconds{0.2f};
//       }
//   }
//   StartRoutine(Blink(image));            // first step runs inside this call
//
// Awaitables: WaitSeconds{s} (resumes at the first frame step at which at
// least s seconds of frame time have passed since the wait began; 0 waits one
// frame), NextFrame{}, WaitUntil{predicate}, WaitWhile{predicate}, and another
// Routine (runs it to completion as a sub-routine).
// A routine ends when its owner component's object is deactivated or
// destroyed, or when stopped; disabling only the component does not stop it.
//
// Pitfalls:
// - A coroutine lambda with captures dangles once the lambda object dies.
//   Write routines as member functions or free functions taking their data as
//   parameters (parameters are copied into the coroutine frame).
// - GCC 12 may destroy temporaries of a co_await expression twice. A
//   predicate lambda written inside `co_await WaitUntil{...}` must capture
//   only trivially destructible values (pointers, references, numbers); for
//   anything else (strings, shared pointers) make the awaitable a named local
//   first: `WaitUntil w{pred}; co_await w;`.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Component;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // parent routine, if awaited
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine, for StopRoutine. Stays safe after the
// routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// The scheduler behind Component-owned routines. One per World.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    // Takes the routine, runs its first step now, and keeps it until it ends.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;
    // One scheduler step: resumes every routine whose wait is over. Routines
    // started during the step wait for the next one.
    void Step(uint64_t frame, double time);
    void Clear();
    // The frame clock that waits begun from now on measure against.
    static void SetClock(uint64_t frame, double time);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A routine that waits `seconds`, then calls `action`.
Routine DelayedCall(float seconds, std::function<void()> action);

}  // namespace Engine
