// The report's boss fields for a squad boss, whose units come and go through the fight and whose end is
// the manager's post, on a squad built by hand.

#include <gtest/gtest.h>

#include "bosses/ComandanteManager.h"
#include "platform/app/Report.h"
#include "run/BossWatch.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

class SquadWatch : public GameSceneTest {
  protected:
    void SetUp() override { loadGame(); }
    // A unit of the squad: a body with its own life under the manager, not yet in play.
    GameObject* unit(GameObject& manager) {
        GameObject* body = world->createObject("Unidad", &manager);
        body->addComponent<ComandanteManager>()->ContadorDisparos = 1;
        body->setActive(false);
        return body;
    }
    // Frames as the run has them: the watch reads the boss once each.
    void watchFor(float s) {
        for (int f = 0; f < static_cast<int>(s * 50 + 0.5f); ++f) {
            frames(1);
            watch.frame(gc());
        }
    }
    double runSeconds() const { return world->time().unscaledTime / 1e6; }
    double field(const Report& r, const char* key) const {
        const Report::Value* v = r.get(key);
        if (!v || !*v) return -1;
        if (const auto* i = std::get_if<int64_t>(&**v)) return static_cast<double>(*i);
        return std::get<double>(**v);
    }
    run::BossWatch watch;
};

TEST_F(SquadWatch, TheFightRunsFromTheFirstUnitShownToTheEndPostedOnce) {
    GameObject* manager = world->createObject("Escuadra");
    unit(*manager);
    gc()->jef = manager;
    watchFor(1);
    // The unit that shows first is one made after the watch first read the squad.
    GameObject* late = unit(*manager);
    watchFor(1);
    late->setActive(true);
    const double shown = runSeconds();
    watchFor(1);
    // Defences are no part of a squad fight, whatever its units' lives count.
    late->getComponent<ComandanteManager>()->defencesSent = 3;
    late->setActive(false);
    watchFor(1);
    const double ended = runSeconds();
    notifications().post(nullptr, "MuerteBoss");
    watchFor(1);
    notifications().post(nullptr, "MuerteBoss");  // a late post changes nothing
    manager->setActive(false);
    watchFor(1);

    Report r;
    watch.report(r, true);
    EXPECT_NEAR(field(r, "boss_started_at"), shown, 0.03);
    EXPECT_NEAR(field(r, "boss_killed_at"), ended, 0.03);
    EXPECT_EQ(field(r, "boss_defences"), 0);
}

TEST_F(SquadWatch, ASquadNeverShownNorEndedReadsNull) {
    GameObject* manager = world->createObject("Escuadra");
    unit(*manager);
    gc()->jef = manager;
    watchFor(2);
    Report r;
    watch.report(r, true);
    EXPECT_EQ(field(r, "boss_started_at"), -1);
    EXPECT_EQ(field(r, "boss_killed_at"), -1);
    EXPECT_EQ(field(r, "boss_defences"), 0);
}

}  // namespace
}  // namespace gs::test
