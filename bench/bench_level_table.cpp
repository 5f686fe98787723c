// What the level map pays to ask the game controller whether each of the hundred levels can start: it asks
// for every button of a page, and the main menu for the next level, so the question must be cheap.

#include <benchmark/benchmark.h>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/LevelTable.h"

namespace {

void BM_LevelProblemOfEveryLevel(benchmark::State& state) {
    Globals::cargarTiempoyPuntos();
    GameController gc;
    for (auto _ : state)
        for (int level = 1; level <= LevelTable::kLevels; ++level)
            benchmark::DoNotOptimize(gc.levelProblem(level));
    state.SetItemsProcessed(state.iterations() * LevelTable::kLevels);
}
BENCHMARK(BM_LevelProblemOfEveryLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
