/*
 * Keeps an object's name, tag and active flag in step with the world, and delivers messages by
 * name to components. The setters store the new value before calling the world. Both sends go
 * through deliver(), whose receiver count decides whether the missing-receiver report runs.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace gs {

static const Name kUntagged("Untagged");

GameObject::GameObject(World& world, std::string name, uint32_t id)
    : world_(world), id_(id), name_(std::move(name)), tag_(kUntagged), transform_(*this) {}

GameObject::~GameObject() = default;

// The world gets the old name as an argument and can read the new one from the object, so the new
// name must be stored before the call.
void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    world_.renameIndexed(*this, old);
}

// An empty tag becomes the untagged one before the comparison, so clearing an untagged object
// returns early.
void GameObject::setTag(Name tag) {
    if (tag.empty()) tag = kUntagged;
    if (tag == tag_) return;
    Name old = tag_;
    tag_ = tag;
    world_.retagIndexed(*this, old);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.refreshActivation(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    world_.attachComponent(*this, std::move(c));
}

// A component that has the method but rejects the argument still counts as a receiver, so a send
// logs the wrong type without also reporting that nobody listened.
int GameObject::deliver(Name method, const MethodArg& arg) {
    int receivers = 0;
    const size_t n = components_.size();  // components added by a receiver do not hear this message
    // The size is tested again each pass because a receiver may change the list: with n = 3 and
    // two components left, the loop ends after i = 1.
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyRequested_) continue;
        const MethodEntry* m = c->methodTable().find(method);
        if (!m) continue;
        ++receivers;
        if (m->call(c, arg) == CallResult::WrongArgument) {
            logError(cat("Failed to call ", c->className(), ".", method.str(), ": it takes ", m->paramType,
                         ", not ", methodArgTypeName(arg)));
        }
    }
    return receivers;
}

namespace {
// A message that finds no receiver may be one the object simply does not hear; one that no class has a
// method for can never be heard anywhere, so its name is misspelt. Kept out of line: the sends that deliver
// stay as short as they were.
[[gnu::noinline]] void checkSomeClassHas(const char* call, Name method, const GameObject& target) {
    if (!MethodTable::anyClassHas(method))
        logError(
            cat(call, " ", method.str(), " to ", target.name(), ": no class has a method ", method.str()));
}

[[gnu::noinline]] void noReceiver(const char* call, Name method, const GameObject& target,
                                  SendOptions options) {
    if (options == SendOptions::RequireReceiver)
        logError(cat(call, " ", method.str(), " has no receiver!"));
    else
        checkSomeClassHas(call, method, target);
}
}  // namespace

void GameObject::sendMessage(Name method, MethodArg arg, SendOptions options) {
    // An inactive object reports only a name unknown to every class, even under RequireReceiver.
    if (!activeInHierarchy_) return checkSomeClassHas("SendMessage", method, *this);
    if (deliver(method, arg) == 0) noReceiver("SendMessage", method, *this, options);
}

void GameObject::broadcastMessage(Name method, MethodArg arg, SendOptions options) {
    if (!activeInHierarchy_) return checkSomeClassHas("BroadcastMessage", method, *this);
    int receivers = 0;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        receivers += o->deliver(method, arg);
        // Pushed in reverse so the first child is popped first: children A and B, with A1 under A,
        // hear the message as A, A1, B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    if (receivers == 0) noReceiver("BroadcastMessage", method, *this, options);
}

}  // namespace gs
