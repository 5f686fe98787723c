/*
 * Lays a grid of bonus targets from a reusable list of copies and pays a reward once none of them
 * is left in play. instanciarX2 draws the colours, lays the grid when nothing forbids it and
 * raises activado. While that flag is up, update looks through the list each frame, and the first
 * look that finds no active target ends the round. GameOver breaks the standing targets instead
 * and holds INICIAR down for a while, which keeps that same check from paying.
 */
#include "enemies/SpawnX2.h"

#include <cmath>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Notifications.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "player/ItemX2.h"

GS_METHODS(SpawnX2, GS_METHOD(instanciarX2), GS_METHOD(GameOver), GS_METHOD(setIniciar))

namespace {

constexpr const char* kWhirlpoolName = "Remolino";

}  // namespace

void SpawnX2::awake() {
    INICIAR = true;
    gs::notifications().addObserver(this, GameController::kGameOverNotice);
    // The default of 19 copies matches the 19 ones in Formar1, so a first grid needs no new
    // copies.
    for (int k = 0; k < inicial; ++k) {
        gs::GameObject* copy = gs::instantiate(x2);
        if (!copy) break;
        copy->setActive(false);
        ObjectList.emplace_back(copy);
    }
}

void SpawnX2::update() {
    if (!activado) return;
    CheckearActivado();
    contador = (contador + 1) % 50;
}

gs::GameObject* SpawnX2::getObject() {
    // A copy still inactive stays first in line, so a caller must activate it before asking again
    // or it gets the same one twice.
    for (const auto& o : ObjectList)
        if (o && !o->activeInHierarchy()) return o.get();
    gs::GameObject* copy = gs::instantiate(x2);
    if (!copy) return nullptr;
    copy->setActive(false);
    ObjectList.emplace_back(copy);
    return copy;
}

bool SpawnX2::validar() {
    // True for levels 5, 30, 40, 50 and so on; 10 and 20 fail the "above 20" test.
    return Globals::Nivel == 5 || (Globals::Nivel > 20 && Globals::Nivel % 10 == 0);
}

void SpawnX2::setColor() {
    const int k = gs::gameRandom().range(1, 15) % 3;
    color = k == 0 ? std::array{0, 1, 2} : k == 1 ? std::array{1, 2, 0} : std::array{2, 1, 0};
}

void SpawnX2::instanciarX2() {
    // The whirlpool is in every level's scene; only a whirlpool level has it out.
    const bool remolino = gs::find(kWhirlpoolName) != nullptr;
    setColor();
    if (!remolino && !activado) instanciar();
    activado = true;
}

void SpawnX2::instanciar() {
    if (gs::findWithTag(ItemX2::kTag)) return;
    // The result is dropped, but the draw still moves the shared random sequence on.
    if (!validar()) gs::gameRandom().range(0, 2);
    gs::gameRandom().range(0, 2);  // the rows' direction: they always run toward the centre
    Formar1();
    const int b = gs::gameRandom().range(0, 2);
    // With offset 7 the first row lies at z 42 or -42 and rows are 9.1 apart, so from the top the
    // sixth ends at -3.5.
    const float firstRow = (b == 1 ? 6 : -6) * offset;
    // From the top the rows run down, from the bottom up: a grid running outward would end past the wall,
    // where no shot reaches, and never clear.
    const float step = (b == 1 ? -1.3f : 1.3f) * offset;
    for (int i = 0; i < kRows; ++i)
        for (int j = 0; j < kColumns; ++j) {
            if (formacion[static_cast<size_t>(i)][static_cast<size_t>(j)] != 1) continue;
            gs::GameObject* g = getObject();
            if (!g) return;
            const glm::vec3 at{offset * static_cast<float>(j - 6), 2,
                               firstRow + step * static_cast<float>(i)};
            g->transform().setPosition(at);
            farthest_ = glm::max(farthest_, glm::abs(glm::vec2(at.x, at.z)));
            applyColor(i, j, *g, kRows, kColumns);
            g->setActive(true);
        }
    ++laid_;
    standing_ = true;
}

void SpawnX2::applyColor(int x, int, gs::GameObject& g, int XTotal, int) {
    // For 6 rows half is 3 and w is 1: rows 2 to 4 take color[0], rows 1 and 5 color[1], and row 0
    // color[2].
    const int half = XTotal / 2, w = XTotal / 6;
    int code = color[2];
    if (x >= half - w && x <= half + w)
        code = color[0];
    else if ((x >= half - 2 * w && x < half - w) || (x > half + w && x <= half + 2 * w))
        code = color[1];
    if (auto* target = g.getComponent<ItemX2>()) target->SetColors(code);
}

void SpawnX2::CheckearActivado() {
    for (const auto& o : ObjectList)
        if (o && o->activeInHierarchy()) return;
    activado = false;
    // Read before it is cleared, so one grid adds at most one to cleared_.
    const bool fromGrid = standing_;
    standing_ = false;
    if (!INICIAR) return;
    if (fromGrid) ++cleared_;
    if (GameController* gc = links::gameController()) {
        gc->disparoMultiple();
        gc->ShowItemText(kRewardText);
    }
}

void SpawnX2::GameOver() {
    for (const auto& o : ObjectList) {
        if (!o || !o->activeInHierarchy()) continue;
        auto* target = o->getComponent<ItemX2>();
        // A target shot in its last half second has paid already.
        if (!target || target->golpe) continue;
        target->Destroy();
        // Lowered only when a target was really broken; if all had been shot already, the reward
        // still comes.
        INICIAR = false;
    }
    invoke("setIniciar", 2);
}

void SpawnX2::setIniciar() {
    INICIAR = true;
}

void SpawnX2::Formar1() {
    formacion = {
        {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0},
        {0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1},
        {0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    };
}

void SpawnX2::Formar2() {
    static constexpr int kColumns2 = 16;
    // Turns a list of column numbers into a row of 16 flags; each number must be below 16, as
    // nothing checks it.
    const auto row = [](std::initializer_list<int> columns) {
        std::vector<int> r(kColumns2, 0);
        for (const int c : columns) r[static_cast<size_t>(c)] = 1;
        return r;
    };
    const std::vector<int> middle = row({7, 8}), cross = row({3, 7, 8, 12}), inner = row({4, 7, 8, 11}),
                           wide = row({1, 5, 10, 14}), narrow = row({2, 6, 9, 13}), sides = row({5, 10});
    formacion = {
        middle, middle, cross,  inner, wide,  narrow, cross,  sides, row({0, 1, 2, 3, 6, 9, 12, 13, 14, 15}),
        sides,  cross,  narrow, wide,  inner, cross,  middle, middle};
}
