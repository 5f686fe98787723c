#pragma once
// Helpers shared by the physics tests: a component that writes every contact it hears into a trace.

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "support/WorldFixture.h"

namespace gs::test {

// Writes "<object>.Enter(<other object>)" and the like for every contact its object hears.
class ContactProbe : public Component {
    GS_COMPONENT(ContactProbe, Component)
  public:
    explicit ContactProbe(Trace* t) : trace(t) {}
    Trace* trace;
    std::function<void(ContactProbe&, Collider&)> onEnter;

    void onTriggerEnter(Collider& other) override {
        trace->add(name() + ".Enter(" + other.name() + ")");
        if (onEnter) onEnter(*this, other);
    }
    void onTriggerStay(Collider& other) override { trace->add(name() + ".Stay(" + other.name() + ")"); }
    void onTriggerExit(Collider& other) override { trace->add(name() + ".Exit(" + other.name() + ")"); }
};

}  // namespace gs::test
