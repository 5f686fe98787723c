#include "scene/Arena.h"

#include <string>

#include "enemies/CreatorManager.h"
#include "enemies/poolCreator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/layers.h"
#include "scene/EnemyTemplates.h"

namespace scene {

uint32_t wallMask() {
    gs::Layers::setName(kWallLayer, "Wall");
    return gs::Layers::mask({"Wall"});
}

std::vector<gs::GameObject*> buildArenaWalls(gs::World& world) {
    wallMask();
    static constexpr const char* kNames[4] = {"Left", "Right", "Up", "Down"};
    static constexpr glm::vec3 kEdges[4] = {{-185, 0, 0}, {185, 0, 0}, {0, 0, 85}, {0, 0, -85}};
    // Thick enough that no shot passes through in one step, long enough to close the corners.
    static constexpr glm::vec3 kSizes[4] = {{10, 20, 190}, {10, 20, 190}, {390, 20, 10}, {390, 20, 10}};
    std::vector<gs::GameObject*> walls;
    for (int j = 0; j < 4; ++j) {
        gs::GameObject* w = world.createObject(kNames[j]);
        w->setTag("Wall");
        w->setLayer(kWallLayer);
        w->transform().setPosition(kEdges[j]);
        auto* box = w->addComponent<gs::BoxCollider>();
        box->isTrigger = true;
        box->size = kSizes[j];
        walls.push_back(w);
    }
    return walls;
}

std::vector<poolCreator*> equipEnemyManager(gs::World& world, CreatorManager& manager, int amount,
                                            gs::GameObject* parent) {
    std::vector<poolCreator*> pools;
    for (int k = 0; k < 6; ++k) {
        gs::GameObject* holder =
            world.createObject(k < 5 ? "Pool N" + std::to_string(k + 1) : "Pool Gema", parent);
        auto* p = holder->addComponent<poolCreator>();
        p->objecto = k < 5 ? shipTemplate(k + 1) : gemTemplate();
        p->AmountObjects = amount;
        pools.push_back(p);
        manager.navesInvasoras.emplace_back(holder);
    }
    if (parent) {
        for (const char* name : {"Left", "Right", "Up", "Down"}) manager.Wall.emplace_back(world.find(name));
    } else {
        for (gs::GameObject* w : buildArenaWalls(world)) manager.Wall.emplace_back(w);
    }
    return pools;
}

gs::TemplateRef enemyManagerTemplate(int amount) {
    return gs::makeTemplate("ManagerNaves", [amount](gs::GameObject& root) {
        root.setTag("ManagerNaves");
        auto* manager = root.addComponent<CreatorManager>();
        equipEnemyManager(root.world(), *manager, amount, &root);
    });
}

}  // namespace scene
