#pragma once
// Shots that strike a boss body by real trigger contacts, and a recorder of the boss messages its parts
// send.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/BalaManager.h"
#include "support/WorldFixture.h"

namespace gs::test {

// Answers the boss messages by writing them down.
class BossMessages : public Component {
    GS_COMPONENT(BossMessages, Component)
  public:
    std::vector<std::string> heard;
    void ActivarDefensa() { heard.push_back("ActivarDefensa"); }
    void DestoyComandante() { heard.push_back("DestoyComandante"); }
    void Iniciar() { heard.push_back("Iniciar"); }
    size_t count(const std::string& m) const { return std::count(heard.begin(), heard.end(), m); }
};

// A player's shot of the given damage, waiting out of play; each strike puts it on the target for one
// physics step.
struct TestShot {
    GameObject* shot = nullptr;
    TestShot(World& world, int damage) {
        shot = world.createObject("Bala");
        shot->setTag("Shoot");
        shot->addComponent<Rigidbody>()->isKinematic = true;
        shot->addComponent<SphereCollider>()->isTrigger = true;
        shot->addComponent<BalaManager>()->destruccionPower = damage;
        shot->setActive(false);
    }
    Collider* collider() const { return shot->getComponent<Collider>(); }
};

}  // namespace gs::test
