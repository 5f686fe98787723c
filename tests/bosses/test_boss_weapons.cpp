// The bosses' weapons in a small world: the beam's growth, hold and shrink against a wall, what it
// measures and whom it kills; the boss bullet's life; the volley; the mega ray's lock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/BossShoot.h"
#include "bosses/Laser.h"
#include "bosses/MegaRayo.h"
#include "enemies/poolCreator.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/BalaManager.h"
#include "scene/Arena.h"
#include "scene/BossWeaponTemplates.h"
#include "scene/PlayerTemplate.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

namespace gs::test {

// Writes down the tags of what touches its object.
class TouchRecorder : public Component {
    GS_COMPONENT(TouchRecorder, Component)
  public:
    // Holds one entry per touch, in order and with repeats, so its size tells a single touch from
    // several.
    std::vector<std::string> touched;
    void onTriggerEnter(Collider& other) override { touched.push_back(other.tag()); }
};
GS_METHODS(TouchRecorder)

namespace {

// Not a multiple of the growth steps 8 and 3, so the last head drawn while growing (96 or 99) can
// be told from the held head at exactly 100.
constexpr float kWallDistance = 100;

// Times here are counted in frames, 50 to the second: a frame count divided by 50.0 reads as
// seconds.
class BossWeapons : public WorldTest {
  protected:
    StaticStateGuard guard;

