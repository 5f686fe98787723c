// Gem drops: launched from a wreck, drifting, homing in on the player, collected or faded.

#include "enemies/CreatorManager.h"
#include "enemies/FreePosition.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Random.h"
#include "platform/render/TrailRenderer.h"
#include "services/AudioManager.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class Gems : public test::WorldTest {
  protected:
    // Builds the scene in the order the tests rely on: the sound manager, a pool of five gems,
    // then the ship manager that takes gems from that pool.
    Gems() {
        audio = make("AudioManager")->addComponent<AudioManager>();
        GameObject* holder = make("Gemas");
        gems = holder->addComponent<poolCreator>();
        gems->objecto = makeTemplate("Gema", [](GameObject& root) {
            root.addComponent<FreePosition>();
            root.addComponent<TrailRenderer>();
            // The visual must be the gem's first child, because the drop test reads it with
            // getChild(0).
            root.world().createObject("Visual", &root);
        });
        gems->AmountObjects = 5;
        manager = make("ManagerNaves")->addComponent<CreatorManager>();
        // Five empty slots put the gem pool at index 5 of the manager's list. With fewer of them
        // the pool would sit at another index.
        for (int k = 0; k < 5; ++k) manager->navesInvasoras.emplace_back(nullptr);
        manager->navesInvasoras.emplace_back(holder);
        wreck = make("N1(Clone)");
        frames(1);
    }
    // Destroys the world while the fixture's members still exist. Left to the base class, it would
    // go after the guard had already been destroyed.
    ~Gems() override { world.reset(); }

    // The pointers are borrowed from the pool, which keeps owning the gems.
    std::vector<GameObject*> activeGems() const {
        std::vector<GameObject*> out;
        for (const auto& r : gems->ObjectList)
            if (r && r->activeSelf()) out.push_back(r.get());
        return out;
    }
    GameObject* player(glm::vec3 at) {
        GameObject* p = make(links::kPlayerName);
        p->setTag(links::kPlayerTag);
        p->transform().setPosition(at);
        return p;
    }

    AudioManager* audio;
    poolCreator* gems;
    CreatorManager* manager;
    GameObject* wreck;
    test::StaticStateGuard guard;
};

}  // namespace

TEST_F(Gems, AWreckDropsOneToThreeGemsAroundItSilently) {
    wreck->transform().setPosition({40, 2, -10});
    // The first flag asks for gems and the second for the explosion sound; the calls below try
    // them separately.
    manager->NaveCaida(wreck->transform(), true, false);
    const auto dropped = activeGems();
    ASSERT_GE(dropped.size(), 1u);
    ASSERT_LE(dropped.size(), 3u);
    for (GameObject* g : dropped) {
        const glm::vec3 p = g->transform().position();
        EXPECT_EQ(p.y, 4);
        EXPECT_LE(std::fabs(p.x - 40), 2);
        EXPECT_LE(std::fabs(p.z + 10), 2);
        EXPECT_TRUE(g->transform().getChild(0)->gameObject().activeSelf());  // launched: visual shown
    }
    EXPECT_TRUE(audio->played.empty());
    manager->NaveCaida(wreck->transform(), false, false);
    EXPECT_EQ(activeGems().size(), dropped.size());
    manager->NaveCaida(wreck->transform(), false, true);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"PlayExplosionNaveOnShoot"}));
}

TEST_F(Gems, ANearGemIsCollectedAndAFarOneFades) {
    player({0, 0, 0});
    GameObject* near = gems->getObject();
    near->transform().setPosition({20, 4, 0});
    near->getComponent<FreePosition>()->GetParameter();
    GameObject* far = gems->getObject();
    far->transform().setPosition({-30, 4, 0});
    // The near gem has been launched by now, so these two draws go to the far one. Scripted any
    // earlier, they would have steered the wrong gem.
    gameRandom().script({0, 0});  // drifting away from the player: -1.5 on x and on z
    far->getComponent<FreePosition>()->GetParameter();
    frames(20);
    EXPECT_EQ(Globals::Gemas, 1);
    // One gem counts once in Gemas and adds 2 to Puntos.
    EXPECT_EQ(Globals::Puntos, 2);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"PlayDiamanteOnShoot"}));
    frames(15);
    EXPECT_FALSE(near->activeSelf());  // 0.5 s after it was collected
    EXPECT_TRUE(far->activeSelf());
    // 20 + 15 + 145 = 180 steps of 0.02 s make 3.6 s, just past the 3.5 s at which the far gem is
    // gone.
    frames(145);  // 3 s after launch it fades, 0.5 s later it is gone
    EXPECT_FALSE(far->activeSelf());
    // Fading away doesn't count as collecting.
    EXPECT_EQ(Globals::Gemas, 1);
}

TEST_F(Gems, PausedGemsNeitherDriftNorHome) {
    player({0, 0, 0});
    GameObject* g = gems->getObject();
    g->transform().setPosition({10, 4, 0});
    g->getComponent<FreePosition>()->GetParameter();
    // Set after the launch, with the gem 10 units from the player, nearer than the one collected
    // in the test above. Without the pause it would have moved and been picked up.
    Globals::Pause = true;
    frames(10);
    EXPECT_EQ(g->transform().position(), glm::vec3(10, 4, 0));
    EXPECT_EQ(Globals::Gemas, 0);
}
