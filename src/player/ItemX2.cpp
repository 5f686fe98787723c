/*
 * Runs a shootable item that arrives through a portal. onEnable shows the portal and starts two
 * timers: the item appears after `t1`, and after `t2` the portal goes and the collider comes on,
 * so a shot can hit it only from then. Destroy, which also calls NaveCaida, and desaparecer, which
 * does not, both end in apagar. That sets `golpe`, swaps the body for particles and lets destruir
 * switch the object off half a second later.
 */
#include "player/ItemX2.h"

#include "enemies/CreatorManager.h"
#include "game/SceneLinks.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"

GS_METHODS(ItemX2, GS_METHOD(AparecerItem), GS_METHOD(DesaparecerProtal), GS_METHOD(destruir))

void ItemX2::onEnable() {
    // A pooled copy comes back with nothing left over from its last life.
    cancelInvoke();
    if (luz) luz->intensity = 0.1f;
    golpe = false;
    if (render) render->setEnabled(true);
    setCollider(false);
    gs::setShown(portal, true);
    gs::setShown(item, false);
    invoke("AparecerItem", t1);
    invoke("DesaparecerProtal", t2);
}

void ItemX2::AparecerItem() {
    gs::setShown(item, true);
}

void ItemX2::DesaparecerProtal() {
    // The item may have been ended by desaparecer before this timer fires; `golpe` then keeps the
    // collider off.
    if (!golpe) setCollider(true);
    gs::setShown(portal, false);
}

void ItemX2::onTriggerEnter(gs::Collider& other) {
    if (golpe || other.tag() != "Shoot") return;
    if (AudioManager* audio = links::audioManager()) audio->PlayExplosion(7);
    Destroy();
}

void ItemX2::Destroy() {
    if (gs::GameObject* m = gs::findWithTag(links::kManagerNavesTag))
        if (auto* creator = m->getComponent<CreatorManager>()) creator->NaveCaida(transform(), true, false);
    apagar();
}

void ItemX2::desaparecer() {
    if (luz) luz->intensity = 0;
    apagar();
}

void ItemX2::apagar() {
    setCollider(false);
    gs::setShown(particulas, true);
    if (render) render->setEnabled(false);
    invoke("destruir", 0.5f);
    golpe = true;
}

void ItemX2::destruir() {
    gs::setShown(particulas, false);
    gameObject()->setActive(false);
}

void ItemX2::SetColors(int c) {
    // The two lists are checked separately: with four materials and two tints, index 3 changes the
    // material and leaves the tint as it was. A negative index changes neither.
    if (c >= 0 && static_cast<size_t>(c) < colores.size()) Actual = colores[static_cast<size_t>(c)];
    if (c >= 0 && static_cast<size_t>(c) < colores1.size()) {
        const gs::Color& tint = colores1[static_cast<size_t>(c)];
        if (luz) luz->color = tint;
        if (Explotion) Explotion->startColor = tint;
        for (const auto& s : sprites)
            if (s) s->color = tint;
    }
    if (render && Actual) render->setMaterial(Actual);
}

void ItemX2::setCollider(bool on) {
    if (auto* c = gameObject()->getComponent<gs::SphereCollider>()) c->setEnabled(on);
}
