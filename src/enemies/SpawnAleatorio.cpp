/*
 * Runs a hordes level as one sequence. For each wave spawnear waits for an empty arena, sends a
 * pre-wave in pairs, waits again and sends the wave ship by ship; after the last one it tops the
 * arena up until the quotas are met, then calls Win. setWaves has to run first, as it fills the
 * quotas, limits and subscriptions the sequence relies on. Kill events from NaveManager lower
 * `naves`, which in turn steers the types chosen next. `detener` is tested after waits, so a stop
 * takes hold when the sequence wakes.
 */
#include "enemies/SpawnAleatorio.h"

#include "enemies/NaveManager.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

GS_METHODS(SpawnAleatorio, GS_METHOD(Perder), GS_METHOD(StopSpawn))

namespace {
// `b` is exclusive: I(0, 3) indexes an array of three, and I(1, 6) gives types 1 to 5.
int I(int a, int b) {
    return gs::gameRandom().range(a, b);
}

// Marks a wave sized by `restantes` rather than by a share; being negative, it cannot be mistaken
// for one.
constexpr int kWholeRest = -1;
// Shares of the total in hundredths, by the number of waves (rows 1 to 5) and the wave (columns 1 to 4);
// the fifth wave's share is the same whatever the number of waves.
constexpr int kPreWave[5][4] = {
    {75, 0, 0, 0}, {25, 50, 0, 0}, {10, 25, 40, 0}, {10, 15, 15, 35}, {5, 15, 15, 20}};
constexpr int kPreWaveFifth = 20;
constexpr int kWave[5][4] = {{kWholeRest, 0, 0, 0},
                             {12, kWholeRest, 0, 0},
                             {8, 8, kWholeRest, 0},
                             {6, 6, 7, kWholeRest},
                             {5, 5, 5, 5}};
constexpr int kWaveFifth = kWholeRest;

struct HoldRow {
    int fromLevel;
    int maxPreOleada, maxOleada;
};
constexpr HoldRow kHolds[] = {{1, 5, 10},   {11, 8, 12},  {26, 11, 15},
                              {46, 14, 20}, {61, 17, 25}, {81, 20, 30}};

// At level 30 the row from 26 applies, with limits of 11 and 15.
const HoldRow& holdRow() {
    return levelBand(kHolds, Globals::Nivel);
}

// total x hundredths / 100, to the nearest whole ship, halves to the even neighbour.
int shareOf(int total, int hundredths) {
    // Widened first, since a large total times the share could overflow an int.
    const int64_t product = int64_t{total} * hundredths;
    const int64_t q = product / 100, r = product % 100;
    // 50 ships at 25 hundredths make 12.5 and give 12; 30 ships make 7.5 and give 8.
    if (2 * r > 100 || (2 * r == 100 && q % 2 != 0)) return gs::saturateToInt(q + 1);
    return gs::saturateToInt(q);
}

int tableShare(const int (&table)[5][4], int fifth, int waves, int wave) {
    if (wave == 5) return fifth;
    if (waves < 1 || waves > 5 || wave < 1 || wave > 4) return 0;
    return table[waves - 1][wave - 1];
}
}  // namespace

SpawnAleatorio::SpawnAleatorio(gs::GameObject* obj, int porcent, int olas, int n1P, int n2P, int n3P, int n4P,
                               int n5P, int tot)
    : Spawn(obj, porcent) {
    setWaves(olas, {n1P, n2P, n3P, n4P, n5P}, tot);
}

void SpawnAleatorio::SetValues(gs::GameObject* obj, int porcent, int olas, int n1P, int n2P, int n3P, int n4P,
                               int n5P, int tot) {
    setWaves(olas, {n1P, n2P, n3P, n4P, n5P}, tot);
    setUp(obj, porcent);
}

void SpawnAleatorio::setWaves(int olas, const std::array<int, 5>& shares, int tot) {
    for (size_t k = 0; k < naves.size(); ++k) naves[k] = gs::saturatingMulDiv(tot, shares[k], 100);
    total = tot;
    // Both limits are read from `Globals::Nivel` here and then kept, so the level must be set
    // before the set-up.
    MaxPreOleada();
    MaxInOleada();
    oleadas = olas;
    oleadaAnterior = 1;
    restantes = tot;
    Suscribirse();
}

void SpawnAleatorio::MaxPreOleada() {
    maxPreOleada = holdRow().maxPreOleada;
}
void SpawnAleatorio::MaxInOleada() {
    maxOleada = holdRow().maxOleada;
}

void SpawnAleatorio::Suscribirse() {
    subscriptions_ = {NaveManager::N1.subscribe([this] { descontar1(); }),
                      NaveManager::N2.subscribe([this] { descontar2(); }),
                      NaveManager::N3.subscribe([this] { descontar3(); }),
                      NaveManager::N4.subscribe([this] { descontar4(); }),
                      NaveManager::N5.subscribe([this] { descontar5(); }),
                      GameController::Parar.subscribe([this] { StopSpawn(); })};
}

void SpawnAleatorio::Perder() {
    detener = true;
    stop();
    stopAllSequences();
    // A director that sits on no object is left to its owner.
    if (attached()) gs::destroy(this);
}

void SpawnAleatorio::StopSpawn() {
    stop();
    stopAllSequences();
}

