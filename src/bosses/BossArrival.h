#pragma once
// How a boss with no entrance of its own comes into the fight: its body is held back as the boss is made,
// and shown at the root a moment later with a flare beside it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// On the boss root. The body's parts wake only as it shows: by then the root's agent has set the boss on the
// play plane, so the body shows on it too.
class BossArrival : public gs::Component {
    GS_COMPONENT(BossArrival, gs::Component)
  public:
    gs::Ref<gs::GameObject> body;
    gs::Ref<gs::GameObject> flare;  // shown with the body, at the root
    float showAfter = 1;            // seconds from the boss's creation

    // The body shows where the root stands, with the flare.
    void showBody();
    bool shown() const { return shown_; }

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;

  private:
    bool shown_ = false;
};
