#include "scene/Arena.h"

#include <string>

#include "enemies/CreatorManager.h"
#include "enemies/poolCreator.h"
#include "platform/core/World.h"
#include "scene/EnemyTemplates.h"

namespace scene {

std::vector<gs::GameObject*> buildArenaWalls(gs::World& world) {
    static constexpr const char* kNames[4] = {"Left", "Right", "Up", "Down"};
    static constexpr glm::vec3 kEdges[4] = {{-185, 0, 0}, {185, 0, 0}, {0, 0, 85}, {0, 0, -85}};
    std::vector<gs::GameObject*> walls;
    for (int j = 0; j < 4; ++j) {
        gs::GameObject* w = world.createObject(kNames[j]);
        w->transform().setPosition(kEdges[j]);
        walls.push_back(w);
    }
    return walls;
}

std::vector<poolCreator*> equipEnemyManager(gs::World& world, CreatorManager& manager, int amount) {
    std::vector<poolCreator*> pools;
    for (int k = 0; k < 6; ++k) {
        gs::GameObject* holder = world.createObject(k < 5 ? "Pool N" + std::to_string(k + 1) : "Pool Gema");
        auto* p = holder->addComponent<poolCreator>();
        p->objecto = k < 5 ? shipTemplate(k + 1) : gemTemplate();
        p->AmountObjects = amount;
        pools.push_back(p);
        manager.navesInvasoras.emplace_back(holder);
    }
    for (gs::GameObject* w : buildArenaWalls(world)) manager.Wall.emplace_back(w);
    return pools;
}

}  // namespace scene
