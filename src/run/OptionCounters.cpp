#include "run/OptionCounters.h"

#include "enemies/SpawnBombas.h"
#include "game/GameController.h"
#include "game/VelocityControl.h"
#include "platform/app/Report.h"
#include "platform/core/World.h"
#include "run/ReportField.h"

namespace run {

void OptionCounters::frame(GameController* gc) {
    if (!gc) return;
    // The options' objects are the scene's own, for the whole run: their parts are read once.
    if (!cycle_ && gc->speedController) cycle_ = gc->speedController->getComponent<VelocityControl>();
    if (!bombField_ && gc->spawnBombas) bombField_ = gc->spawnBombas->getComponent<SpawnBombas>();
    const double dt = gs::Time::deltaTime();
    if (VelocityControl* cycle = cycle_.get(); cycle && cycle->isActiveAndEnabled() && cycle->slowed())
        slowedSeconds_ += dt;
    if (gs::GameObject* vortex = gc->agujero.get(); vortex && vortex->activeInHierarchy())
        whirlpoolSeconds_ += dt;
    // A batch is laid all at once: the field's bombs in play rise by it in one frame.
    SpawnBombas* field = bombField_.get();
    const int bombs = field && field->isActiveAndEnabled() ? field->cuantasBombas(2) : 0;
    if (bombs > bombsInField_) ++bombBatches_;
    bombsInField_ = bombs;
}

void OptionCounters::report(gs::Report& r, bool levelStarted) const {
    setOrNull(r, "slowed_seconds", levelStarted, slowedSeconds_);
    setOrNull(r, "bomb_batches", levelStarted, bombBatches_);
    setOrNull(r, "whirlpool_seconds", levelStarted, whirlpoolSeconds_);
}

}  // namespace run
