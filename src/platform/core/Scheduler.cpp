/*
 * Orders timed work by deadline, then by a shared sequence number, and runs what has come due when
 * dispatchFrame is called. Timed entries sit in a scaled-clock heap and a real-clock heap, while
 * frame and physics-step waits have plain lists. Cancelled work is not searched for: an entry
 * carries an epoch, a token or a Ref, and is dropped if that has gone stale by the time it comes
 * due. A sequence advances through resumeSequence until its next wait or its end.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace gs {

namespace {
// The standard heap functions put the largest element in front, so the order is reversed to bring
// the earliest deadline there. On equal deadlines the lower seq wins: of two entries due at 500
// with seq 8 and 9, 8 pops first.
bool laterThan(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

uint64_t invokeKey(const Component& c, Name method) {
    return (static_cast<uint64_t>(c.id()) << 32) | method.id();
}
}  // namespace

void Scheduler::TimedHeap::push(TimedEntry e) {
    entries.push_back(std::move(e));
    std::push_heap(entries.begin(), entries.end(),
                   [](const TimedEntry& a, const TimedEntry& b) { return laterThan(a, b); });
}

Scheduler::TimedEntry Scheduler::TimedHeap::pop() {
    std::pop_heap(entries.begin(), entries.end(),
                  [](const TimedEntry& a, const TimedEntry& b) { return laterThan(a, b); });
    TimedEntry e = std::move(entries.back());
    entries.pop_back();
    return e;
}

Scheduler::TimedEntry Scheduler::timedEntry(TimedEntry::Kind kind, int64_t due) {
    TimedEntry e;
    e.kind = kind;
    e.due = due;
    e.frameScheduled = world_.time().frameCount;
    e.seq = nextSeq_++;
    return e;
}

int64_t Scheduler::scaledNow() const {
    const TimeState& t = world_.time();
    return t.inPhysicsStep ? t.physicsTime : t.frameTime;
}
// During a timed resume, delays count from the deadline of the running entry, not from the frame's
// time. An entry due at 1000000 that fires in a frame at 1010000 and schedules 500000 more gets
// 1500000, so lateness does not add up.
int64_t Scheduler::scaledBase() const {
    return dispatchBaseScaled_ >= 0 ? dispatchBaseScaled_ : scaledNow();
}
int64_t Scheduler::realBase() const {
    return dispatchBaseReal_ >= 0 ? dispatchBaseReal_ : world_.realtimeMicros();
}

void Scheduler::clear() {
    scaledHeap_.entries.clear();
    realHeap_.entries.clear();
    stepWaiters_.clear();
    frameWaiters_.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Calls by name and deferred destroys

void Scheduler::scheduleCall(Component& c, Name method, int64_t delay, int64_t period) {
    const MethodEntry* m = c.methodTable().find(method);
    if (!m) {
        logError(cat("Invoke: ", c.className(), " has no method ", method.str()));
        return;
    }
    if (std::string_view(m->paramType) != "none") {
        logError(
            cat("Invoke: ", c.className(), ".", method.str(), " takes an argument and cannot be invoked"));
        return;
    }
    const uint64_t key = invokeKey(c, method);
    InvokeCount& count = invokeCounts_[key];
    // A repeating call counts once here until cancelled; a single call is taken off again when it
    // fires.
    ++count.live;
    if (std::find(c.invokeNames_.begin(), c.invokeNames_.end(), method) == c.invokeNames_.end())
        c.invokeNames_.push_back(method);
    TimedEntry e = timedEntry(TimedEntry::Call, scaledBase() + std::max<int64_t>(0, delay));
    e.period = period;
    e.epoch = count.epoch;
    e.key = key;
    e.method = m;
    e.component = &c;
    scaledHeap_.push(std::move(e));
}

// A call scheduled after the cancel takes the new epoch and still fires: with the epoch going from
// 0 to 1, entries stamped 0 are dropped and later ones, stamped 1, run. Zeroing live makes
// hasCalls false at once, though the old entries stay in the heap until due.
void Scheduler::cancelCalls(Component& c, Name method) {
    auto it = invokeCounts_.find(invokeKey(c, method));
    if (it == invokeCounts_.end()) return;
    ++it->second.epoch;  // pending entries of the old epoch are dropped when they come due
    it->second.live = 0;
}

bool Scheduler::hasCalls(const Component& c, Name method) const {
    auto it = invokeCounts_.find(invokeKey(c, method));
    return it != invokeCounts_.end() && it->second.live > 0;
}

// Meant for a component that is going: a later scheduleCall would start a new count at epoch 0,
// which could match entries still in the heap.
void Scheduler::forgetCalls(Component& c) {
    for (Name n : c.invokeNames_) invokeCounts_.erase(invokeKey(c, n));
    c.invokeNames_.clear();
}

void Scheduler::destroyLater(GameObject& object, int64_t delay) {
    TimedEntry e = timedEntry(TimedEntry::DestroyObject, scaledBase() + delay);
    e.object = &object;
    scaledHeap_.push(std::move(e));
}

void Scheduler::destroyLater(Component& component, int64_t delay) {
    TimedEntry e = timedEntry(TimedEntry::DestroyComponent, scaledBase() + delay);
    e.component = &component;
    scaledHeap_.push(std::move(e));
}

// ---------------------------------------------------------------------------------------------------------
// Dispatch

void Scheduler::runStepWaiters() {
    // Swapped, not moved: both lists keep their room, so a step with waiters allocates nothing.
    std::vector<StepWaiter>& ready = stepReady_;
    // After the swap stepWaiters_ is empty, so a sequence that waits for another step while being
    // resumed joins the next step and leaves the list being walked untouched.
    ready.swap(stepWaiters_);
    for (StepWaiter& w : ready)
        if (!w.state->finished && w.state->waitToken == w.token) resumeSequence(w.state.get());
    ready.clear();
}

void Scheduler::dispatchFrame() {
    dispatch(scaledHeap_, world_.time().frameTime, &dispatchBaseScaled_, &frameWaiters_);
    dispatch(realHeap_, world_.realtimeMicros(), &dispatchBaseReal_, nullptr);
}

void Scheduler::dispatch(TimedHeap& heap, int64_t now, int64_t* base,
                         std::vector<FrameWaiter>* frameWaiters) {
    const int64_t frame = world_.time().frameCount;
    // Sequences waiting for the next frame skip the heap: they are due now, in the order of their deadlines.
    std::vector<FrameWaiter>& ready = readyWaiters_;
    ready.clear();
    if (frameWaiters) {
        // Those of an earlier frame go to `ready`, the rest close up in their order.
        size_t kept = 0;
        for (FrameWaiter& w : *frameWaiters) {
            if (w.frameScheduled < frame)
                ready.push_back(std::move(w));
            else
                (*frameWaiters)[kept++] = std::move(w);
        }
        frameWaiters->resize(kept);
        // Each waiter's seq is its own, so an unstable sort orders them the same as a stable one.
        std::sort(ready.begin(), ready.end(), [](const FrameWaiter& a, const FrameWaiter& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
    }
    std::vector<TimedEntry>& nextFrame = setAside_;
    nextFrame.clear();
    size_t next = 0;
    for (;;) {
        // Entries set aside must leave the heap, or the loop would keep meeting the same one at
        // the top. A call that reschedules itself with delay 0 is due at once but lands here, so
        // the dispatch can end.
        while (!heap.empty() && heap.top().due <= now && heap.top().frameScheduled >= frame)
            nextFrame.push_back(heap.pop());  // scheduled this frame: never fires before the next
        const bool heapDue = !heap.empty() && heap.top().due <= now;
        const bool waiterDue = next < ready.size();
        if (!heapDue && !waiterDue) break;
        const bool takeWaiter =
            waiterDue && (!heapDue || ready[next].due < heap.top().due ||
                          (ready[next].due == heap.top().due && ready[next].seq < heap.top().seq));
        if (takeWaiter) {
            FrameWaiter w = std::move(ready[next++]);
            // A frame later is now: a wait in seconds after it counts from this frame, not from where a
            // chain of frame waits began.
            *base = now;
            if (!w.state->finished && w.state->waitToken == w.token) resumeSequence(w.state.get());
        } else {
            // Popped before it fires, since firing can push to this heap and move its entries.
            TimedEntry e = heap.pop();
            *base = e.due;
            fire(e);
        }
        *base = -1;
    }
    // They go back with due and seq unchanged, so they keep their place in the order next frame.
    for (TimedEntry& e : nextFrame) heap.push(std::move(e));
    nextFrame.clear();
    ready.clear();
}

void Scheduler::fire(TimedEntry& e) {
    switch (e.kind) {
        case TimedEntry::Call: {
            Component* c = e.component.get();
            if (!c) return;
            auto it = invokeCounts_.find(e.key);
            // No count means the component's calls were forgotten; another epoch means this call
            // was cancelled.
            if (it == invokeCounts_.end() || it->second.epoch != e.epoch) return;
            if (e.period > 0) {  // scheduled before the call, so a cancel inside the call cancels it
                TimedEntry next = e;
                // The next deadline counts from the old one, and stamping this frame limits a
                // repeat to one call per frame. With a period of 10000 and frames at 16000, 32000
                // and 48000, the deadlines 10000, 20000 and 30000 fire one in each, falling behind
                // instead of bursting.
                next.due = e.due + e.period;
                next.frameScheduled = world_.time().frameCount;
                next.seq = nextSeq_++;
                scaledHeap_.push(std::move(next));
            } else {
                // Taken off before the call, so hasCalls inside the method does not count the call
                // that is running.
                --it->second.live;
            }
            e.method->call(c, {});
            return;
        }
        case TimedEntry::Wait: {
            detail::SequenceState* s = e.state.get();
            if (s && !s->finished && s->waitToken == e.token) resumeSequence(s);
            return;
        }
        case TimedEntry::DestroyObject:
            world_.destroy(e.object.get(), 0);
            return;
        case TimedEntry::DestroyComponent:
            world_.destroy(e.component.get(), 0);
            return;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Sequences

SequenceHandle Scheduler::startSequence(Component& c, Sequence seq) {
    if (!c.gameObject()->activeInHierarchy()) {
        logError(
            cat("StartSequence: ", c.className(), " on ", c.gameObject()->name(), ", an inactive object"));
        return {};
    }
    if (!seq.valid()) return {};
    auto* s = new detail::SequenceState();
    detail::StatePtr ptr(s);
    // From here the state owns the coroutine frame: endSequence or the release of the last
    // StatePtr destroys it.
    Sequence::Handle h = seq.release();
    h.promise().state = s;
    s->root = h;
    s->current = h;
    s->owner = &c;
    c.sequences_.push_back(ptr);
    resumeSequence(s);
    return SequenceHandle(ptr);
}

void Scheduler::resumeSequence(detail::SequenceState* s) {
    // Resuming can drop the other references to the state, which is still read below.
    detail::StatePtr keep(s);
    s->running = true;
    detail::beginPass(s);
    s->current.resume();
    s->running = false;
    // Ending waits until the coroutine is suspended, as destroying a frame that is running is
    // undefined.
    if (s->finished || s->stopRequested) endSequence(s);
}

void Scheduler::endSequence(detail::SequenceState* s) {
    detail::StatePtr keep(s);
    if (s->root) {
        // root is emptied before the destroy, because destructors of the frame's locals can lead
        // back here, and a second destroy of the same frame would be undefined.
        std::coroutine_handle<> root = std::exchange(s->root, {});
        s->current = {};
        s->finished = true;
        root.destroy();
    }
    s->finished = true;
    if (Component* owner = std::exchange(s->owner, nullptr)) {
        auto& list = owner->sequences_;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const detail::StatePtr& p) { return p.get() == s; });
        if (it != list.end()) list.erase(it);
    }
}

void Scheduler::stopSequence(Component& c, detail::SequenceState* s) {
    if (!s || s->finished) return;
    if (s->running)
        s->stopRequested = true;  // the running segment goes on to its next wait, then ends
    else
        endSequence(s);
}

void Scheduler::stopAllSequences(Component& c) {
    if (c.sequences_.empty()) return;
    // A copy, because endSequence erases from c.sequences_ during the walk.
    const std::vector<detail::StatePtr> list = c.sequences_;
    for (const auto& s : list) stopSequence(c, s.get());
}

void Scheduler::wait(detail::SequenceState* s, detail::WaitKind kind, int64_t micros) {
    // Each wait gets its own token, which makes any earlier entry for this sequence stale.
    ++s->waitToken;
    if (kind == detail::WaitKind::PhysicsStep) {
        stepWaiters_.push_back({detail::StatePtr(s), s->waitToken});
        return;
    }
    if (kind == detail::WaitKind::NextFrame) {
        frameWaiters_.push_back(
            {scaledBase(), nextSeq_++, world_.time().frameCount, detail::StatePtr(s), s->waitToken});
        return;
    }
    const bool real = kind == detail::WaitKind::RealtimeSeconds;
    TimedEntry e =
        timedEntry(TimedEntry::Wait, (real ? realBase() : scaledBase()) + std::max<int64_t>(0, micros));
    e.state = detail::StatePtr(s);
    e.token = s->waitToken;
    (real ? realHeap_ : scaledHeap_).push(std::move(e));
}

namespace detail {
void scheduleWait(SequenceState* s, WaitKind kind, int64_t micros) {
    if (s->stopRequested || !s->owner) return;  // stopped during this segment: it ends at this wait
    s->owner->world()->scheduler().wait(s, kind, micros);
}
}  // namespace detail

}  // namespace gs