    // A wall of the arena's wall layer whose near face stands `distance` ahead of the origin along yaw
    // `yaw`.
    GameObject* wall(float distance, float yaw = 0) {
        GameObject* w = make("Wall");
        w->setLayer(scene::kWallLayer);
        const float a = glm::radians(yaw);
        // The box is 10 deep and placed by its centre, so the centre goes 5 beyond `distance`. A
        // wall at 40 along yaw 90 is centred at x = 45, with its near face at x = 40.
        w->transform().setPosition(glm::vec3(std::sin(a), 0, std::cos(a)) * (distance + 5));
        w->transform().setRotation(euler(0, yaw, 0));
        w->addComponent<BoxCollider>()->size = {400, 2, 10};
        return w;
    }
    // A beam at the origin, firing along +z, measuring what it strikes.
    Laser* beam(bool fixedLength = false, float hold = 1) {
        // `hold` is in seconds. With `fixedLength` the beam reaches 60 once its ray strikes
        // something, however far that is; otherwise it reaches as far as the ray did.
        GameObject* holder = make("Jefe");
        holder->setActive(false);  // built as a template is, woken whole
        Laser* l = scene::buildBeam(*holder, "Rayo", {{1, 0, 0, 1}, 2.5f, 60, hold, fixedLength});
        holder->setActive(true);
        frames(1);
        return l;
    }
    // The line's points lie in the beam's own space, so z is the distance along the beam whichever
    // way the boss faces. Point 0 is the near end and point 1 the far end.
    static float tail(const Laser& l) { return l.laser->positions[0].z; }
    static float head(const Laser& l) { return l.laser->positions[1].z; }
    // A ship-like thing at `at` that notes what touches it.
    TouchRecorder* probe(glm::vec3 at) {
        GameObject* p = make("Sonda");
        p->transform().setPosition(at);
        // Kinematic, so the probe stays at `at` and a touch can only come from the beam reaching
        // it.
        p->addComponent<Rigidbody>()->isKinematic = true;
        p->addComponent<SphereCollider>()->radius = 1;
        return p->addComponent<TouchRecorder>();
    }
    // The frames of one beam cycle from its call to its end, as (tail, head) after each.
    std::vector<std::pair<float, float>> cycleOf(Laser& l, int maxFrames = 400) {
        std::vector<std::pair<float, float>> out;
        l.CreateLaser();
        out.emplace_back(tail(l), head(l));
        for (int i = 0; i < maxFrames && l.firing(); ++i) {
            frames(1);
            out.emplace_back(tail(l), head(l));
        }
        return out;
    }
};

// `to` is included only when a whole number of steps lands on it: from 0 to 100 by 8 ends at 96,
// by 2 it ends at 100. Whole numbers this small are exact in a float, so the lists can be compared
// with plain equality.
std::vector<float> steps(float from, float to, float by) {
    std::vector<float> v;
    for (float x = from; x <= to; x += by) v.push_back(x);
    return v;
}

TEST_F(BossWeapons, ACycleGrowsTheHeadHoldsTheFullBeamAndDrawsTheTailIn) {
    struct Case {
        const char* name;
        bool early;  // the early cycle that nothing fires any more
        // `grow` and `shrink` are units per frame, `hold` is seconds.
        float grow, hold, shrink;
        bool particles;
    };
    const Case cases[] = {{"the beam's cycle", false, 8, 1, 6, true},
                          {"the early cycle", true, 3, 8, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old world is destroyed before the next is built; assigning the new one directly
        // would have both alive for a moment. Pointers from the previous case are dead from here
        // on.
        world.reset();
        world = std::make_unique<World>();
        wall(kWallDistance);
        Laser* l = beam();
        // Frame by frame, from the call to the end, as (tail, head) after each.
        std::vector<std::pair<float, float>> cycle;
        SequenceHandle run;
        // The early cycle is started as a bare sequence, so its end is read from the handle; the
        // other cycle reports its end through firing().
        if (c.early)
            run = l->startSequence(l->laserAttack());
        else
            l->CreateLaser();
        bool sparked = false, burstAtTheEnd = false;
        cycle.emplace_back(tail(*l), head(*l));
        // Twelve seconds is enough for the longer cycle: 34 frames of growth, 8 seconds of hold
        // and 51 frames of shrinking come to about 9.7 seconds.
        for (int i = 0; i < 50 * 12 && (c.early ? run.running() : l->firing()); ++i) {
            frames(1);
            sparked |= l->particleLaser->isPlaying();
            burstAtTheEnd |= l->MakeLine && l->ParticleRayoFinal->isPlaying();
            cycle.emplace_back(tail(*l), head(*l));
        }
        // Each frame a new head; the full beam held; then the tail runs in toward the head as it last grew.
        std::vector<float> growing, shrinking;
        // `firstHeld` starts past the end, so a beam that does not reach the wall leaves it there
        // and the assertion below stops the test before the phases are cut out of the list.
        size_t firstHeld = cycle.size(), lastHeld = 0;
        for (size_t i = 0; i < cycle.size(); ++i)
            if (cycle[i].second == kWallDistance) firstHeld = std::min(firstHeld, i), lastHeld = i;
        ASSERT_LT(firstHeld, cycle.size());
        // A head that stands still for several readings counts once, as the reading before the
        // first frame may repeat the one after it.
        for (size_t i = 0; i < firstHeld; ++i)
            if (growing.empty() || growing.back() != cycle[i].second) growing.push_back(cycle[i].second);
        const float lastHead = growing.back();
        EXPECT_EQ(growing, steps(0, kWallDistance, c.grow));
        // The hold is counted in readings, with up to three frames of slack for the changes of
        // phase.
        EXPECT_NEAR((lastHeld - firstHeld + 1) / 50.0, c.hold, 0.06);
        // The last reading is left out because the line has already collapsed to zero there; it is
        // checked on its own below. Here the head must stay at 96 or 99, not at the wall's 100,
        // while the tail advances.
        for (size_t i = lastHeld + 1; i + 1 < cycle.size(); ++i) {
            shrinking.push_back(cycle[i].first);
            EXPECT_EQ(cycle[i].second, lastHead);
        }
        EXPECT_EQ(shrinking, steps(0, kWallDistance, c.shrink));
        EXPECT_EQ(cycle.back(), std::make_pair(0.0f, 0.0f));
        EXPECT_EQ(sparked, c.particles);
        // The far end's burst sits where the ray struck and plays while the full beam is held.
        EXPECT_EQ(burstAtTheEnd, c.particles);
        EXPECT_FALSE(l->ParticleRayoFinal->isPlaying());
        if (c.particles) {
            EXPECT_EQ(l->ParticleEnd->transform().localPosition(), glm::vec3(0, 0, kWallDistance));
            EXPECT_FLOAT_EQ(l->particleLaser->startLifetime, l->LifeTimeRayo);
        }
        // The particles' lifetime grows with the measured length, so the sparks cover a longer
        // beam too.
        EXPECT_FLOAT_EQ(l->LifeTimeRayo, kWallDistance * Laser::kLifetimePerUnit);
        EXPECT_FALSE(l->reach->enabled());
    }
}

TEST_F(BossWeapons, TheMeasuredLengthFollowsTheSettingAndAMissKeepsTheLast) {
    struct Case {
        const char* name;
        bool fixedLength, wall;
        float length, lifetime;
    };
    // The beam is new in each case, so what a miss keeps is its starting state: length 0 and
    // lifetime 0.5. A fixed length leaves the lifetime at 0.5 even when the ray strikes.
    const Case cases[] = {
        {"fixed length, the ray strikes", true, true, 60, 0.5f},
        {"measured, the ray strikes", false, true, kWallDistance, kWallDistance * Laser::kLifetimePerUnit},
        {"fixed length, the ray misses", true, false, 0, 0.5f},
        {"measured, the ray misses", false, false, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        world = std::make_unique<World>();
        if (c.wall) wall(kWallDistance);
        Laser* l = beam(c.fixedLength);
        // Measures without firing, so the length and lifetime are read with no cycle running.
        l->checkLaser();
        EXPECT_FLOAT_EQ(l->length(), c.length);
        EXPECT_FLOAT_EQ(l->LifeTimeRayo, c.lifetime);
        if (c.wall) continue;
        // Nothing struck: a single frame of growth at no length, a hold at no length, and the end.
        const auto cycle = cycleOf(*l);
        for (const auto& [t, h] : cycle) EXPECT_EQ(h, 0);
        EXPECT_FALSE(l->firing());
        EXPECT_NEAR(cycle.size() / 50.0, 1.0, 0.1);
    }
}

TEST_F(BossWeapons, ASecondCallWaitsForTheRunningCycleToEnd) {
    wall(kWallDistance);
    Laser* l = beam();
    l->CreateLaser();
    frames(5);
    // Five frames at 8 units each.
    EXPECT_FLOAT_EQ(head(*l), 40);
    l->CreateLaser();
    EXPECT_EQ(l->waiting(), 1);
    frames(1);
    EXPECT_FLOAT_EQ(head(*l), 48);  // the running cycle goes on where it was
    int frame = 0, restartedAt = -1;
    // The waiting count falls to 0 when the queued call is taken up, which marks the frame where
    // the second cycle starts.
    for (; frame < 400 && restartedAt < 0; ++frame) {
        frames(1);
        if (l->waiting() == 0) restartedAt = frame;
    }
    ASSERT_GE(restartedAt, 0);
    EXPECT_TRUE(l->firing());
    EXPECT_EQ(tail(*l), 0);  // the second grows from nothing once the first has ended
    // One growth step is 8, so a head under 10 means the restart was caught within its first step.
    EXPECT_LT(head(*l), 10);
    for (frame = 0; frame < 400 && l->firing(); ++frame) frames(1);
    EXPECT_FALSE(l->firing());
    EXPECT_EQ(head(*l), 0);
}

// The probes have radius 1. The one at 65 stands past the fixed length of 60 but well before the
// wall at 100, so it would be touched if the kill zone followed the ray instead of the drawn line.
TEST_F(BossWeapons, TheBeamKillsAlongWhatIsDrawnAndNothingPastItsHead) {
    wall(kWallDistance);
    Laser* l = beam(true, 2);  // 60 long
    TouchRecorder* inside = probe({0, 2, 30});
    TouchRecorder* pastTheHead = probe({0, 2, 65});
    TouchRecorder* beside = probe({4, 2, 30});
    l->CreateLaser();
    frames(3);  // the head at 24: short of the first probe
    EXPECT_TRUE(inside->touched.empty());
    EXPECT_EQ(l->reach->gameObject()->tag(), "Boss");
    // Thirteen frames in all, while the head needs only eight to reach 60, so the beam is now at
    // full length and over the probe at 30.
    frames(10);
    EXPECT_EQ(inside->touched, std::vector<std::string>{"Boss"});
    // Four more seconds cover the rest of the 2 second hold and the shrinking. The count must
    // still be one: a beam that stays on the probe, then draws in past it, is a single touch.
    frames(200);
    EXPECT_EQ(inside->touched.size(), 1u);
    EXPECT_TRUE(pastTheHead->touched.empty());
    EXPECT_TRUE(beside->touched.empty());
    EXPECT_FALSE(l->firing());
    EXPECT_FALSE(l->reach->enabled());
}

TEST_F(BossWeapons, TheHeldBeamFollowsWhatItStrikesAsTheBossTurnsAndTurnsBackAtTheEnd) {
    wall(kWallDistance);
    wall(40, 90);
    Laser* l = beam(false, 1);
    l->CreateLaser();
    // MakeLine turns true when the full beam is held, and only then is the beam measured again as
    // it turns.
    for (int i = 0; i < 60 && !l->MakeLine; ++i) frames(1);
    ASSERT_TRUE(l->MakeLine);
    frames(2);
    EXPECT_FLOAT_EQ(head(*l), kWallDistance);
    // Turned to face +x within the one second hold, where the second wall stands at 40.
    l->transform().setLocalEulerAngles({0, 90, 0});
    frames(2);
    EXPECT_NEAR(head(*l), 40, 1e-3);
    for (int i = 0; i < 400 && l->firing(); ++i) frames(1);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 rather than the components one by one.
    EXPECT_NEAR(glm::abs(glm::dot(l->transform().localRotation(), euler(0, 0, 0))), 1, 1e-5);
}

TEST_F(BossWeapons, ASwitchedOffBeamStopsWhereItIsAndComesBackIdle) {
    wall(kWallDistance);
    Laser* l = beam(false, 1);
    l->CreateLaser();
    // The second call is left queued, so switching off has both a running cycle and a waiting one
    // to clear.
    l->CreateLaser();
    // Growth takes about 13 frames, so after 20 the beam is in its hold with the kill zone on.
    frames(20);
    ASSERT_TRUE(l->reach->enabled());
    l->gameObject()->parent()->setActive(false);
    l->gameObject()->parent()->setActive(true);
    // A frame is played after waking so that a cycle surviving the switch would show itself.
    frames(1);
    EXPECT_FALSE(l->firing());
    EXPECT_EQ(l->waiting(), 0);
    EXPECT_EQ(head(*l), 0);
    EXPECT_FALSE(l->reach->enabled());
}

class BossBullets : public BossWeapons {
  protected:
    poolCreator* pool = nullptr;
    GameObject* holder = nullptr;
    void SetUp() override {
        holder = make("Jefe");
        // Two copies wait in the pool, fewer than the five muzzles of the volley test, so that
        // test also makes the pool grow.
        pool = scene::addBulletPool(*holder, "Balas", 2);
        frames(1);
    }
    // The bullet is placed before it is switched on, so it wakes at `at` and not where its last
    // flight ended. Its velocity is then zeroed: it stands still, and only time or a touch can end
    // it.
    GameObject* fire(const glm::vec3& at) {
        GameObject* b = pool->getObject();
        b->transform().setPosition(at);
        b->setActive(true);
        b->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
        return b;
    }
    GameObject* toucher(const char* tag, const glm::vec3& at) {
        GameObject* t = make(tag);
        t->setTag(tag);
        t->transform().setPosition(at);
        t->addComponent<Rigidbody>()->isKinematic = true;
        t->addComponent<SphereCollider>()->radius = 1;
        return t;
    }
    // Frames until `b` goes out of play, at most `limit` seconds' worth.
    int framesToEnd(GameObject* b, float limit = 8) {
        int n = 0;
        while (b->activeSelf() && n < limit * 50) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(BossBullets, ABulletEndsAfterSevenSecondsOrJustAfterItReachesTheShipOrAShield) {
    struct Case {
        const char* tag;  // of what it touches; none for open space
        float endsAfter;
    };
    // 0.06 is three frames, and the tolerance used below, 0.021, is just over one frame. A tag
    // that does not stop the bullet must leave it the full 7 seconds.
    const Case cases[] = {{nullptr, 7}, {"Player", 0.06f}, {"Shield", 0.06f}, {"Nave", 7}, {"Wall", 7}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag ? c.tag : "nothing");
        // The things touched in earlier cases stay in the world, so each case moves 50 along x to
        // keep clear of them.
        x += 50;
        if (c.tag) toucher(c.tag, {x, 2, 0});
        GameObject* b = fire({x, 2, 0});
        EXPECT_NEAR(framesToEnd(b) / 50.0, c.endsAfter, 0.021);
    }
}

TEST_F(BossBullets, ABulletHandedOutAgainLivesItsWholeSevenSeconds) {
    toucher("Player", {0, 2, 0});
    GameObject* first = fire({0, 2, 0});
    framesToEnd(first);
    GameObject* again = fire({100, 2, 0});
    // The pool must return the very same object, or the test would say nothing about a second
    // life.
    ASSERT_EQ(again, first);
    frames(50 * 6);
    EXPECT_TRUE(again->activeSelf());  // past where its first flight would have ended
    // The 300 frames already played are added back. A timer left over from the first flight would
    // end this one about three frames early, 0.06 seconds, which is outside the tolerance.
    EXPECT_NEAR((framesToEnd(again) + 300) / 50.0, 7, 0.021);
}

TEST_F(BossBullets, AVolleyFiresOneBulletAlongEachMuzzleTurnedWhereItFlies) {
    const float yaws[] = {0, 90, -135, 30, 180};
    std::vector<Ref<GameObject>> muzzles;
    for (float yaw : yaws) {
        GameObject* m = make("Canon", holder);
        // The yaw also spreads the muzzles along x (0, 9, -13.5, 3 and 18), so a bullet matched to
        // the wrong muzzle fails on position as well as direction.
        m->transform().setLocalPosition({yaw / 10, 2, 5});
        m->transform().setLocalEulerAngles({0, yaw, 0});
        muzzles.emplace_back(m);
    }
    const TextureRef texture = scene::bossBulletTexture({0, 1, 0, 1});
    const int active = pool->CuantasNaves();
    ASSERT_EQ(bosses::fireVolley({muzzles, pool, texture, 60}), 5);
    EXPECT_EQ(pool->CuantasNaves(), active + 5);
    std::vector<GameObject*> fired;
    for (const auto& r : pool->ObjectList)
        if (r->activeSelf()) fired.push_back(r.get());
    ASSERT_EQ(fired.size(), 5u);  // handed out in muzzle order: the two waiting copies, then new ones
    for (size_t i = 0; i < fired.size(); ++i) {
        SCOPED_TRACE(yaws[i]);
        const glm::vec3 v = fired[i]->getComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(glm::length(v - muzzles[i]->transform().forward() * 60.0f), 0, 1e-3);
        EXPECT_NEAR(glm::length(fired[i]->transform().position() - muzzles[i]->transform().position()), 0,
                    1e-4);
        // Yaw is measured from +z toward +x, hence x before z in atan2: the muzzle at 90 gives a
        // velocity of (60, 0, 0) and a yaw of 90.
        const float yaw = glm::degrees(std::atan2(v.x, v.z));
        EXPECT_NEAR(glm::abs(glm::dot(fired[i]->transform().rotation(), euler(0, yaw, 0))), 1, 1e-5);
        EXPECT_EQ(fired[i]->getComponent<MeshRenderer>()->material().mainTexture(), texture);
        EXPECT_EQ(fired[i]->tag(), "Boss");
    }
    frames(1);
    // Muzzle 1 faces +x, so its bullet's flight shows as a growing x.
    EXPECT_GT(fired[1]->transform().position().x, muzzles[1]->transform().position().x);  // they fly
}

TEST_F(BossBullets, ThePlayersShotsFlyThroughBulletsAndBeamsButBurstOnTheBoss) {
    GameObject* bullet = fire({0, 2, 20});
    GameObject* body = make("Cuerpo");
    // Boss bullets carry this same tag, so the tag alone cannot decide what bursts a shot.
    body->setTag("Boss");
    // Set 30 to the side, out of the first shot's path; the muzzle is moved in line with it for
    // the second.
    body->transform().setPosition({30, 2, 20});
    body->addComponent<SphereCollider>()->isTrigger = true;
    poolCreator* shots = make("Disparos")->addComponent<poolCreator>();
    shots->objecto = scene::shotTemplate(0);
    shots->AmountObjects = 1;
    frames(1);
    GameObject* muzzle = make("Boca");
    muzzle->transform().setPosition({0, 2, 0});
    BalaManager* shot = BalaManager::fireFrom(*shots, muzzle->transform(), false);
    ASSERT_NE(shot, nullptr);
    frames(20);  // through the bullet at 20
    EXPECT_TRUE(bullet->activeSelf());
    EXPECT_TRUE(shot->child->activeSelf());
    EXPECT_GT(shot->transform().position().z, 25);
    muzzle->transform().setPosition({30, 2, 0});
    shot = BalaManager::fireFrom(*shots, muzzle->transform(), false);
    frames(20);
    EXPECT_FALSE(shot->child->activeSelf());  // burst on the body
}

TEST_F(BossWeapons, TheMegaRayFiresOnceInTwelveSeconds) {
    GameObject* gun = make("MegaRayo");
    auto* anim = gun->addComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Quieto", nullptr);
    controller->addState("Disparo", nullptr);
    controller->addTrigger("Disparar");
    controller->addTransition("Quieto", "Disparo").whenTrigger("Disparar");
    anim->setController(controller);
    auto* ray = gun->addComponent<MegaRayo>();
    frames(1);
    ray->Disparo();
    EXPECT_TRUE(ray->shooting);
    // One frame lets the animator take the transition and use up the trigger.
    frames(1);
    EXPECT_TRUE(anim->isInState("Disparo"));
    frames(50 * 5);
    ray->Disparo();  // within the lock: nothing
    // No transition leaves Disparo, so the state cannot reveal a second shot; a trigger set again
    // would.
    EXPECT_FALSE(anim->isTriggerSet("Disparar"));
    // This brings the total to 603 frames, 12.06 seconds from the first shot but only about 7 from
    // the second, so a lock restarted by the second call would still hold.
    frames(50 * 7 + 2);
    EXPECT_FALSE(ray->shooting);  // twelve seconds from the first, not from the second
    ray->Disparo();
    EXPECT_TRUE(ray->shooting);
    // Read before another frame runs, while the trigger has not yet been consumed.
    EXPECT_TRUE(anim->isTriggerSet("Disparar"));
}

TEST_F(BossWeapons, TheRayLoggerWritesTheTagOfWhatItsParticlesTouch) {
    auto* logger = make("Rayo")->addComponent<PlayerMuertePorRayo>();
    GameObject* ship = make("Nave");
    ship->setTag("Player");
    // Capturing begins only now, so the single line expected below comes from the collision call
    // and not from building the objects.
    LogCapture log;
    logger->onParticleCollision(*ship);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Player");
}

}  // namespace
}  // namespace gs::test
