#include "game/Acorralar.h"

#include "game/GameController.h"
#include "game/SceneLinks.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

GS_METHODS(Acorralar)

void Acorralar::update() {
    const glm::vec3 from = transform().position();
    // Only a ship about to touch the detector reads the looks: with none within a look's reach they are not
    // taken (the ray search would be built afresh every frame for nothing) and read as open.
    static const gs::Name kShip("Nave");
    bool near = false;
    for (gs::GameObject* ship : gs::World::current()->objectsWithTag(kShip)) {
        const glm::vec3 d = ship->transform().position() - from;
        if (d.x * d.x + d.z * d.z <= distancia * distancia) {
            near = true;
            break;
        }
    }
    for (size_t k = 0; k < kDirections.size(); ++k) rayos[k] = near ? look(from, kDirections[k]) : nullptr;
    // The looks go out from where the ship was; the contacts of the coming steps meet it where it is.
    if (player) transform().setPosition(player->transform().position());
}

gs::Collider* Acorralar::look(glm::vec3 from, glm::vec3 direction) const {
    // The ship fires all the time, mostly at the very ship that shuts a way: its shots are no way out, and
    // the look goes past them to what stands behind.
    constexpr float kStep = 0.01f;
    const glm::vec3 step = glm::normalize(direction) * kStep;
    float left = distancia;
    for (int pass = 0; pass < kShotsLookedPast + 1 && left > 0; ++pass) {
        gs::RaycastHit hit;
        if (!gs::Physics::raycast(from, direction, left, hit)) return nullptr;
        if (hit.collider->tag() != "Shoot") return hit.collider;
        // Just inside the shot: a look skips what contains its start.
        from = hit.point + step;
        left -= hit.distance + kStep;
    }
    return nullptr;
}

int Acorralar::blockedWays() const {
    int blocked = 0;
    for (const gs::Ref<gs::Collider>& hit : rayos)
        if (hit && (hit->tag() == "Nave" || hit->tag() == "Wall")) ++blocked;
    return blocked;
}

void Acorralar::onTriggerEnter(gs::Collider& other) {
    if (other.tag() != "Nave" || blockedWays() < static_cast<int>(rayos.size())) return;
    if (GameController* gc = links::gameController()) gc->EnApurosBomba();
}
