/*
 * Runs coroutines as tasks that a scheduler resumes frame by frame. Start moves a routine into a
 * RoutineTask and runs it to its first wait; the awaitable records on the task what it waits for,
 * and Step tests that record and resumes the innermost coroutine. Sub-routines share their
 * parent's task and hand control back to the parent when they finish. The frame clock is one
 * global shared by all schedulers, and a wait measures from whatever Step or SetClock last wrote
 * there.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

enum class WaitKind { None, Frame, Seconds, Until, While };

struct RoutineTask {
    uint64_t id = 0;
    // May dangle once the component is gone, so ownerAlive has to be checked before this is
    // dereferenced.
    const Component* owner = nullptr;
    std::shared_ptr<bool> ownerAlive;
    // The outermost coroutine, whose frame the task owns and must destroy. `current` is the one to
    // resume next, which may be a sub-routine nested inside it.
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    uint64_t waitFrame = 0;
    double waitStart = 0;
    double waitSeconds = 0;
    std::function<bool()> predicate;
    // True while the coroutine is executing; its frame must not be destroyed during that time.
    bool running = false;
    bool done = false;
    bool dead = false;  // stopped or finished; removed after the current step
};

namespace {
// The scheduler whose step or start call is currently running a routine;
// awaitables read the frame clock through it.
struct Clock {
    uint64_t frame = 0;
    double time = 0;
};
Clock g_clock;
}  // namespace

// ----- Routine -----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The sub-routine inherits the task, so its own waits are recorded where Step looks for them.
// Returning its handle starts it at once, without another round through the scheduler.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    RoutineTask* task = parent.promise().task;
    handle_.promise().task = task;
    handle_.promise().continuation = parent;
    if (task) task->current = handle_;
    return handle_;
}

// A finished sub-routine passes control straight to its parent. The outermost routine has no
// continuation, so it marks the task done and returns a no-op handle, which brings control back to
// Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

// The exception is logged and goes no further, so it does not unwind into the scheduler.
void Routine::promise_type::unhandled_exception() {
    Log::Error("Timed routine ended by an exception");
    if (task) task->done = true;
}

// ----- awaitables -----

static void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
    RoutineTask* t = h.promise().task;
    // A coroutine has no task unless Start or an awaiting parent gave it one.
    if (!t) return;
    t->wait = kind;
    t->waitFrame = g_clock.frame;
    t->waitStart = g_clock.time;
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    SetWait(h, WaitKind::Seconds);
    if (RoutineTask* t = h.promise().task) t->waitSeconds = seconds;
}
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept { SetWait(h, WaitKind::Frame); }
void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SetWait(h, WaitKind::Until);
    if (RoutineTask* t = h.promise().task) t->predicate = predicate;
}
void WaitWhile::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SetWait(h, WaitKind::While);
    if (RoutineTask* t = h.promise().task) t->predicate = predicate;
}

// ----- scheduler -----

struct RoutineScheduler::Impl {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::vector<RoutineTask*> snapshot;
    uint64_t nextId = 1;
    int stepping = 0;

    // Marks the task dead and destroys its frame, unless the routine is executing right now, as
    // when it stops itself. In that case Resume destroys the frame after the routine has
    // suspended.
    void Kill(RoutineTask* t) {
        if (t->dead) return;
        t->dead = true;
        t->predicate = nullptr;
        if (!t->running && t->root) {
            Routine::Handle h = t->root;
            t->root = {};
            h.destroy();  // destroys nested sub-routines through their owners
        }
    }
    void Resume(RoutineTask* t) {
        // Cleared before resuming, because the next awaitable writes its new wait during the call.
        t->wait = WaitKind::None;
        t->running = true;
        t->current.resume();
        t->running = false;
        if (t->done || t->dead) {
            // Without this, Kill would return early on a task already marked dead and its frame
            // would leak.
            t->dead = false;  // let Kill destroy the frame now that it is suspended
            Kill(t);
        }
    }
    // Step and Start hold raw task pointers, so nothing is erased until the outermost of them is
    // finished. `stepping` is a counter because a routine can start another during a step.
    void Compact() {
        if (stepping) return;
        tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](auto& t) { return t->dead; }), tasks.end());
    }
    static bool OwnerUsable(const RoutineTask* t) {
        if (!t->ownerAlive || !*t->ownerAlive) return false;
        const GameObject* go = t->owner->GetGameObject();
        return go && !go->IsDestroyed() && go->IsActiveInHierarchy();
    }
};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}
RoutineScheduler::~RoutineScheduler() { Clear(); }

// A refused routine is destroyed with the parameter, before any of its body has run.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner || owner->IsDestroyed() || !owner->GetGameObject() || !owner->GetGameObject()->IsActiveInHierarchy()) {
        Log::Warning("A timed routine cannot start on an inactive or destroyed object" +
                     std::string(owner ? " (" + owner->GetName() + ")" : ""));
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->id = impl_->nextId++;
    t->owner = owner;
    t->ownerAlive = owner->AliveToken();
    t->root = routine.Release();
    // Must be set before the first resume, since awaitables find the task through the promise.
    t->root.promise().task = t;
    t->current = t->root;
    impl_->tasks.push_back(std::move(task));
    // Taken before the routine runs, because Compact may free the task if it ends in its first
    // step. The handle then names a routine that is already over.
    RoutineHandle handle{t->id};
    ++impl_->stepping;  // keep the task alive through its first step
    impl_->Resume(t);
    --impl_->stepping;
    impl_->Compact();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& t : impl_->tasks)
        if (t->id == handle.id) impl_->Kill(t.get());
    impl_->Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& t : impl_->tasks)
        if (t->owner == owner) impl_->Kill(t.get());
    impl_->Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& t : impl_->tasks)
        if (t->id == handle.id) return !t->dead;
    return false;
}

int RoutineScheduler::Count() const {
    int n = 0;
    // Dead tasks can linger until the next Compact, so they are left out.
    for (auto& t : impl_->tasks) n += t->dead ? 0 : 1;
    return n;
}

void RoutineScheduler::Step(uint64_t frame, double time) {
    g_clock.frame = frame;
    g_clock.time = time;
    Impl& im = *impl_;
    im.snapshot.clear();
    // Starting a routine may reallocate `tasks`, which would break direct iteration. The copied
    // pointers stay valid because the tasks are held by unique_ptr and not erased during the step.
    for (auto& t : im.tasks) im.snapshot.push_back(t.get());
    ++im.stepping;
    for (RoutineTask* t : im.snapshot) {
        if (t->dead) continue;
        // Deactivation ends the routine for good; activating the object again does not bring it
        // back.
        if (!Impl::OwnerUsable(t)) {
            im.Kill(t);
            continue;
        }
        bool ready = false;
        switch (t->wait) {
            case WaitKind::None: ready = true; break;
            case WaitKind::Frame: ready = frame > t->waitFrame; break;
            // The tolerance absorbs rounding: 0.2f is slightly more than 0.2, so without it twelve
            // frames of 1/60 s would fall just short and the wait would take a thirteenth.
            case WaitKind::Seconds: ready = frame > t->waitFrame && (time - t->waitStart) >= t->waitSeconds - 1e-6; break;
            case WaitKind::Until: ready = !t->predicate || t->predicate(); break;
            case WaitKind::While: ready = !t->predicate || !t->predicate(); break;
        }
        // Checked again because the predicate is arbitrary code that may have stopped routines.
        if (ready && !t->dead) im.Resume(t);
    }
    --im.stepping;
    im.Compact();
}

// Tasks hold plain coroutine handles, which free nothing by themselves, so the frames have to be
// destroyed through Kill.
void RoutineScheduler::Clear() {
    for (auto& t : impl_->tasks) impl_->Kill(t.get());
    impl_->Compact();
}

void RoutineScheduler::SetClock(uint64_t frame, double time) {
    g_clock.frame = frame;
    g_clock.time = time;
}

// If the routine is stopped during the wait, `action` is never called.
Routine DelayedCall(float seconds, std::function<void()> action) {
    co_await WaitSeconds{seconds};
    if (action) action();
}

}  // namespace Engine
