/*
 * Decides when a level ends and whether it is won. The constructors show the level's options
 * through the GameController and set its lives or required points. A sequence started by the
 * GameController then polls lives, countdown, boss or GameOver, and finishes through win() or
 * lose(). The sequences use the object's own fields, so the GameController stops a running one
 * before it resets the object. Level, points and the destroy flag are shared through Globals.
 */
#include "game/Controls.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/LevelTable.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Notifications.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "ui/JuegoMenu.h"

Controls::Controls(gs::GameObject* g, bool agujero, bool bombas, float speedFactor, int Tlento, int TRapido) {
    x2Disponible = !agujero && !bombas;
    controller = g ? g->getComponent<GameController>() : nullptr;
    if (!controller) return;
    // The order changes here: the constructor takes the slow value before the fast one,
    // showLevelOptions the fast one first.
    controller->showLevelOptions(agujero, bombas, speedFactor, TRapido, Tlento);
}

void Controls::win() {
    if (controller) controller->Win();
    Globals::Destruir = true;
}

void Controls::lose() {
    if (controller) controller->Finalizar();
}

// pts goes into this class's own field, which hides the base's; code reading through a Controls
// pointer sees the base's, still 0.
ControlNormal::ControlNormal(gs::GameObject* g, bool agujero, bool bombas, float f, int tl, int tr, int pts)
    : Controls(g, agujero, bombas, f, tl, tr), puntosNecesarios(pts) {
    if (controller) controller->vidas = 1;
}

gs::Sequence ControlNormal::jugar() {
    while (controller && controller->vidas > 0) co_await gs::waitSeconds(0.5f);
    // Judged only once the life is spent: with 500 points needed, dying at 500 wins and dying at
    // 499 loses.
    if (Globals::Puntos >= puntosNecesarios) {
        win();
    } else {
        lose();
        if (controller) controller->GameOverMenu();
    }
}

void ControlNormal::Salir() {
    // The controller compares the owner first, so an object that is no longer its current control
    // cannot stop another level's sequence.
    if (controller) controller->stopControlSequence(*this);
}

TimeMode::TimeMode(gs::GameObject* g, bool agujero, bool bombas, float f, int tl, int tr, int pts)
    : Controls(g, agujero, bombas, f, tl, tr) {
    puntosNecesarios = pts;
}

gs::Sequence TimeMode::jugar(int segundos) {
    co_await gs::waitSeconds(0.5f);
    if (gs::GameObject* display = gs::find("Juego(Clone)")) menuJuego = display->getComponent<JuegoMenu>();
    if (!menuJuego) gs::logWarning("no in-play display: the countdown runs unseen");
    // An even draw marks the first bonus as spent before it is offered, so about half of the runs
    // can get only the second.
    bool firstSpent = gs::gameRandom().range(0, 11) % 2 == 0;
    bool secondSpent = false;
    uiTiempo = segundos;
    while (uiTiempo >= 1 && controller && !controller->GameOver) {
        controller->verificarPM();
        if (menuJuego) menuJuego->SetTime(uiTiempo);
        const bool bonusLevel = x2Disponible && Globals::Nivel > 5;
        // Integer division sets the marks: for 100 seconds 100 / 3 is 33, so the first bonus comes
        // at 65 and the second at 32.
        if (!firstSpent && uiTiempo < (segundos / 3) * 2 && bonusLevel) {
            controller->instanciaX2();
            firstSpent = true;
        } else if (!secondSpent && uiTiempo < segundos / 3 && bonusLevel) {
            controller->instanciaX2();
            secondSpent = true;
        }
        co_await gs::waitSeconds(1);
        uiTiempo -= 1;
    }
    if (!controller) co_return;
    if (controller->GameOver || controller->getPuntos() < puntosNecesarios) {
        lose();
        controller->GameOverMenu();
        // A countdown cut short by GameOver would otherwise leave its remainder for RestTime() to
        // report.
        uiTiempo = 0;
    } else {
        win();
    }
    // Needed for the lost branch, since only win() sets the flag itself.
    Globals::Destruir = true;
}

// The speed factor is ignored: the base gets the zeros that GameController uses when the speed
// mode is off.
BossMode::BossMode(gs::GameObject* g, bool agujero, bool bombas, float, gs::GameObject* b)
    : Controls(g, agujero, bombas, 0, 0, 0), boss(b) {
    // The observer captures this, so the subscription must not outlive the object; it is kept in a
    // member for that reason.
    if (controller) bossDeath_ = gs::notifications().addObserver([this] { MuerteBoss(); }, "MuerteBoss");
}

