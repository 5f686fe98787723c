#pragma once
// A touch area of the in-play display: it puts an on-screen stick under the finger and, on the panel that
// fires, fires the ship's guns by hand while the finger is down.

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

class Panel : public gs::Widget {
    GS_COMPONENT(Panel, gs::Widget)
  public:
    Panel() { raycastTarget = true; }

    gs::Ref<gs::GameObject> g;   // the stick (carries a gs::Joystick)
    gs::Ref<gs::GameObject> g2;  // the marker drawn with it
    bool isMouse = false;        // this panel also fires by hand

    void onPointerDown(const gs::PointerEvent& e) override;
    void onPointerDrag(const gs::PointerEvent& e) override;
    void onPointerUp(const gs::PointerEvent& e) override;

  protected:
    void start() override;
    void onDisable() override;

  private:
    // Manual fire applies only while automatic fire is off and the weapon fires in bursts by hand.
    static bool manualFire();
    void placeAt(gs::GameObject& obj, glm::vec2 screen);
    void startFiring(bool logHelper);
};