void SpawnAleatorio::DestroyNave(int id) {
    // Counts types from 0, unlike spawn and AyudaSpawn, which count from 1.
    if (id < 0 || id > 4) return;
    naves[id] = gs::saturatingSub(naves[id], 1);
    restantes = gs::saturatingSub(restantes, 1);
}

int SpawnAleatorio::maxnave() const {
    for (int k = 4; k >= 0; --k)
        if (naves[k] != 0) return k + 1;
    return 1;
}

void SpawnAleatorio::AyudaSpawn(int id, int cantidad) {
    int k = id;
    // The range test comes first, so `naves` is not indexed with a bad id. With quotas 0, 2, 0, 5,
    // 0 a request for type 3 becomes type 2; when nothing is owed, the id passes unchanged.
    if (id < 1 || id > 5 || naves[id - 1] < 1) {
        for (int t = 1; t <= 5; ++t)
            if (naves[t - 1] >= 1) {
                k = t;
                break;
            }
    }
    spawn(k, cantidad);
}

void SpawnAleatorio::spawn(int id, int cantidad) {
    if (id == 3 && Globals::Nivel >= 15) {
        static constexpr int kSweeps[3] = {3, 9, 10};
        const int f = kSweeps[I(0, 3)];
        const int x = I(-180, 180);
        const int z = I(-85, 85);
        spawnDesign(3, cantidad, f, 12, glm::vec3(x, 2, z), I(0, 4));
        return;
    }
    spawnRandom(id, cantidad);
}

int SpawnAleatorio::previoOleada(int oleada) const {
    // With 80 ships in three waves, the second pre-wave is 25 hundredths, 20 ships.
    return shareOf(total, tableShare(kPreWave, kPreWaveFifth, oleadas, oleada));
}

int SpawnAleatorio::CantidadOleada(int oleada) const {
    const int share = tableShare(kWave, kWaveFifth, oleadas, oleada);
    return share == kWholeRest ? restantes : shareOf(total, share);
}

int SpawnAleatorio::quotaLeft() const {
    int sum = 0;
    for (int q : naves) sum = gs::saturatingAdd(sum, q);
    return sum;
}

gs::Sequence SpawnAleatorio::untilClear() {
    while (!detener && activeShips() > 0) co_await gs::waitSeconds(1);
}

gs::Sequence SpawnAleatorio::whileAbove(int limit) {
    while (!detener && activeShips() > limit) co_await gs::waitSeconds(1);
}

gs::Sequence SpawnAleatorio::spawnear() {
    initialTime = gs::Time::time();
    // The last wave leaves the loop itself, so even the largest count never steps the counter past it.
    for (int i = 1; i <= oleadas; ++i) {
        auto clear = untilClear();
        co_await clear;
        if (detener) co_return;

        // `oleadaAnterior` equals `i` here: both start at 1 and go up once per wave.
        const int n = previoOleada(oleadaAnterior);
        gs::log(gs::cat(oleadaAnterior, " la cantidad antes de la oleada es es ", n));
        // A pair per turn, so an odd count rounds up: 5 gives three turns and 6 ships. The 64-bit
        // counter can step by 2 past the largest int.
        for (int64_t j = 0; j < n; j += 2) {
            AyudaSpawn(I(1, maxnave()), 2);
            if (g) g->verificarPM();
            co_await gs::waitSeconds(0.3f);
            // Integer division: a limit of 5 lets the next pair come once at most 1 ship is left,
            // a limit of 20 at 6.
            auto hold = whileAbove(maxPreOleada / 3);
            co_await hold;
            if (detener) co_return;
            co_await gs::waitSeconds(0.3f);
            auto holdAgain = whileAbove(maxPreOleada / 3);
            co_await holdAgain;
            if (detener) co_return;
        }

        auto clearAgain = untilClear();
        co_await clearAgain;
        if (detener) co_return;

        const int m = CantidadOleada(i);
        gs::log(gs::cat(i, " se acerca Oleada ", m));
        for (int k = 0; k < m; ++k) {
            spawn(I(1, maxnave()), 1);
            // Taken before the pause; the wave holds while more than `maxOleada` ships are about,
            // then counts afresh each second.
            int count = activeShips();
            co_await gs::waitSeconds(0.2f);
            while (!detener && count > maxOleada) {
                co_await gs::waitSeconds(1);
                count = activeShips();
            }
            if (detener) co_return;
        }

        auto waveGone = untilClear();
        co_await waveGone;
        if (detener) co_return;
        if (i == oleadas) {
            gs::log("terminando naves");
            break;
        }
        oleadaAnterior = gs::saturatingAdd(oleadaAnterior, 1);
    }

    // Ships the player still owes: top the arena up without waiting for it to clear.
    while (quotaLeft() > 0) {
        gs::log(gs::cat("naves restantes ", quotaLeft()));
        const int id = I(1, 6);
        AyudaSpawn(id, I(1, 4));
        co_await gs::waitSeconds(0.5f);
        if (detener) co_return;
    }

    auto last = untilClear();
    co_await last;
    if (detener) co_return;
    if (g) g->Win();
    FinalTime = gs::Time::time();
    time = FinalTime - initialTime;
    gs::log(gs::cat("Tardo ", time, " segundos"));
}
