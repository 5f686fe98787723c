/*
 * Paints a body's materials in one colour when a shot touches it, and paints them back by a
 * delayed call. The colours to return to are taken in awake, index for index with the materials,
 * and cambio marks a flash in progress so that onDisable knows whether there is anything to undo.
 */
#include "bosses/ChangeColorOnImpact.h"

#include <algorithm>

#include "bosses/ComandanteManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

GS_METHODS(ChangeColorOnImpact, GS_METHOD(Regresar), GS_METHOD(Change), GS_METHOD(ChangeColor))

void ChangeColorOnImpact::awake() {
    cambio = false;
    if (auto* renderer = gameObject()->getComponent<gs::Renderer>()) materiales = renderer->materials();
    // Sized even when SaveColor is off, because SetInitialColors fills only the slots that exist
    // here.
    colores.assign(materiales.size(), gs::Color{});
    if (SaveColor)
        for (size_t i = 0; i < materiales.size(); ++i)
            if (materiales[i]) colores[i] = materiales[i]->color();
}

void ChangeColorOnImpact::onDisable() {
    // A body switched off mid-flash keeps its own colours, and nothing of it is left to fire later.
    if (!cambio) return;
    cancelInvoke("Regresar");
    Regresar();
}

void ChangeColorOnImpact::onTriggerEnter(gs::Collider& other) {
    if (other.tag() != "Shoot") return;
    // A defending boss takes no damage, so it shows no hit; a body without a ComandanteManager
    // flashes at every shot.
    const auto* life = gameObject()->getComponent<ComandanteManager>();
    if (life && life->DEFENSA) return;
    Change();
}

void ChangeColorOnImpact::Change() {
    ChangeColor();
}

void ChangeColorOnImpact::ChangeColor() {
    cambio = true;
    for (const auto& m : materiales)
        if (m) m->setColor(color);
    invoke("Regresar", kFlashSeconds);
}

void ChangeColorOnImpact::Regresar() {
    const size_t n = std::min(colores.size(), materiales.size());
    for (size_t i = 0; i < n; ++i)
        if (materiales[i]) materiales[i]->setColor(colores[i]);
    cambio = false;
}

void ChangeColorOnImpact::SetInitialColors(const std::vector<gs::Color>& colors) {
    const size_t n = std::min(colors.size(), colores.size());
    std::copy_n(colors.begin(), n, colores.begin());
    Regresar();
}