gs::Sequence BossMode::jugar() {
    co_await gs::waitSeconds(1);
    if (boss) boss->setActive(true);
    while (boss && boss->activeSelf() && controller && !controller->GameOver) co_await gs::waitSeconds(0.5f);
    // A boss that is gone or switched off counts as beaten, and so does a null one, which skips
    // the wait. GameController::levelProblem refuses boss levels that have no boss to place.
    if (controller && controller->GameOver)
        lose();
    else
        win();
}

// Ends the level as soon as the notice arrives, without waiting for the next poll; unlike win(),
// it leaves Globals::Destruir alone.
void BossMode::MuerteBoss() {
    gs::log("Gano");
    if (controller) controller->Win();
}

void BossMode::lose() {
    if (boss) boss->setActive(false);
    Controls::lose();
}

ControlInfinite::ControlInfinite(gs::GameObject* g, bool agujero, bool bombas, float f, int tl, int tr)
    : Controls(g, agujero, bombas, f, tl, tr) {
    if (controller) controller->vidas = 1;
    Globals::InfiniteMode = true;
    // Replaces kInfiniteLevel with a real level for the spawners to read; finish() puts it back.
    Globals::Nivel = playable(gs::gameRandom().range(5, 15));
}

int ControlInfinite::highestUnlocked() {
    // Searched from the back: {10, 14, 0, 0} gives 14, and an empty or all-zero list gives 1.
    for (auto it = Globals::NivelMaximo.rbegin(); it != Globals::NivelMaximo.rend(); ++it)
        if (*it != 0) return *it;
    return 1;
}

int ControlInfinite::playable(int level) {
    // The inner clamp keeps the upper bound at 1 or more, as std::clamp needs bounds that do not
    // cross. With 8 unlocked, level 12 becomes 8.
    return std::clamp(level, 1, std::clamp(highestUnlocked(), 1, LevelTable::kLevels));
}

std::pair<float, float> ControlInfinite::levelShare(float seconds) {
    struct Row {
        float upTo, low, high;  // each row holds the times above the previous row's and up to its own
    };
    static constexpr Row kRows[] = {
        {210, 0.05f, 0.15f}, {300, 0.15f, 0.2f}, {390, 0.2f, 0.25f}, {480, 0.25f, 0.3f},
        {570, 0.3f, 0.35f},  {660, 0.35f, 0.4f}, {750, 0.4f, 0.45f}, {840, 0.45f, 0.5f},
        {930, 0.5f, 0.6f},   {1020, 0.6f, 0.7f}, {1110, 0.7f, 0.8f}, {1200, 0.8f, 0.9f},
    };
    // The rows rise, so the first match is the right one: 300 seconds gives 0.15 to 0.2, 301 gives
    // 0.2 to 0.25.
    for (const Row& r : kRows)
        if (seconds <= r.upTo) return {r.low, r.high};
    return {0.8f, 1.0f};
}

gs::Sequence ControlInfinite::playInf() {
    tiempo2 = gs::Time::time();
    // The level changes by counting polls: the clock read at a poll is never a whole multiple of 90.
    int polls = 0;
    for (;;) {
        co_await gs::waitSeconds(kPoll);
        if (!controller) co_return;
        if (controller->GameOver) {
            gs::log(gs::cat("Perdi y mi record es de ", Globals::InfiniteRecord,
                            "\ny mi puntuacion actual es ", puntos));
            // Runs before lose(), so the mode is off and Nivel is restored when the controller
            // ends the level.
            finish();
            Controls::lose();
            co_return;
        }
        if (controller->vidas <= 0) {
            // Its one life is spent: the mode ends lost, with the lost screen.
            puntos = controller->getPuntos();
            lose();
            controller->GameOverMenu();
            co_return;
        }
        ++polls;
        time = static_cast<float>(polls) * kPoll;
        if (polls % kPollsPerLevel == 0) changeLevel();
    }
}

void ControlInfinite::changeLevel() {
    const int a = highestUnlocked();
    const auto [low, high] = levelShare(time);
    // The cast drops the fraction: with 10 unlocked at 90 seconds the draw spans 0.5 to 1.5, and a
    // 0 becomes level 1.
    const int drawn =
        static_cast<int>(gs::gameRandom().range(low * static_cast<float>(a), high * static_cast<float>(a)));
    Globals::Nivel = playable(drawn == 0 ? 1 : drawn);
    // Comes after Nivel is set, because the unitary spawner's ship limit depends on it.
    if (controller) controller->SetSpawnerInfinite();
}

void ControlInfinite::finish() {
    // Makes a second call do nothing, so levelEnded() after a finished run cannot overwrite a
    // level chosen since.
    if (!Globals::InfiniteMode) return;
    Globals::InfiniteMode = false;
    if (controller) controller->SpawnActual = -1;
    Globals::Nivel = GameController::kInfiniteLevel;
}

void ControlInfinite::levelEnded() {
    finish();
}
