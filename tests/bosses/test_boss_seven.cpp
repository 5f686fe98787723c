// Boss 7 on the real scene at level 70: its arrival, the roaming past the arena's edges, the halts for its
// two beam patterns, the tips that take shots for the body, its kill and the one end of its fight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/BossArrival.h"
#include "bosses/BossLevelFixture.h"
#include "bosses/Comandante7.h"
#include "bosses/Laser.h"
#include "platform/anim/TweenSystem.h"
#include "platform/app/Report.h"
#include "platform/core/Event.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/MovToOrigin.h"
#include "run/BossWatch.h"
#include "services/AudioManager.h"
#include "ui/UIManager.h"

namespace gs::test {
namespace {

// Fixture for boss 7 at level 70. The tests run on frames, fifty to the second, so a time in
// seconds is a frame count over 50, and a tolerance of 0.03 s is one and a half frames. toTheFight
// brings the body into play and flyThrough drives the hits. freshGame puts a new game in place
// wherever a test plays several cases.
class BossSeven : public BossLevelTest {
  protected:
    BossSeven() : BossLevelTest(70) {}
    Comandante7* roamer() const { return body()->getComponent<Comandante7>(); }
    Comandante7_Manager* manager() const { return root()->getComponent<Comandante7_Manager>(); }
    // Tips are told from the body's other children by their component, and come in child order,
    // which the tests rely on when they index them.
    std::vector<GameObject*> tips() const {
        std::vector<GameObject*> out;
        for (GameObject* child : body()->children())
            if (child->getComponent<Comandante7_puntas>()) out.push_back(child);
        return out;
    }
    // The middle of a tip's hit zone.
    static glm::vec3 zoneOf(const GameObject& tip) {
        // The collider's centre is in the tip's own space, so it goes through the tip's transform
        // and follows the body as it turns. The collider is used unchecked: a zone without one
        // can't be passed here.
        const auto* zone = tip.getComponent<SphereCollider>();
        return tip.transform().transformPoint(zone->center);
    }
    // Takes the index in Lasers. The tests tell the patterns apart by it: 0, 1 and the last belong
    // to the roll, 2 and 3 to the broadside.
    Laser* beam(size_t k) const { return roamer()->Lasers[k]->getComponent<Laser>(); }
    // Up to the frame after the body showed, with the shield up and the ship's own fire held.
    void toTheFight() {
        startBossLevel();
        shield();
        auto* arrival = root()->getComponent<BossArrival>();
        for (int f = 0; f < 50 * 2 && !arrival->shown(); ++f) frames(1);
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(arrival->shown());
        // The body wakes when it is shown; this frame lets it draw its first target before a test
        // reads or replaces it.
        frames(1);
    }
    // One shot, moved from zone to zone of `path` one physics step each, where the boss stands at that
    // step, and kept in play (one flight) all the way.
    void flyThrough(TestShot& s, const std::vector<const GameObject*>& path) {
        // Placed before it is switched on, so that the shot never comes into play where its last
        // flight ended.
        s.shot->transform().setPosition(middleOf(*path.front()));
        s.shot->setActive(true);
        for (const GameObject* zone : path) {
            s.shot->transform().setPosition(middleOf(*zone));
            frames(1);
        }
        // Switching it off ends the flight; the next call with the same shot starts a new one,
        // which may hit again.
        s.shot->setActive(false);
    }
    // The body is known by its address and is hit at its own position; anything else is taken for
    // a tip.
    glm::vec3 middleOf(const GameObject& zone) const {
        return &zone == body() ? zone.transform().position() : zoneOf(zone);
    }
    // Counts over the whole log since the scene began, so a caller that wants one stretch must
    // subtract an earlier count.
    int played(const std::string& what) const {
        const auto& log = world->find("AudioManager")->getComponent<AudioManager>()->played;
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

TEST_F(BossSeven, ItsBodyShowsASecondInOnThePlayPlaneWithItsFlareAndRoamsAtOnce) {
    startBossLevel();
    EXPECT_FALSE(body()->activeSelf());
    EXPECT_EQ(roamer()->navmesh.get(), nullptr);  // nothing of the body has woken
    int frame = 0;
    auto* arrival = root()->getComponent<BossArrival>();
    for (; frame < 50 * 2 && !arrival->shown(); ++frame) frames(1);
    EXPECT_NEAR(frame / 50.0, arrival->showAfter, 0.03);
    EXPECT_TRUE(body()->activeInHierarchy());
    EXPECT_TRUE(part("Aparicion")->activeInHierarchy());
    EXPECT_EQ(body()->transform().localPosition(), glm::vec3(0));
    EXPECT_FLOAT_EQ(body()->transform().position().y, 2);
    frames(1);
    const glm::vec3 target = roamer()->Rand;
    // The draw includes its lower bound and leaves out the upper one, hence GE against LT.
    EXPECT_GE(target.x, -Comandante7::kRoamX);
    EXPECT_LT(target.x, Comandante7::kRoamX);
    EXPECT_GE(target.z, -Comandante7::kRoamZ);
    EXPECT_LT(target.z, Comandante7::kRoamZ);
    // Rand keeps the raw draw, which may lie past the arena; the agent is sent to that point
    // projected onto the surface.
    EXPECT_EQ(agent()->destination(), NavSurface::project(target));
    const glm::vec3 from = where();
    seconds(1);
    EXPECT_GT(flatDistance(where(), from), 5);
}

TEST_F(BossSeven, ATargetPastTheArenasEdgeIsMetAtTheEdgeAndTheNextIsDrawn) {
    struct Case {
        glm::vec3 beyond;  // the drawn target
        glm::vec3 near;    // where the boss is put first, inside
    };
    // One target past the arena in each quadrant, with a start on the same side so that the trip
    // is short.
    const Case cases[] = {
        {{199, 2, 99}, {150, 0, 60}},
        {{-200, 2, -100}, {-150, 0, -60}},
        {{199, 2, -100}, {150, 0, -60}},
        {{-200, 2, 99}, {-150, 0, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beyond.x << ", " << c.beyond.z);
        toTheFight();  // the first halt is 3 s away
        agent()->warp(c.near);
        // The boss's own target and the agent's destination are set together so that they agree.
        // From here on, a change of Rand is the sign that the boss arrived and drew again.
        roamer()->Rand = c.beyond;
        agent()->setDestination(c.beyond);
        const glm::vec3 edge = NavSurface::project(c.beyond);
        glm::vec3 last = where();
        int f = 0;
        // The position is taken before each frame: once the target has changed, the boss may
        // already be on its way to the next. The two-second limit ends the search before the first
        // halt.
        for (; f < 50 * 2 && roamer()->Rand == c.beyond; ++f) {
            last = where();
            frames(1);
        }
        ASSERT_NE(roamer()->Rand, c.beyond) << "it never arrived";
        // Measured to the projected edge, since the raw target can't be reached.
        EXPECT_LT(flatDistance(last, edge), Comandante7::kArrived);
        EXPECT_EQ(agent()->destination(), NavSurface::project(roamer()->Rand));
        EXPECT_TRUE(roamer()->move);
        freshGame();
    }
}

// Records each halt from the changes of move, notes which beams fired in it, then checks lengths,
// trails, aim and the roams between. It runs until two halts of each pattern have ended, in
// whatever order they come, or 150 s have passed.
TEST_F(BossSeven, ItHaltsForEachBeamPatternThenRoamsThreeToFiveSeconds) {
    toTheFight();
    struct Halt {
        // A halt whose end is still -1 is open.
        int from = 0, to = -1;
        bool rolled = false, broadside = false;
        bool trailsHidden = false, trailsBackBeforeEnd = false;
        float facing = 0;  // how straight it looked at the ship as the fore beams fired
    };
    std::vector<Halt> halts;
    // Last frame's state of each beam, so that only the frame in which a beam starts counts as a
    // firing.
    std::vector<bool> firing(roamer()->Lasers.size(), false);
    bool moving = roamer()->move;
    const int sevens0 = played("PlayBalaOnShootComandante 7"),
              eights0 = played("PlayBalaOnShootComandante 8");
    int rolls = 0, broadsides = 0;
    // The last halt is looked at only once both counts have reached two, so the list can't be
    // empty there.
    for (int f = 1; f <= 50 * 150 && (rolls < 2 || broadsides < 2 || halts.back().to < 0); ++f) {
        frames(1);
        if (moving && !roamer()->move) halts.push_back({f});
        if (!moving && roamer()->move) halts.back().to = f;
        moving = roamer()->move;
        for (size_t k = 0; k < firing.size(); ++k) {
            const bool now = beam(k)->firing();
            if (now && !firing[k]) {
                ASSERT_FALSE(halts.empty());
                Halt& h = halts.back();
                EXPECT_LT(h.to, 0) << "beam " << k << " fired while roaming";
                if (k == 0 || k == firing.size() - 1 || k == 1) h.rolled = true;
                if (k == 2 || k == 3) h.broadside = true;
                if (k == 0) {
                    const glm::vec3 ship = gc()->Player->transform().position();
                    const glm::vec3 ahead = root()->transform().forward();
                    const glm::vec2 to = glm::normalize(glm::vec2(ship.x - where().x, ship.z - where().z));
                    // Both directions are flattened and of length one, so the dot product is 1
                    // when the boss looks straight at the ship; the 0.99 asked below allows about
                    // 8 degrees.
                    h.facing = glm::dot(to, glm::normalize(glm::vec2(ahead.x, ahead.z)));
                }
            }
            firing[k] = now;
        }
        if (!halts.empty() && halts.back().to < 0) {
            Halt& h = halts.back();
            const bool shown = part("Cuerpo/Estela0")->activeSelf() && part("Cuerpo/Estela1")->activeSelf();
            if (!shown) h.trailsHidden = true;
            // Set only after the trails were seen hidden in this same halt, so trails that never
            // went away don't count as back.
            if (h.trailsHidden && shown) h.trailsBackBeforeEnd = true;
            if (f == h.from + 35) {
                EXPECT_FALSE(shown) << "the trails are hidden 0.6 s into a halt";
            }
        }
        if (!halts.empty() && halts.back().to == f) {
            const Halt& h = halts.back();
            // Counted when the halt ends and once per halt, however many of its beams fired.
            rolls += h.rolled;
            broadsides += h.broadside;
        }
    }
    ASSERT_GE(rolls, 2);
    ASSERT_GE(broadsides, 2);
    EXPECT_NEAR(halts.front().from / 50.0, Comandante7::kFirstAttackAfter, 0.03);
    for (size_t i = 0; i < halts.size(); ++i) {
        const Halt& h = halts[i];
        SCOPED_TRACE(testing::Message() << "halt " << i);
        if (h.to < 0) continue;
        // Exactly one pattern per halt: neither both nor none.
        EXPECT_NE(h.rolled, h.broadside);
        EXPECT_NEAR((h.to - h.from) / 50.0, h.rolled ? 6.6 : 4.1, 0.03);
        EXPECT_TRUE(h.trailsHidden);
        EXPECT_TRUE(h.trailsBackBeforeEnd);
        if (h.rolled) {
            EXPECT_GT(h.facing, 0.99f);
        }
        if (i + 1 < halts.size()) {
            // From the end of one halt to the start of the next. A halt that ends at frame 480
            // with the next starting at 680 gives 200 / 50 = 4 s, a whole number within three to
            // five.
            const double roam = (halts[i + 1].from - h.to) / 50.0;
            EXPECT_NEAR(roam, std::round(roam), 0.03);  // whole seconds
            EXPECT_GE(roam, 3 - 0.03);
            EXPECT_LE(roam, 5 + 0.03);
        }
    }
    // The charge before each pair of fore beams, the shot with the nose beam and with each broadside.
    EXPECT_EQ(played("PlayBalaOnShootComandante 7") - sevens0, rolls);
    // A roll adds one to both sounds, a broadside only to this one: 2 rolls and 3 broadsides give
    // 2 and 5.
    EXPECT_EQ(played("PlayBalaOnShootComandante 8") - eights0, rolls + broadsides);
}

// A tip hands its shot to the body past the life flag and the defence, which stop a shot at the
// body itself; only the kill stops both. The rows run in one fight, so the killed ones must come
// last.
TEST_F(BossSeven, TipsPassShotsToTheBodyPastItsChecksUntilTheKill) {
    enum class Zone { Tip, Body };
    enum class State { Fighting, NoLifeFlag, Defending, Killed };
    struct Case {
        const char* name;
        Zone zone;
        State state;
        bool taken;
    };
    const Case cases[] = {
        {"a tip in the fight", Zone::Tip, State::Fighting, true},
        {"the body in the fight", Zone::Body, State::Fighting, true},
        {"a tip with the body's life flag clear", Zone::Tip, State::NoLifeFlag, true},
        {"the body with its life flag clear", Zone::Body, State::NoLifeFlag, false},
        {"a tip while the body defends", Zone::Tip, State::Defending, true},
        {"the body while it defends", Zone::Body, State::Defending, false},
        {"a tip after the kill", Zone::Tip, State::Killed, false},
        {"the body after the kill", Zone::Body, State::Killed, false},
    };
    toTheFight();
    const std::vector<GameObject*> zones = tips();
    ASSERT_EQ(zones.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before may have left the flag clear or a defence up, so both go back to the
        // fighting state before a kill is tried.
        life()->setLife = true;
        life()->DEFENSA = false;
        if (c.state == State::Killed && !life()->murio) kill();
        // In the killed rows this leaves the life flag set and the defence down, so a refused shot
        // can only be due to the kill.
        life()->setLife = c.state != State::NoLifeFlag;
        life()->DEFENSA = c.state == State::Defending;
        for (GameObject* zone : c.zone == Zone::Tip ? zones : std::vector<GameObject*>{body()}) {
            const float before = life()->ActualLife;
            // A new shot for each zone, so that one zone's hit can't use up the next one's.
            TestShot two(*world, 2);
            flyThrough(two, {zone});
            EXPECT_FLOAT_EQ(life()->ActualLife, before - (c.taken ? 2.0f : 0.0f));
        }
    }
    EXPECT_TRUE(manager()->ending());
}

TEST_F(BossSeven, AShotCountsOnceInItsFlightWhateverZonesItCrosses) {
    toTheFight();
    const std::vector<GameObject*> zones = tips();
    const GameObject *middle = body(), *fore = zones[0], *flank = zones[1];
    struct Case {
        const char* name;
        std::vector<const GameObject*> path;
    };
    const Case cases[] = {
        {"a tip, then on into the body", {fore, middle}},
        {"two tips", {fore, flank}},
        {"a tip, the body, another tip", {fore, middle, flank}},
        {"the body, lingering in it", {middle, middle, middle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestShot one(*world, 1);
        const float before = life()->ActualLife;
        flyThrough(one, c.path);
        // Three zones in one flight still cost one point of life, not three.
        EXPECT_FLOAT_EQ(life()->ActualLife, before - 1);
        // Back in play, the same shot is a new flight and hits again.
        flyThrough(one, c.path);
        EXPECT_FLOAT_EQ(life()->ActualLife, before - 2);
    }
}

TEST_F(BossSeven, ItsKillStopsEverythingAndEndsTheFightOnceTheExplosionHasShown) {
    enum class When { Roaming, Rolling, Broadside };
    struct Case {
        const char* name;
        When when;
    };
    const Case cases[] = {
        {"roaming", When::Roaming}, {"mid-roll", When::Rolling}, {"mid-broadside", When::Broadside}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toTheFight();
        int ends = 0;
        const Subscription end = notifications().addObserver([&] { ++ends; }, "MuerteBoss");
        if (c.when != When::Roaming) {
            // Attack after attack until one of the wanted pattern has its beams out.
            const size_t wanted = c.when == When::Rolling ? 1 : 2;
            // Beam 1 fires only in the roll and beam 2 only in the broadside, so either one marks
            // its pattern.
            int f = 0;
            for (; f < 50 * 120 && !beam(wanted)->firing(); ++f) frames(1);
            ASSERT_TRUE(beam(wanted)->firing());
        }
        seconds(0.3f);
        // Taken before the kill, to compare with the side the fly-out is given.
        const glm::vec3 fell = body()->transform().position();
        const int points = Globals::Puntos;
        kill();
        EXPECT_EQ(Globals::Puntos, points + life()->Puntuacion);
        EXPECT_TRUE(roamer()->dead());
        EXPECT_TRUE(manager()->ending());
        EXPECT_FALSE(roamer()->move);
        EXPECT_EQ(roamer()->runningSequenceCount(), 0);
        EXPECT_FALSE(Tween::isTweening(*root()));
        EXPECT_FALSE(Tween::isTweening(*body()));
        // Each beam must be off in three ways: its object, its firing state and the collider that
        // does its harm.
        for (const Ref<GameObject>& b : roamer()->Lasers) {
            EXPECT_FALSE(b->activeSelf());
            EXPECT_FALSE(b->getComponent<Laser>()->firing());
            EXPECT_FALSE(b->getComponent<Laser>()->reach->enabled());
        }
        for (const Ref<GameObject>& trail : roamer()->ps)
            EXPECT_FALSE(trail->getComponent<ParticleSystem>()->isPlaying());
        EXPECT_TRUE(agent()->isStopped());
        EXPECT_TRUE(part("Explosion")->activeSelf());
        EXPECT_FALSE(gc()->win);  // not before the explosion has shown
        seconds(0.5f);            // braked to a stop
        const glm::vec3 p = where();
        int offAt = -1;  // frames from the kill
        // The half second above was 25 frames, so the count goes on at 26 and offAt is measured
        // from the kill itself.
        for (int f = 26; f <= 50 * 4 && offAt < 0; ++f) {
            frames(1);
            if (!root()->activeSelf())
                offAt = f;
            else
                EXPECT_LT(flatDistance(where(), p), 0.01f) << "it moved after its kill";
        }
        EXPECT_NEAR(offAt / 50.0, Comandante7_Manager::kExplosionShown, 0.03);
        // The end has been posted exactly once by the time the root goes off.
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(gc()->win);
        // The fly-out leaves on the side where it fell.
        EXPECT_FLOAT_EQ(gc()->Player->getComponent<MovToOrigin>()->cmdXPos, fell.x);
        EXPECT_EQ(findWithTag("Boss"), nullptr);
        freshGame();
    }
}

TEST_F(BossSeven, TheFightEndsOnceWhateverComesAfter) {
    toTheFight();
    int ends = 0;
    const Subscription end = notifications().addObserver([&] { ++ends; }, "MuerteBoss");
    kill();
    // A second word of the kill before the end: one end all the same, at its time.
    root()->sendMessage("DestoyComandante");
    seconds(Comandante7_Manager::kExplosionShown + 0.1f);
    ASSERT_FALSE(root()->activeSelf());
    EXPECT_EQ(ends, 1);
    // Called straight on the manager after its root is off; a full wait later there is still no
    // second end.
    manager()->DestoyComandante();
    seconds(Comandante7_Manager::kExplosionShown + 0.1f);
    EXPECT_EQ(ends, 1);
    // Late posts of the end, during the fly-out and over the won screen, change nothing.
    notifications().post(nullptr, "MuerteBoss");
    for (int f = 0; f < 50 * 20 && screens()->wins == 0; ++f) frames(1);
    notifications().post(nullptr, "MuerteBoss");
    seconds(5);
    // The end posted by the fight and the two late ones together bring up one won screen and no
    // lost one.
    EXPECT_EQ(screens()->wins, 1);
    EXPECT_EQ(screens()->losses, 0);
    EXPECT_EQ(screens()->outcome, "won");
}

TEST_F(BossSeven, ARootSwitchedOffEndsItsAttacksAndAnEndStillToCome) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "between the kill and the end" : "mid-halt");
        toTheFight();
        int ends = 0;
        const Subscription end = notifications().addObserver([&] { ++ends; }, "MuerteBoss");
        // At 1 s the boss still roams, and the kill is what stops it. At 4 s it is a second into a
        // halt that lasts at least 4.1 s, so move is false in both cases, as asserted below.
        seconds(killed ? 1 : 4);  // 4 s: into the first halt
        if (killed) kill();
        ASSERT_FALSE(roamer()->move);
        root()->setActive(false);
        EXPECT_EQ(roamer()->runningSequenceCount(), 0);
        EXPECT_FALSE(pending(*manager()));
        // Longer than the wait between kill and end, so an end that had survived the switch-off
        // would have been posted by now.
        seconds(Comandante7_Manager::kExplosionShown + 1);
        EXPECT_EQ(ends, 0);
        freshGame();
    }
}

TEST_F(BossSeven, TheReportReadsItsFightFromItsBodyShownToItsEndWithNoDefence) {
    run::BossWatch watch;
    const auto watchFor = [&](float s) {
        // The half rounds to the nearest frame: 0.02 s comes to 1.5 and is cut to one frame, even
        // if the product falls just short of 1. The watch must see every frame, so it is called
        // after each one.
        for (int f = 0; f < static_cast<int>(s * 50 + 0.5f); ++f) {
            frames(1);
            watch.frame(gc());
        }
    };
    const auto now = [&] { return world->time().unscaledTime / 1e6; };
    startBossLevel();
    shield();
    auto* arrival = root()->getComponent<BossArrival>();
    while (!arrival->shown()) watchFor(0.02f);
    const double shown = now();
    // Enough hits that the body's life asks for defences: boss 7 answers none.
    TestShot one(*world, 1);
    // Ten hits ask for one defence, so 25 ask for two. Each flight crosses one zone and takes one
    // frame, which the watch is then given.
    for (int i = 0; i < 25; ++i) {
        flyThrough(one, {body()});
        watch.frame(gc());
    }
    ASSERT_GE(life()->defencesSent, 2);
    kill();
    watch.frame(gc());
    while (root()->activeSelf()) watchFor(0.02f);
    const double ended = now();
    // Further frames after the end must not move the times already taken.
    watchFor(3);
    Report r;
    watch.report(r, true);
    // A missing or empty field reads as -1, so the zero defences expected below must really have
    // been reported. Whole and fractional values both come back as double.
    const auto field = [&](const char* key) {
        const Report::Value* v = r.get(key);
        if (!v || !*v) return -1.0;
        if (const auto* i = std::get_if<int64_t>(&**v)) return static_cast<double>(*i);
        return std::get<double>(**v);
    };
    EXPECT_NEAR(field("boss_started_at"), shown, 0.03);
    // The reported kill time is that of the root going off, after the explosion, not that of the
    // last hit.
    EXPECT_NEAR(field("boss_killed_at"), ended, 0.03);
    EXPECT_EQ(field("boss_defences"), 0);
}

TEST_F(BossSeven, APausedGameHoldsItRoamingAndKeepsItsTarget) {
    toTheFight();
    // One second in, it is still on its way and two seconds short of its first halt.
    seconds(1);
    const glm::vec3 target = roamer()->Rand;
    expectHeldByThePause();
    EXPECT_EQ(roamer()->Rand, target);
}

}  // namespace
}  // namespace gs::test
