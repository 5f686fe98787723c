#include "run/BossWatch.h"

#include <algorithm>

#include "bosses/CMDAnimationController.h"
#include "bosses/ComandanteManager.h"
#include "game/GameController.h"
#include "platform/app/Report.h"
#include "platform/core/World.h"
#include "run/ReportField.h"

namespace run {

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
    }
    const double now = gs::World::current()->time().unscaledTime / 1e6;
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
    defences_ = std::max(defences_, defences);
    if (killed && killedAt_ < 0) killedAt_ = now;
}

void BossWatch::report(gs::Report& r, bool bossLevel) const {
    setOrNull(r, "boss_started_at", bossLevel && startedAt_ >= 0, startedAt_);
    setOrNull(r, "boss_killed_at", bossLevel && killedAt_ >= 0, killedAt_);
    setOrNull(r, "boss_defences", bossLevel, static_cast<int64_t>(defences_));
}

}  // namespace run
