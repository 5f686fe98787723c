/*
 * Runs nested coroutines as one sequence whose current field names the frame to resume next.
 * Awaiting a child runs it straight away: if it finishes without waiting, the parent carries on in
 * place, and if it waits, its final awaiter later hands control to the parent. Stop requests and
 * uncaught exceptions end the whole sequence, not just the child.
 */
#include "platform/core/Sequence.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace gs {

namespace detail {

void retainState(SequenceState* s) {
    if (s) ++s->refs;
}

namespace {
int64_t wallNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void beginPass(SequenceState* s) {
    s->passStartNanos = wallNanos();
    s->passInlineAwaits = 0;
}

// The clock is not read for the first kInlineAwaitsBeforeBudget awaits of a pass. The budget is in
// microseconds and the clock in nanoseconds, hence the factor of 1000.
bool passBudgetSpent(SequenceState* s) {
    if (++s->passInlineAwaits <= kInlineAwaitsBeforeBudget) return false;
    const int64_t budget = s->owner ? s->owner->world()->sequencePassBudget() : kSequencePassBudgetMicros;
    return budget > 0 && wallNanos() - s->passStartNanos > budget * 1000;
}

void releaseState(SequenceState* s) {
    if (s && --s->refs == 0) {
        if (s->root) s->root.destroy();
        delete s;
    }
}

}  // namespace detail

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    detail::SequenceState* s = p.state;
    if (p.awaitedInline) {
        // The awaiting frame resumed us itself and is waiting on the stack: just return to it.
        p.endedInline = true;
        return std::noop_coroutine();
    }
    // After a stop request the parent is not resumed; finished is set so that resumeSequence tears
    // the whole sequence down.
    if (p.continuation && s && !s->stopRequested) {
        s->current = p.continuation;
        return p.continuation;
    }
    if (s) s->finished = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError(cat("Sequence stopped by an exception: ", e.what()));
    } catch (...) {
        logError("Sequence stopped by an exception");
    }
    if (state) state->stopRequested = true;
}

bool Sequence::await_suspend(Handle parent) noexcept {
    detail::SequenceState* s = parent.promise().state;
    promise_type& p = h_.promise();
    p.state = s;
    p.continuation = parent;
    // Set before the resume, so that a wait inside the child makes the scheduler resume the child
    // and not its parent.
    if (s) s->current = h_;
    p.awaitedInline = true;
    h_.resume();
    p.awaitedInline = false;
    if (!p.endedInline) return true;  // it waits: its end resumes us later
    if (s) s->current = parent;
    if (!s) return false;
    if (s->stopRequested) {
        s->finished = true;  // stopped meanwhile: the sequence ends here
        return true;
    }
    if (detail::passBudgetSpent(s)) {
        // A long run of work that was already done: the rest waits for the next frame, so the frame ends.
        detail::scheduleWait(s, detail::WaitKind::NextFrame, 0);
        return true;
    }
    return false;
}

detail::WaitAwaiter waitSeconds(float seconds) {
    // At or below a millisecond the wait is one frame; above it, 0.5 becomes 500000 microseconds.
    if (seconds <= 0.001f) return {detail::WaitKind::NextFrame, 0};
    return {detail::WaitKind::ScaledSeconds, static_cast<int64_t>(std::llround(double(seconds) * 1e6))};
}

detail::WaitAwaiter nextFrame() {
    return {detail::WaitKind::NextFrame, 0};
}
detail::WaitAwaiter nextPhysicsStep() {
    return {detail::WaitKind::PhysicsStep, 0};
}

detail::WaitAwaiter waitRealtime(float seconds) {
    // Short waits stay on the real clock, yet still cannot end within the frame that made them.
    return {detail::WaitKind::RealtimeSeconds, static_cast<int64_t>(std::llround(double(seconds) * 1e6))};
}

}  // namespace gs
