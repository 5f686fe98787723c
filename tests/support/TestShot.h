#pragma once
// A shot of the player's that stands still where it is put, for contacts from the next physics step on.

#include <glm/glm.hpp>

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/BalaManager.h"

namespace gs::test {

// Tagged "Shoot", `damage` strong, on a kinematic body so nothing moves it.
inline GameObject* testShot(World& world, glm::vec3 at, int damage = 1) {
    GameObject* s = world.createObject("TestShot");
    s->setTag("Shoot");
    s->transform().setPosition(at);
    s->addComponent<Rigidbody>()->isKinematic = true;
    auto* c = s->addComponent<SphereCollider>();
    c->isTrigger = true;
    c->radius = 0.5f;
    auto* b = s->addComponent<BalaManager>();
    b->destruccionPower = damage;
    b->tiempo = 100;
    return s;
}

}  // namespace gs::test
