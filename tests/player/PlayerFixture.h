#pragma once
// A world with the game's own player ship, a game controller and the audio recorder, at 50 fps.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "missions/MissionManager.h"
#include "missions/PlayerMissions.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "scene/PlayerTemplate.h"
#include "services/AudioManager.h"
#include "support/SceneBuilders.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

namespace gs::test {

class ShipTest : public WorldTest {
  protected:
    ShipTest() {
        audio = make("AudioManager")->addComponent<AudioManager>();
        gc = buildGameController(*world);
        ship = world->instantiate(scene::playerTemplate());
        pc = ship->getComponent<PlayerController>();
        for (auto [event, number] : {std::pair{&PlayerMissions::Mission6, 6},
                                     {&PlayerMissions::Mission7, 7},
                                     {&PlayerMissions::Mission14, 14},
                                     {&PlayerMissions::Mission19, 19}})
            heard.push_back(event->subscribe([this, number] { reported.push_back(number); }));
    }
    ~ShipTest() override { world.reset(); }

    // Shows the ship at the level-start spot, as the game controller does.
    void spawn(glm::vec3 at = {0, 2, 0}) {
        ship->transform().setPosition(at);
        ship->setActive(true);
    }
    // Waits out the spawn shield (3 s) and its collapse (1 s).
    void pastSpawnShield() { frames(4 * 50 + 5); }

    // A trigger object with a tag, for contacts delivered by hand or by the physics step.
    Collider& thing(const std::string& tag, const std::string& name = "Thing", glm::vec3 at = {500, 0, 500}) {
        GameObject* o = make(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* c = o->addComponent<SphereCollider>();
        c->isTrigger = true;
        c->radius = 1;
        return *c;
    }

    poolCreator& shots() const { return *scene::playerShotPools(*ship)[0]; }
    int shotsInFlight() const { return shots().CuantasNaves(); }
    int sounds(const std::string& s) const {
        return static_cast<int>(std::count(audio->played.begin(), audio->played.end(), s));
    }
    float now() const { return Time::time(); }
    // Runs frames until game time t (seconds since the world began).
    void until(float t) {
        while (now() < t - 1e-4f) frames(1);
    }

    AudioManager* audio;
    ::GameController* gc;
    GameObject* ship;
    PlayerController* pc;
    // Mission numbers the ship's reports raised, in order.
    std::vector<int> reported;
    std::vector<Subscription> heard;
    StaticStateGuard guard;
};

}  // namespace gs::test
