#include "platform/core/Sequence.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace gs {

namespace detail {

void retainState(SequenceState* s) {
    if (s) ++s->refs;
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

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    detail::SequenceState* s = parent.promise().state;
    h_.promise().state = s;
    h_.promise().continuation = parent;
    if (s) s->current = h_;
    return h_;
}

detail::WaitAwaiter waitSeconds(float seconds) {
    if (seconds <= 0.001f) return {detail::WaitKind::NextFrame, 0};
    return {detail::WaitKind::ScaledSeconds, static_cast<int64_t>(std::llround(double(seconds) * 1e6))};
}

detail::WaitAwaiter nextFrame() { return {detail::WaitKind::NextFrame, 0}; }
detail::WaitAwaiter nextPhysicsStep() { return {detail::WaitKind::PhysicsStep, 0}; }

detail::WaitAwaiter waitRealtime(float seconds) {
    return {detail::WaitKind::RealtimeSeconds, static_cast<int64_t>(std::llround(double(seconds) * 1e6))};
}

}  // namespace gs
