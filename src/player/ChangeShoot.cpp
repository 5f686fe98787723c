/*
 * Keeps the neighbouring pool's template in step with the equipped weapon. Cambiar empties the
 * pool before swapping the template, and leaves the pool alone when the template is already the
 * right one.
 */
#include "player/ChangeShoot.h"

#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/core/GameObject.h"

GS_METHODS(ChangeShoot, GS_METHOD(Cambiar))

poolCreator* ChangeShoot::pool() const {
    return gameObject()->getComponent<poolCreator>();
}

void ChangeShoot::Cambiar(int i) {
    // An id outside the table changes nothing, idArma included.
    if (i < 0 || i >= static_cast<int>(Shoot.size())) return;
    poolCreator* p = pool();
    if (p && p->objecto != Shoot[i]) {
        p->DestruirTodo();
        p->objecto = Shoot[i];
    }
    idArma = i;
}

void ChangeShoot::onEnable() {
    Cambiar(Globals::Weapon);
}

void ChangeShoot::onDisable() {
    poolCreator* p = pool();
    if (p && p->isNaveActive()) p->DestruirTodo();
}
