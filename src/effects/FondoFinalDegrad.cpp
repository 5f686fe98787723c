/*
 * Runs one endless sequence, begun in start, that moves the material's colour toward target(),
 * waits, and draws a new `state`. The sequence and outside code share only `state`, which is read
 * afresh at each use, so a change made from outside redirects the fade at its next step.
 */
#include "effects/FondoFinalDegrad.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"

GS_METHODS(FondoFinalDegrad, GS_METHOD(ChangeState))

bool FondoFinalDegrad::sameColor(const gs::Color& a, const gs::Color& b) {
    const gs::Color d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

gs::Color FondoFinalDegrad::target() const {
    // Returning the current colour makes sameColor true in fade, so its loop ends and the hold
    // follows.
    if (state < 0 || state >= static_cast<int>(coloresStados.size()))
        return PlanoMaterial->material().color();
    return coloresStados[static_cast<size_t>(state)];
}

void FondoFinalDegrad::start() {
    if (!PlanoMaterial) PlanoMaterial = gameObject()->getComponent<gs::Renderer>();
    state = 2;
    if (!PlanoMaterial || coloresStados.size() < 3) {
        gs::logWarning(
            gs::cat("the backdrop of ", gameObject()->name(), " needs a renderer and three colours"));
        return;
    }
    startSequence(fade());
}

gs::Sequence FondoFinalDegrad::fade() {
    for (;;) {
        if (!PlanoMaterial) co_return;  // the renderer went before us
        gs::Color c = PlanoMaterial->material().color();
        while (!sameColor(c, target())) {
            const gs::Color to = target();
            // Each step covers a tenth of what is left: from 0 to 1 a component goes 0.1, 0.19,
            // 0.271. That gap falls under the sameColor limit after 110 steps, about 5.5 seconds.
            c += (to - c) * 0.1f;
            PlanoMaterial->material().setColor(c);
            co_await gs::waitSeconds(0.05f);
            // The renderer can go during the wait, so it is tested again before the loop touches
            // its material.
            if (!PlanoMaterial) co_return;
        }
        // Presentation draws: the backdrop never changes how the game plays.
        co_await gs::waitSeconds(static_cast<float>(gs::presentationRandom().range(2, 5)));
        if (!PlanoMaterial) co_return;
        // Land exactly on the colour, then head for the next one (which may be the same: another hold).
        if (!sameColor(PlanoMaterial->material().color(), target()))
            PlanoMaterial->material().setColor(target());
        state = gs::presentationRandom().range(0, static_cast<int>(coloresStados.size()));
    }
}
