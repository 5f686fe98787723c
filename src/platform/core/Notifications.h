#pragma once
// The notification centre: observers register for a name and hear posts of it as a message by name.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Name.h"
#include "platform/core/Ref.h"

namespace gs {

class Component;

// Delivers posts at once to a snapshot of the observers registered for the name.
class NotificationCenter {
  public:
    // The observer's object hears each post as a message by that name. Registering twice counts once;
    // the registration ends when the component is destroyed.
    void addObserver(Component* observer, Name name);
    // The callback runs at each post while the subscription lives.
    [[nodiscard]] Subscription addObserver(std::function<void()> callback, Name name);
    void removeObserver(Component* observer, Name name);
    void removeObserver(Component* observer);
    // Inactive observers miss the post.
    void post(Component* sender, Name name);
    void clear() { observers_.clear(); }

  private:
    struct CallbackSlot : detail::SlotBase {
        std::function<void()> fn;
    };
    struct Observer {
        Ref<Component> component;
        std::shared_ptr<CallbackSlot> callback;
    };
    std::unordered_map<Name, std::vector<Observer>> observers_;
};

}  // namespace gs
