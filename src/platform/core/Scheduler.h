#pragma once
// The world's queue of things due later: calls by name after a delay or on a period, deferred destroys
// after a delay, and the waits of running sequences (seconds, real seconds, the next frame, the next
// physics step). It owns no objects; the world runs it at fixed points of the frame.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Name.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gs {

class Component;
class GameObject;
class World;
struct MethodEntry;

class Scheduler {
  public:
    explicit Scheduler(World& world) : world_(world) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- Calls by name (period 0: once).
    void scheduleCall(Component& c, Name method, int64_t delay, int64_t period);
    void cancelCalls(Component& c, Name method);
    bool hasCalls(const Component& c, Name method) const;
    // The component goes: its counts go with it, so its pending entries are dropped when due.
    void forgetCalls(Component& c);

    // --- Deferred destroys, `delay` scaled microseconds from now.
    void destroyLater(GameObject& object, int64_t delay);
    void destroyLater(Component& component, int64_t delay);

    // --- Sequences.
    SequenceHandle startSequence(Component& c, Sequence seq);
    void stopSequence(Component& c, detail::SequenceState* s);
    void stopAllSequences(Component& c);
    // Real time one pass of a sequence may spend going through awaits of work already done; 0 lifts it.
    void setPassBudget(int64_t micros) { passBudget_ = micros; }
    int64_t passBudget() const { return passBudget_; }

    // --- Run by the world.
    // At the end of each physics step: the sequences waiting for it.
    void runStepWaiters();
    // After the frame updates: whatever has come due on the scaled clock, then on the real clock.
    void dispatchFrame();
    // The world is going: every pending entry is dropped.
    void clear();

    size_t pendingCount() const { return scaledHeap_.size() + realHeap_.size() + frameWaiters_.size(); }

  private:
    friend void detail::scheduleWait(detail::SequenceState*, detail::WaitKind, int64_t);

    struct TimedEntry {
        enum Kind : uint8_t { Call, Wait, DestroyObject, DestroyComponent };
        int64_t due = 0;
        uint64_t seq = 0;
        int64_t frameScheduled = 0;
        Kind kind = Call;
        int64_t period = 0;  // repeating calls
        uint32_t epoch = 0;
        uint32_t token = 0;
        uint64_t key = 0;
        const MethodEntry* method = nullptr;
        Ref<Component> component;
        Ref<GameObject> object;
        detail::StatePtr state;
    };
    struct TimedHeap {
        std::vector<TimedEntry> entries;
        void push(TimedEntry e);
        TimedEntry pop();
        const TimedEntry& top() const { return entries.front(); }
        bool empty() const { return entries.empty(); }
        size_t size() const { return entries.size(); }
    };
    struct FrameWaiter {
        int64_t due;
        uint64_t seq;
        int64_t frameScheduled;
        detail::StatePtr state;
        uint32_t token;
    };
    struct StepWaiter {
        detail::StatePtr state;
        uint32_t token;
    };
    struct InvokeCount {
        uint32_t epoch = 0;
        int32_t live = 0;
    };

    TimedEntry timedEntry(TimedEntry::Kind kind, int64_t due);
    int64_t scaledNow() const;
    int64_t scaledBase() const;
    int64_t realBase() const;
    void dispatch(TimedHeap& heap, int64_t now, int64_t* base, std::vector<FrameWaiter>* frameWaiters);
    void fire(TimedEntry& e);
    void resumeSequence(detail::SequenceState* s);
    void endSequence(detail::SequenceState* s);
    void wait(detail::SequenceState* s, detail::WaitKind kind, int64_t micros);

    World& world_;
    int64_t passBudget_ = detail::kSequencePassBudgetMicros;
    TimedHeap scaledHeap_, realHeap_;
    std::vector<StepWaiter> stepWaiters_;
    std::vector<StepWaiter> stepReady_;  // reused by each step
    std::vector<FrameWaiter> frameWaiters_;
    std::vector<FrameWaiter> readyWaiters_;  // reused by each dispatch
    std::vector<TimedEntry> setAside_;       // reused by each dispatch
    std::unordered_map<uint64_t, InvokeCount> invokeCounts_;
    uint64_t nextSeq_ = 1;
    int64_t dispatchBaseScaled_ = -1;  // the deadline of the timed resume running, or -1
    int64_t dispatchBaseReal_ = -1;
};

}  // namespace gs
