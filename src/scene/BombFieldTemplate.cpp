#include "scene/BombFieldTemplate.h"

#include "enemies/SpawnBombas.h"
#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "missions/BombModeMission.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "scene/ItemTemplates.h"

namespace scene {

namespace {

// Outlasting refills is a level-long effort at any level the bombs come in (25 and up), so it pays the
// middle of what the refill reward would range over; crossing a field is paid like a level won whole.
constexpr int kRefillsReward = 150, kCrossingReward = 100;

poolCreator* bombPool(gs::World& world, gs::GameObject& field, const char* name,
                      const gs::TemplateRef& bomb) {
    auto* pool = world.createObject(name, &field)->addComponent<poolCreator>();
    pool->objecto = bomb;
    // A batch takes its bombs the moment the field comes on, before a pool's own start could fill it, and
    // every switch-off empties the pools again: copies are made as the batches need them.
    pool->AmountObjects = 0;
    return pool;
}

}  // namespace

void buildBombField(gs::World& world, GameController& gc) {
    static const gs::TemplateRef bigBomb = gs::makeTemplate(
        "BombaGrande", [](gs::GameObject& root) { buildBomb(root, 4, 26, false, SpawnBombas::kBigBlast); });
    static const gs::TemplateRef littleBomb = gs::makeTemplate("BombaPequena", [](gs::GameObject& root) {
        buildBomb(root, 2.2f, 12, false, SpawnBombas::kLittleBlast);
    });

    gs::GameObject* field = world.createObject("SpawnBombas");
    field->setActive(false);
    // Before the field: its target for the refills is set as it comes on, and the first batch already counts.
    auto* mission = field->addComponent<BombModeMission>();
    mission->Puntos = {kRefillsReward, kCrossingReward};
    auto* spawner = field->addComponent<SpawnBombas>();
    spawner->mision = mission;
    spawner->big = bombPool(world, *field, "BigBombs", bigBomb);
    spawner->little = bombPool(world, *field, "LittleBombs", littleBomb);
    gc.spawnBombas = field;
}

}  // namespace scene
