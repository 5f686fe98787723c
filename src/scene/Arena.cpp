#include "scene/Arena.h"

#include <string>

#include "enemies/CreatorManager.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "scene/EnemyTemplates.h"

namespace scene {

namespace {

// The walls' glow belongs to play: the menus' camera, far above the arena, would see it as a frame.
class EdgesInPlay : public gs::Component {
    GS_COMPONENT(EdgesInPlay, gs::Component)
  public:
    std::vector<gs::Ref<gs::MeshRenderer>> edges;

  protected:
    void update() override {
        for (auto& e : edges)
            if (e && e->enabled() == Globals::OnMenu) e->setEnabled(!Globals::OnMenu);
    }
};
GS_METHODS(EdgesInPlay)

// The wall drawn where it stands: a bright line on the play plane with a soft band of glow either side,
// along the wall's length (`along`, the wall's own half extent on x or z).
void drawWallEdge(gs::World& world, gs::GameObject& wall, glm::vec2 along) {
    static constexpr gs::Color kEdge{0.6f, 0.5f, 1.0f, 1};
    const std::vector<glm::vec2> line{-along, along};
    auto* shown = wall.addComponent<EdgesInPlay>();
    for (const auto& [width, glow] : {std::pair{0.6f, 1.3f}, std::pair{2.4f, 0.18f}}) {
        auto* edge = world.createObject("Edge", &wall)->addComponent<gs::MeshRenderer>();
        edge->setMesh(gs::ModelKit::bandOutline(line, width, 0, true));
        edge->setMaterial(gs::ModelKit::neon(kEdge, glow));
        edge->setEnabled(!Globals::OnMenu);
        shown->edges.emplace_back(edge);
    }
}

}  // namespace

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
    // Each wall's body lies outside its line: ships fly right up to the walls' inner points, where the
    // enemy manager moves the walls, and a body reaching inside would keep them from the player's shots.
    static constexpr glm::vec3 kOutward[4] = {{-5, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 0, -5}};
    std::vector<gs::GameObject*> walls;
    for (int j = 0; j < 4; ++j) {
        gs::GameObject* w = world.createObject(kNames[j]);
        w->setTag("Wall");
        w->setLayer(kWallLayer);
        w->transform().setPosition(kEdges[j]);
        auto* box = w->addComponent<gs::BoxCollider>();
        box->isTrigger = true;
        box->size = kSizes[j];
        box->center = kOutward[j];
        drawWallEdge(world, *w, j < 2 ? glm::vec2(0, 85) : glm::vec2(185, 0));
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
