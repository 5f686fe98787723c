/*
 * Keeps a list of observers per name and delivers posts to them. An observer is either a
 * component, reached by a message to its game object, or a callback in a slot shared with the
 * returned Subscription. Ended registrations are swept out lazily, when a component is added or
 * after a post.
 */
#include "platform/core/Notifications.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gs {

void NotificationCenter::addObserver(Component* observer, Name name) {
    if (!observer) return;
    auto& list = observers_[name];
    // Entries whose component is gone are dropped first; callback entries stay until a post clears
    // them. A component already listed is not added twice.
    std::erase_if(list, [](const Observer& o) { return !o.callback && !o.component; });
    for (const Observer& o : list)
        if (o.component.get() == observer) return;
    list.push_back({Ref<Component>(observer), nullptr});
}

Subscription NotificationCenter::addObserver(std::function<void()> callback, Name name) {
    auto slot = std::make_shared<CallbackSlot>();
    slot->fn = std::move(callback);
    observers_[name].push_back({nullptr, slot});
    return Subscription(slot);
}

void NotificationCenter::removeObserver(Component* observer, Name name) {
    auto it = observers_.find(name);
    if (it == observers_.end()) return;
    std::erase_if(it->second,
                  [&](const Observer& o) { return !o.callback && o.component.get() == observer; });
}

void NotificationCenter::removeObserver(Component* observer) {
    for (auto& [name, list] : observers_)
        std::erase_if(list, [&](const Observer& o) { return !o.callback && o.component.get() == observer; });
}

void NotificationCenter::post(Component* sender, Name name) {
    auto it = observers_.find(name);
    if (it == observers_.end()) return;
    // Receivers may add or remove observers while running, so the loop walks a copy. One added
    // during a post waits for the next, and a callback ended meanwhile is skipped by the alive
    // test.
    const std::vector<Observer> snapshot = it->second;
    for (const Observer& o : snapshot) {
        if (o.callback) {
            if (o.callback->alive) o.callback->fn();
        } else if (Component* c = o.component.get()) {
            GameObject* go = c->gameObject();
            if (go && go->activeInHierarchy()) go->sendMessage(name, {}, SendOptions::DontRequireReceiver);
        }
    }
    // Drop the registrations that ended.
    auto again = observers_.find(name);
    if (again != observers_.end())
        std::erase_if(again->second,
                      [](const Observer& o) { return o.callback ? !o.callback->alive : !o.component; });
}

}  // namespace gs
