/*
 * Once a second, and only while the arena has room, sends either a ring of ten ships or one
 * scattered ship, until the game is won or lost.
 */
#include "enemies/SpawnOrdenado.h"

#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

GS_METHODS(SpawnOrdenado)

gs::Sequence SpawnOrdenado::Spawnear() {
    gs::Random& random = gs::gameRandom();
    while (g) {
        if (g->GameOver) {
            gs::log("termino la rutina");
            co_return;
        }
        if (g->win) co_return;
        const int i = random.range(1, 10);
        // The draw is 1 to 9, so a higher porcentaje means fewer rings: 3 gives a ring on six
        // draws of nine, and 9 or more gives none.
        if (porcentaje < i) {
            const int id = random.range(1, 5);
            random.range(2, 10);  // drawn and never used; the draws that follow depend on it
            spawnDesign(id, 10, 2, 5, glm::vec3(0), 0);
        } else {
            spawnRandom(1, 1);
        }
        co_await gs::waitSeconds(1);
        while (activeShips() > 20 || (Globals::Destruir && !g->GameOver)) co_await gs::waitSeconds(0.1f);
    }
}
