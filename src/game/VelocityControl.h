#pragma once
// The speed cycle of a speed level: the ship flies at its normal speed, then slowed, then normal again, and
// the warning material flashes before each change so the player sees it coming.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Sequence.h"
#include "platform/render/Material.h"

class PlayerController;

// On the game controller's speed object: showing the object starts the cycle, hiding it ends it with the
// ship back at full speed and the warning at its calm colour.
class VelocityControl : public gs::Component {
    GS_COMPONENT(VelocityControl, gs::Component)
  public:
    gs::Ref<PlayerController> player;
    float velocidadActual = 0;  // the ship's top speed when the cycle last started
    float velocityFactor = 0.5f;
    int tiempoRapido = 15;                  // seconds of the normal phase, its warning included
    int tiempoLento = 7;                    // seconds of the slow phase, its warning included
    gs::Color color{0.3f, 0.9f, 1.0f, 1};   // calm
    gs::Color color2{1.0f, 0.2f, 0.1f, 1};  // warning
    std::vector<gs::MaterialRef> m;         // m[0] flashes
    float t = 0;                            // when the cycle started
    bool col = false;                       // the next flash shows the warning colour

    // The slow phase's factor and both phases' lengths, read when the object is next shown.
    void SetFactor(float factor, int TRapido, int TLento);
    // In the slow phase (its warning included).
    bool slowed() const { return slowed_; }

    // What the warning takes from each phase before its change.
    static constexpr float kNormalWarning = 3, kSlowWarning = 1.5f;
    static constexpr int kFlashes = 15;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    gs::Sequence cycle(float normal, float slow);
    void setSlowed(bool slowed);
    void paint(const gs::Color& c);
    // The warning before a change: kFlashes flips between the two colours, `period` seconds apart.
    gs::Sequence flashes(float period);
    bool slowed_ = false;
};
