/*
 * Passes a component's requests on to its owner object and the owner's world: names, tags and
 * messages go to the object, delayed calls and sequences to the world's scheduler. Without an
 * owner, queries give a neutral answer, cancelling does nothing, and scheduling logs an error.
 * Delayed calls are tracked by method name, in invokeNames_.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace gs {

const MethodTable& Component::staticMethodTable() {
    static const MethodTable table("Component", nullptr, {});
    return table;
}

Component::Component() = default;
Component::~Component() = default;

// The component must be attached: the owner is used without a check, unlike in world().
Transform& Component::transform() const {
    return owner_->transform();
}
World* Component::world() const {
    return owner_ ? &owner_->world() : nullptr;
}

const std::string& Component::name() const {
    // Static because a reference is returned and must outlive the call.
    static const std::string none;
    return owner_ ? owner_->name() : none;
}
const std::string& Component::tag() const {
    static const std::string none = "Untagged";
    return owner_ ? owner_->tag() : none;
}
bool Component::compareTag(std::string_view t) const {
    // An unattached component matches no tag, not even the "Untagged" that tag() reports for it.
    return owner_ && owner_->tag() == t;
}

bool Component::isActiveAndEnabled() const {
    return owner_ && enabled_ && awoken_ && owner_->activeInHierarchy() && !destroyRequested_;
}

void Component::setEnabled(bool on) {
    // Setting the same value again stops here, so it sends no second notification.
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an owner the flag is still kept, but there is no world to notify.
    if (!owner_) return;
    World& w = owner_->world();
    if (on) {
        // Enabling is announced only if the object is active and the world is not loading;
        // disabling has no such condition here.
        if (owner_->activeInHierarchy() && !w.loading_) w.notifyEnabled(*this);
    } else {
        w.notifyDisabled(*this);
    }
}

void Component::invoke(Name method, float delay) {
    if (!owner_) {
        logError(cat("Invoke ", method.str(), ": ", className(), " is not attached to an object"));
        return;
    }
    // The scheduler counts in microseconds: a delay of 0.25 becomes 250000. The final 0 is the
    // period, for a call that does not repeat.
    owner_->world().scheduler().scheduleCall(*this, method,
                                             static_cast<int64_t>(std::llround(double(delay) * 1e6)), 0);
}

void Component::invokeRepeating(Name method, float first, float period) {
    if (!owner_) {
        logError(cat("InvokeRepeating ", method.str(), ": ", className(), " is not attached to an object"));
        return;
    }
    const int64_t p = static_cast<int64_t>(std::llround(double(period) * 1e6));
    // Checked after rounding, so a positive period below half a microsecond is refused too.
    if (p <= 0) {
        logError(cat("InvokeRepeating ", method.str(), ": the period must be above 0, not ", period));
        return;
    }
    owner_->world().scheduler().scheduleCall(*this, method,
                                             static_cast<int64_t>(std::llround(double(first) * 1e6)), p);
}

namespace {
// A name this class has no method of can never be pending: asking after it or cancelling it is a slip.
bool hasMethod(const Component& c, const char* call, Name method) {
    if (c.methodTable().find(method)) return true;
    logError(cat(call, ": ", c.className(), " has no method ", method.str()));
    return false;
}
}  // namespace

void Component::cancelInvoke(Name method) {
    if (owner_ && hasMethod(*this, "CancelInvoke", method))
        owner_->world().scheduler().cancelCalls(*this, method);
}

void Component::cancelInvoke() {
    if (!owner_) return;
    // Goes straight to the scheduler, without the method check of the named form.
    for (Name n : invokeNames_) owner_->world().scheduler().cancelCalls(*this, n);
}

bool Component::isInvoking(Name method) const {
    return owner_ && hasMethod(*this, "IsInvoking", method) &&
           owner_->world().scheduler().hasCalls(*this, method);
}

bool Component::isInvoking() const {
    return std::any_of(invokeNames_.begin(), invokeNames_.end(), [&](Name n) { return isInvoking(n); });
}

SequenceHandle Component::startSequence(Sequence seq) {
    if (!owner_) {
        logError(cat("StartSequence: ", className(), " is not attached to an object"));
        return {};
    }
    return owner_->world().scheduler().startSequence(*this, std::move(seq));
}

void Component::stopSequence(const SequenceHandle& handle) {
    // A handle that is empty or belongs to another component is ignored.
    if (owner_ && handle.state() && handle.state()->owner == this)
        owner_->world().scheduler().stopSequence(*this, handle.state().get());
}

void Component::stopAllSequences() {
    if (owner_) owner_->world().scheduler().stopAllSequences(*this);
}

void Component::sendMessage(Name method, MethodArg arg, SendOptions options) const {
    if (owner_) owner_->sendMessage(method, std::move(arg), options);
}

}  // namespace gs
