// The power-up capsule from its scene template, beside the game's own ship and allies: its kinds, their
// lives and effects, its drift, wobble and bounds; and the explosive projectile's single burst.

#include <cmath>
#include <functional>

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "player/BalaManager.h"
#include "player/ItemEffects.h"
#include "player/PlayerFixture.h"
#include "player/PowerUps.h"
#include "scene/PowerUpTemplates.h"

namespace gs::test {
namespace {

class Capsules : public ShipTest {
  protected:
    Capsules() {
        Globals::Automatico = false;  // nothing but the test's own shots touches a capsule
        scene::buildAllies(*world, *gc, *ship);
        gc->Player = ship;
        frames(1);
        spawn();
        pastSpawnShield();
    }
    // A capsule made from the template at `at`, of `kind` when it is not 0, as a creator sets it.
    PowerUps* capsule(int kind, glm::vec3 at = {60, 0, 30}) {
        GameObject* o = world->instantiate(scene::powerUpTemplate(), nullptr);
        o->transform().setPosition(at);
        auto* c = o->getComponent<PowerUps>();
        if (kind) c->id = kind;
        return c;
    }
    // A player shot of `damage` touching the capsule.
    void hit(PowerUps& c, int damage) {
        Collider& shot = thing("Shoot", "Shot");
        shot.gameObject()->addComponent<BalaManager>()->destruccionPower = damage;
        c.onTriggerEnter(shot);
    }
};

}  // namespace

TEST_F(Capsules, EachKindTakesItsLifeAndColourAndEveryHitFromNoughtOnGivesItsEffectAgain) {
    const struct {
        int kind;
        int life;
        Color color;
        float lasts;  // seconds the first effect lasts
        std::function<bool()> on;
    } kinds[] = {
        {1, 100, {1, 0, 0, 1}, 15, [&] { return gc->ayudante->activeSelf(); }},
        {2, 150, {0, 1, 0, 1}, 20, [&] { return gc->espejo->activeSelf(); }},
        {3, 75, {1, 0.92f, 0.016f, 1}, 15, [&] { return pc->disparaDoble(); }},
        {4, 50, {0, 0, 1, 1}, 16, [&] { return pc->ESCUDO; }},
        {5, 25, {0, 0, 0, 1}, pc->timeToRun, [&] { return pc->isSpeed; }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        PowerUps* c = capsule(k.kind);
        frames(1);
        EXPECT_EQ(c->vida, k.life);
        const Material& look = c->gameObject()->getComponent<Renderer>()->material();
        EXPECT_EQ(look.shaderName(), "Specular");
        EXPECT_EQ(look.color(), k.color);

        hit(*c, k.life - 1);
        EXPECT_FALSE(k.on()) << "one point of life left";
        const Ref<GameObject> object = c->gameObject();
        hit(*c, 1);  // exactly nought
        const float spent = now();
        EXPECT_TRUE(k.on());
        until(spent + 0.5f);
        ASSERT_TRUE(object);
        hit(*c, 1);  // still there: the effect once more
        until(spent + 1.1f);
        EXPECT_FALSE(object) << "gone a second after its life";
        // The second effect outlasts the first, which must not end it early; a boost already running is
        // not given twice.
        until(spent + k.lasts + 0.2f);
        EXPECT_EQ(k.on(), k.kind != 5);
        until(spent + k.lasts + 0.9f);
        EXPECT_FALSE(k.on());
    }
}

TEST_F(Capsules, OneMadeWithNoKindSetIsABlueShieldOfFifty) {
    PowerUps* c = capsule(0);
    frames(1);
    EXPECT_EQ(c->id, PowerUps::kShield);
    EXPECT_EQ(c->vida, 50);
    EXPECT_EQ(c->gameObject()->getComponent<Renderer>()->material().color(), Color(0, 0, 1, 1));
}

TEST_F(Capsules, ItDriftsByWholeNumbersNewEveryThreeSecondsAndWobblesInASmallCircle) {
    gameRandom().script({-8, 7, 0, 0, 0, 0, 0, 0});
    PowerUps* c = capsule(4);
    frames(1);
    EXPECT_EQ(c->vx, -8);
    EXPECT_EQ(c->vy, 7);
    frames(3 * 50);
    EXPECT_EQ(c->vx, 0);
    EXPECT_EQ(c->vy, 0);
    // Held still by the drift, the wobble alone: a circle 0.8 across, back where it began after 2 pi s.
    const glm::vec3 from = c->transform().position();
    float widest = 0;
    const int steps = static_cast<int>(std::lround(2 * kPi / Time::fixedDeltaTime()));
    for (int s = 0; s < steps; ++s) {
        frames(1);

        widest = std::max(widest, glm::distance(c->transform().position(), from));
    }
    EXPECT_NEAR(widest, 2 * PowerUps::kWobbleRadius, 0.02f);
    EXPECT_LT(glm::distance(c->transform().position(), from), 0.02f);
    // Every draw is a whole number from -8 to 7.
    gameRandom().clearScript();
    for (int round = 0; round < 40; ++round) {
        frames(3 * 50);
        for (const float v : {c->vx, c->vy}) {
            EXPECT_EQ(v, std::round(v));
            EXPECT_GE(v, -8);
            EXPECT_LE(v, 7);
        }
    }
}

TEST_F(Capsules, AWallSendsItBackTheWayItCameAndItStaysInItsBoundsOnThePlaneAtNought) {
    thing("Wall", "Right", {183, 0, 80});  // where it drifts into the corner
    gameRandom().script({6, 4});
    PowerUps* c = capsule(4, {170, 2, 74});
    c->gameObject()->getComponent<Rigidbody>()->setPosition({170, 2, 74});
    frames(1);
    ASSERT_EQ(c->vx, 6);
    bool bounced = false;
    for (int s = 0; s < 3 * 50 - 5 && !bounced; ++s) {
        frames(1);
        const glm::vec3 p = c->transform().position();
        EXPECT_LE(p.x, c->limites.xMax + 2 * PowerUps::kWobbleRadius);
        EXPECT_LE(p.z, c->limites.zMax + 2 * PowerUps::kWobbleRadius);
        EXPECT_EQ(c->gameObject()->getComponent<Rigidbody>()->position().y, 0);
        bounced = c->vx < 0;
    }
    ASSERT_TRUE(bounced) << "it reached the wall";
    EXPECT_EQ(c->vx, -6);
    EXPECT_EQ(c->vy, -4) << "reversed too, though the wall was met from the side";
}

TEST_F(Capsules, AnExplosiveProjectileBurstsOnceHoweverManyShipsItsBlastTouches) {
    GameObject* shell = world->instantiate(scene::explosiveShotTemplate(), nullptr);
    auto* bomb = shell->getComponent<ShootWithExplotion>();
    bomb->tiempo = 2;
    frames(1);
    EXPECT_FALSE(bomb->Particulas->activeSelf());
    Collider& first = thing("Nave", "N1(Clone)");
    Collider& second = thing("Nave", "N2(Clone)");
    bomb->onTriggerEnter(first);
    EXPECT_TRUE(bomb->Particulas->activeSelf());
    EXPECT_FALSE(shell->getComponent<MeshRenderer>()->enabled());
    frames(10);
    bomb->onTriggerEnter(second);  // within its half second
    EXPECT_TRUE(shell->activeSelf());
    frames(16);  // half a second after the first burst
    EXPECT_FALSE(shell->activeSelf());

    // Sent again at once, it flies its own time: neither a switching off for the second ship nor the burst
    // its first flight had pending comes.
    shell->setActive(true);
    EXPECT_TRUE(shell->getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(bomb->Particulas->activeSelf());
    frames(20);
    EXPECT_TRUE(shell->activeSelf());
    frames(75);
    EXPECT_FALSE(bomb->Particulas->activeSelf());
    frames(10);
    EXPECT_TRUE(bomb->Particulas->activeSelf()) << "burst by itself after its two seconds";
}

}  // namespace gs::test
