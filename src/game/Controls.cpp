#include "game/Controls.h"

#include "game/GameController.h"

Controls::Controls(gs::GameObject* g, bool agujero, bool bombas, float, int, int) {
    x2Disponible = !agujero && !bombas;
    controller = g ? g->getComponent<GameController>() : nullptr;
}

// Ending a level comes with the level flow.
void Controls::win() {}
void Controls::lose() {}

ControlNormal::ControlNormal(gs::GameObject* g, bool agujero, bool bombas, float f, int tl, int tr, int pts)
    : Controls(g, agujero, bombas, f, tl, tr), puntosNecesarios(pts) {
    if (controller) controller->vidas = 1;
}

gs::Sequence ControlNormal::jugar() { co_return; }

TimeMode::TimeMode(gs::GameObject* g, bool agujero, bool bombas, float f, int tl, int tr, int pts)
    : Controls(g, agujero, bombas, f, tl, tr) {
    puntosNecesarios = pts;
}

gs::Sequence TimeMode::jugar(int segundos) {
    uiTiempo = segundos;
    co_return;
}

BossMode::BossMode(gs::GameObject* g, bool agujero, bool bombas, float, gs::GameObject* b)
    : Controls(g, agujero, bombas, 0, 0, 0), boss(b) {}

gs::Sequence BossMode::jugar() { co_return; }
