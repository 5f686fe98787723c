#include "game/GameController.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/storage/TextResources.h"

GS_METHODS(GameController, GS_METHOD(setDestruir), GS_METHOD(setUnDestroy), GS_METHOD(cargarStage))

namespace {
const char* kTable = "ManagerNavesV3";
}  // namespace

void GameController::cargarStage(int level) {
    auto fail = [](const std::string& why) { gs::logError(gs::cat("No se puede cargar este stage ", why)); };
    if (level <= 0) return fail(gs::cat("level ", level, " has no row"));
    const auto lines = gs::loadTextResource(kTable);
    if (!lines) return fail(gs::cat("the resource ", kTable, " is missing"));
    if (static_cast<size_t>(level) > lines->size())
        return fail(gs::cat("the table has ", lines->size(), " rows, not ", level));
    const std::string_view row = (*lines)[level - 1];
    size_t start = 0;
    for (int i = 0; i < 13; ++i) {
        if (start > row.size()) return fail(gs::cat("row ", level, " has ", i, " fields, not 13"));
        const size_t comma = std::min(row.find(',', start), row.size());
        int v = 0;
        const auto [end, ec] = std::from_chars(row.data() + start, row.data() + comma, v);
        if (ec != std::errc() || end != row.data() + comma)
            return fail(gs::cat("field ", i, " of row ", level, " is not a whole number"));
        stage[i] = v;
        start = comma + 1;
    }
    ordas = stage[0];
    totalNaves = stage[6];
    jefe = stage[7] != 0;
    for (int t = 0; t < 5; ++t) naves[t] = totalNaves * stage[t + 1] / 100;
}

int GameController::limitenaves() const {
    const int n = Globals::Nivel;
    if (n > 50) return 5;
    if (n > 30) return 4;
    if (n > 10) return 3;
    if (n >= 3) return 2;
    return 1;
}

int GameController::getPuntos() const { return static_cast<int>(std::trunc(Globals::Puntos)); }

void GameController::setDestruir() { Globals::Destruir = true; }
void GameController::setUnDestroy() { Globals::Destruir = false; }
