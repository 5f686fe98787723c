#pragma once
// Resumable timed sequences: C++20 coroutines started on a component, resumed by the world's scheduler.
//
// Rules for writing one (they keep clear of known compiler faults): take parameters by value; never make
// a capturing lambda a coroutine; keep co_await out of expressions that build temporaries needing
// destruction (write `auto sub = other(); co_await sub;`).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace gs {

class Component;
class World;

namespace detail {

// What the scheduler knows of one running sequence.
struct SequenceState {
    std::coroutine_handle<> root;     // outermost frame, owned here once started
    std::coroutine_handle<> current;  // innermost frame: the one to resume
    Component* owner = nullptr;
    uint32_t refs = 0;
    uint32_t waitToken = 0;  // bumped at every wait, so a stale scheduler entry is ignored
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    int64_t passStartNanos = 0;     // wall clock when the running pass began, for its budget
    uint32_t passInlineAwaits = 0;  // awaits of work already done in the running pass
};

// Real time one pass of a sequence may run through awaits of work already done before the rest of it
// waits for the next frame, about half a frame at 60 a second; a pass that waits for time never comes
// near it.
inline constexpr int64_t kSequencePassBudgetMicros = 8'000;
// The clock is read only past this many awaits of work already done in one pass: a pass of ordinary play
// never gets there, so how busy the machine is can never change how a seed plays.
inline constexpr uint32_t kInlineAwaitsBeforeBudget = 1024;

// Marks the start of a pass (a resume from the scheduler, or the run up to the first wait).
void beginPass(SequenceState* state);
// Counts one await of work already done; true once the running pass has spent its budget.
bool passBudgetSpent(SequenceState* state);

void retainState(SequenceState* s);
void releaseState(SequenceState* s);

// A counted pointer to a sequence's state.
class StatePtr {
  public:
    StatePtr() = default;
    explicit StatePtr(SequenceState* s) : s_(s) { retainState(s_); }
    StatePtr(const StatePtr& o) : s_(o.s_) { retainState(s_); }
    StatePtr(StatePtr&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
    StatePtr& operator=(StatePtr o) {
        std::swap(s_, o.s_);
        return *this;
    }
    ~StatePtr() { releaseState(s_); }
    SequenceState* get() const { return s_; }
    SequenceState* operator->() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    bool operator==(const StatePtr& o) const { return s_ == o.s_; }

  private:
    SequenceState* s_ = nullptr;
};

enum class WaitKind { ScaledSeconds, NextFrame, PhysicsStep, RealtimeSeconds };

// Registers the suspended frame with the current world's scheduler.
void scheduleWait(SequenceState* state, WaitKind kind, int64_t micros);

}  // namespace detail

// The return type of a sequence coroutine. Start it with Component::startSequence, or co_await it from
// another sequence to run it as a step of that one.
class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
        bool awaitedInline = false;            // the awaiting frame is below us on the stack, not suspended
        bool endedInline = false;              // ended while it was

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a sequence runs it inside the awaiting one, which continues when it ends. One that ends
    // without waiting hands straight back (false: the awaiting frame never suspends), so any number of
    // them in a row keeps the stack flat.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    // Hands the frame over to a scheduler state (used by Component::startSequence).
    Handle release() { return std::exchange(h_, {}); }

  private:
    explicit Sequence(Handle h) : h_(h) {}
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    int64_t micros;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        SequenceState* s = h.promise().state;
        s->current = h;
        scheduleWait(s, kind, micros);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in scaled game time; resumes in the first frame at or past the deadline, never before the next
// frame. 0.001 s or less is simply the next frame.
detail::WaitAwaiter waitSeconds(float seconds);
// Resumes in the next frame, whatever the time scale.
detail::WaitAwaiter nextFrame();
// Resumes at the end of the next physics step.
detail::WaitAwaiter nextPhysicsStep();
// Waits in unscaled real time.
detail::WaitAwaiter waitRealtime(float seconds);

// A handle to a started sequence, for stopping it. Empty when the start was refused.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(detail::StatePtr s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->finished; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const detail::StatePtr& state() const { return state_; }

  private:
    detail::StatePtr state_;
};

}  // namespace gs
