/*
 * Polls the level's boss once a frame and keeps the first start time, the first kill time and the
 * highest defence count seen for the report. A new boss copy refreshes the cached parts and
 * decides how it is watched: with staging parts, both times come from polling; without, the kill
 * time comes from a notification. The times and the count carry over from copy to copy.
 */
#include "run/BossWatch.h"

#include <algorithm>

#include "bosses/CMDAnimationController.h"
#include "bosses/ComandanteManager.h"
#include "game/GameController.h"
#include "platform/app/Report.h"
#include "platform/core/World.h"
#include "run/ReportField.h"

namespace run {

namespace {
double runSeconds() {
    // Microseconds to seconds: 2500000 gives 2.5.
    return gs::World::current()->time().unscaledTime / 1e6;
}
}  // namespace

void BossWatch::frame(GameController* gc) {
    gs::GameObject* boss = gc ? gc->jef.get() : nullptr;
    if (!boss) return;
    // The boss's parts are read once per boss copy, not searched for every frame.
    if (boss != watched_.get()) {
        watched_ = boss;
        staging_.clear();
        lives_.clear();
        for (auto* staging : boss->getComponentsInChildren<CMDAnimationController>(true))
            staging_.emplace_back(staging);
        for (auto* life : boss->getComponentsInChildren<ComandanteManager>(true)) lives_.emplace_back(life);
        squad_ = staging_.empty();
        squadEnd_.reset();
        if (squad_)
            squadEnd_ = gs::notifications().addObserver(
                [this] {
                    if (killedAt_ < 0) killedAt_ = runSeconds();
                },
                "MuerteBoss");
    }
    const double now = runSeconds();
    if (squad_) return watchSquad(*boss, now);
    if (startedAt_ < 0)
        for (const auto& staging : staging_)
            if (staging && staging->entered()) startedAt_ = now;
    int defences = 0;
    bool killed = false;
    for (const auto& life : lives_) {
        if (!life) continue;
        defences += life->defencesSent;
        killed = killed || life->murio;
    }
    // The sum skips parts already gone, so it can fall: parts with 3 and 2 give 5, then 3 once the
    // second goes, and the maximum keeps 5.
    defences_ = std::max(defences_, defences);
    if (killed && killedAt_ < 0) killedAt_ = now;
}

void BossWatch::watchSquad(gs::GameObject& boss, double now) {
    // Units come and go for the whole fight, so the tree is read anew until the first one shows.
    if (startedAt_ >= 0 || !boss.activeInHierarchy()) return;
    for (const auto* life : boss.getComponentsInChildren<ComandanteManager>())
        if (life->gameObject()->activeInHierarchy()) {
            startedAt_ = now;
            return;
        }
}

void BossWatch::report(gs::Report& r, bool bossLevel) const {
    setOrNull(r, "boss_started_at", bossLevel && startedAt_ >= 0, startedAt_);
    setOrNull(r, "boss_killed_at", bossLevel && killedAt_ >= 0, killedAt_);
    // On a boss level the count is written even when it is 0, as for a squad, which returns before
    // counting.
    setOrNull(r, "boss_defences", bossLevel, static_cast<int64_t>(defences_));
}

}  // namespace run
