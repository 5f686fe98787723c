/*
 * Alternates the player's speed between full and slowed in one endless sequence, started on enable
 * and undone on disable. Phase lengths are fixed when that sequence starts, so SetFactor has to
 * come before the object is shown.
 */
#include "game/VelocityControl.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "player/PlayerController.h"

GS_METHODS(VelocityControl)

void VelocityControl::SetFactor(float factor, int TRapido, int TLento) {
    velocityFactor = factor;
    tiempoRapido = TRapido;
    tiempoLento = TLento;
}

void VelocityControl::onEnable() {
    t = gs::Time::time();
    if (player) velocidadActual = player->velocidad;
    // flashes adds the warning time back: by default 15 - 3 = 12 s plus 15 flips of 0.2 s, then 7
    // - 1.5 = 5.5 s plus 15 of 0.1 s.
    startSequence(cycle(static_cast<float>(tiempoRapido) - kNormalWarning,
                        static_cast<float>(tiempoLento) - kSlowWarning));
}

void VelocityControl::onDisable() {
    // The cycle's sequence ends with the object; nothing may leave the ship slow or the warning lit.
    paint(color);
    setSlowed(false);
}

gs::Sequence VelocityControl::cycle(float normal, float slow) {
    gs::log(gs::cat("Tiempo lento: ", slow));
    for (;;) {
        setSlowed(false);
        co_await gs::waitSeconds(normal);
        auto toSlow = flashes(0.2f);
        co_await toSlow;
        setSlowed(true);
        // The flip count is odd, so from col false the last flip paints the calm colour; the slow
        // phase needs this paint to show the warning.
        paint(color2);
        co_await gs::waitSeconds(slow);
        auto toNormal = flashes(0.1f);
        co_await toNormal;
        paint(color);
    }
}

gs::Sequence VelocityControl::flashes(float period) {
    for (int k = 0; k < kFlashes; ++k) {
        paint(col ? color2 : color);
        col = !col;
        co_await gs::waitSeconds(period);
    }
}

void VelocityControl::setSlowed(bool slowed) {
    slowed_ = slowed;
    if (player) player->setSpeedFactor(SpeedSource::SpeedCycle, slowed ? velocityFactor : 1);
}

void VelocityControl::paint(const gs::Color& c) {
    if (!m.empty() && m[0]) m[0]->setColor(c);
}
