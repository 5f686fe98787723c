#pragma once
// Typed events with RAII subscriptions: destroying the subscription unsubscribes.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gs {

namespace detail {
struct SlotBase {
    bool alive = true;
    virtual ~SlotBase() = default;
};
}  // namespace detail

// Keeps a handler subscribed while it lives. Components keep theirs as members, so a destroyed
// component can never be called.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            slot_ = std::move(o.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (slot_) slot_->alive = false;
        slot_.reset();
    }
    bool active() const { return slot_ && slot_->alive; }

  private:
    std::shared_ptr<detail::SlotBase> slot_;
};

// A static event of the game. raise() calls the handlers subscribed when it began, skipping any whose
// subscription ended meanwhile.
template <typename... Args>
class Event {
  public:
    [[nodiscard]] Subscription subscribe(std::function<void(Args...)> handler) {
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(handler);
        slots_.push_back(slot);
        return Subscription(std::move(slot));
    }

    void raise(Args... args) {
        ++depth_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            Slot* s = slots_[i].get();
            if (s->alive) s->fn(args...);
        }
        if (--depth_ == 0) compact();
    }

    size_t subscriberCount() const {
        size_t n = 0;
        for (const auto& s : slots_) n += s->alive ? 1 : 0;
        return n;
    }

  private:
    struct Slot : detail::SlotBase {
        std::function<void(Args...)> fn;
    };
    void compact() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    int depth_ = 0;
};

}  // namespace gs
