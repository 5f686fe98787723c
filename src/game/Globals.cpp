#include "game/Globals.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "game/LevelTable.h"
#include "game/PrefsArray.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TextResources.h"

GS_METHODS(Globals)

namespace {

using LevelTable::kLevels;
constexpr int kMisiones = 24;
constexpr int kMaxGemas = 9999999;

// The after-load values of the saved arrays: what a fresh device starts with, index by index.
const std::vector<int> kItemsDefault = {0, ItemTable::kEmptySlot, ItemTable::kEmptySlot};
const std::vector<bool> kItemsUsedDefault = {true,  false, false, false, false,
                                             false, false, false, false, true};
const std::vector<bool> kWeaponsDefault = {true, false, false, false, false, false, false};
const std::vector<int> kNivelMaximoDefault = {1, 0, 0, 0, 0};

constexpr const char* kLevelTable = "ManagerNavesV3";

// The level table as last read, a row a level, and the text root it was read from.
struct LevelTableRead {
    bool read = false;
    bool missing = false;
    uint64_t rootGeneration = 0;
    std::vector<LevelTable::RowRead> rows;
};
LevelTableRead levelTable;

constexpr int kBatch = 20;

// Replaces each value outside its range by what `held` makes of it; the count of values replaced.
template <class InRange, class Held>
int holdEach(std::vector<int>& values, InRange inRange, Held held) {
    int replaced = 0;
    for (int& value : values) {
        if (inRange(value)) continue;
        value = held(value);
        ++replaced;
    }
    return replaced;
}

// A count saved below zero would never climb back: the lives timer adds one at a time to it.
void keepCountInRange(const char* key, int& value) {
    if (value >= 0) return;
    gs::logWarning(gs::cat("saved \"", key, "\" ", value, " is below 0: 0"));
    value = 0;
}

// Each slot holds an item or the empty slot; a slot that is neither is emptied, so no item comes free.
void keepItemSlotsInRange() {
    const int outside = holdEach(
        Globals::Items, [](int slot) { return slot >= 0 && slot <= ItemTable::kEmptySlot; },
        [](int) { return ItemTable::kEmptySlot; });
    if (outside > 0)
        gs::logWarning(gs::cat("saved \"Items\": ", outside, " slots outside 0 to ", ItemTable::kEmptySlot,
                               ", emptied"));
}

// The first batch is always open; any other is shut (0) or open up to a level of its own. One past the
// batch's last level is what winning that level leaves, so it stays.
void keepUnlockedLevelsInRange() {
    int outside = 0;
    for (size_t b = 0; b < Globals::NivelMaximo.size(); ++b) {
        int& highest = Globals::NivelMaximo[b];
        const int first = kBatch * static_cast<int>(b) + 1;
        const int last = first + kBatch;
        const bool open = highest >= first && highest <= last;
        if (open || (b > 0 && highest == 0)) continue;
        highest = highest > last ? last : (b == 0 ? first : 0);
        ++outside;
    }
    if (outside > 0)
        gs::logWarning(
            gs::cat("saved \"NivelMaximo\": ", outside, " batches outside their levels, held to them"));
}

// A damaged save must not leave the game unplayable: a weapon that is none fires from an empty pool, a rank
// below 1 has no requirement to climb, more than three stars is no level's score, and a negative count or a
// slot holding no item breaks what spends them. Each such value is brought into its range with one line
// naming its key; everything else loaded stays as it was.
void keepLoadedValuesInRange() {
    keepCountInRange("bien", Globals::bien);
    keepCountInRange("regular", Globals::regular);
    keepCountInRange("mal", Globals::mal);
    if (Globals::bien == 0 && Globals::regular == 0 && Globals::mal == 0) Globals::regular = 1;
    keepCountInRange("Crystales", Globals::Crystales);
    keepCountInRange("Vidas", Globals::Vidas);
    keepCountInRange("Experiencia", Globals::ExperienciaRango);
    keepCountInRange("Muertos", Globals::EnemyDestroy);
    keepCountInRange("Gemas", Globals::Gemas);
    keepCountInRange("CrystalesCambiados", Globals::CrystalesCambiados);
    if (Globals::Nivel < 1 || Globals::Nivel > kLevels) {
        const int held = std::clamp(Globals::Nivel, 1, kLevels);
        gs::logWarning(gs::cat("saved \"Nivel\" ", Globals::Nivel, " is no level: level ", held));
        Globals::Nivel = held;
    }
    keepItemSlotsInRange();
    keepUnlockedLevelsInRange();
    if (Globals::Weapon < 0 || Globals::Weapon >= WeaponTable::kCount) {
        const auto owned = std::find(Globals::Weapons.begin(), Globals::Weapons.end(), true);
        const int first =
            owned == Globals::Weapons.end() ? 0 : static_cast<int>(owned - Globals::Weapons.begin());
        gs::logWarning(
            gs::cat("saved \"Weapon\" ", Globals::Weapon, " is no weapon: weapon ", first, " equipped"));
        Globals::Weapon = first;
    }
    if (Globals::Rango < 1) {
        gs::logWarning(gs::cat("saved \"Range\" ", Globals::Rango, " is below the first rank: rank 1"));
        Globals::Rango = 1;
    }
    const int starsOutside = holdEach(
        Globals::EstrellasNivel, [](int stars) { return stars >= 0 && stars <= 3; },
        [](int stars) { return std::clamp(stars, 0, 3); });
    if (starsOutside > 0)
        gs::logWarning(
            gs::cat("saved \"EstrellasNivel\": ", starsOutside, " levels outside 0 to 3 stars, held to it"));
}

// A mission's target and its reward are counts: below zero a mission would be done before it began.
void keepMissionCountsInRange(const char* key, std::vector<int>& counts) {
    const int outside = holdEach(
        counts, [](int count) { return count >= 0; }, [](int) { return 0; });
    if (outside > 0)
        gs::logWarning(gs::cat("saved \"", key, "\": ", outside, " missions below 0, held to 0"));
}

}  // namespace

void Globals::startUp() {
    Automatico = true;
    TiempoPorStage.assign(kLevels, 0);
    PuntosPorStage.assign(kLevels, 0);
    cargarTiempoyPuntos();
    loadLevelTable();
    cargar();
    if (!ItemsUsed[ItemTable::kEmptySlot]) ItemsUsed[ItemTable::kEmptySlot] = true;
}

void Globals::restoreInitialState() {
    InfiniteRecord = 0;
    InfiniteMode = false;
    CantidadParaMissiones.clear();
    ExperienciaParaMisiones.clear();
    CrystalesCambiados = 0;
    OnMenu = true;
    TimeCrystales = 0;
    PruebasEnUI = false;
    TiempoPorStage.clear();
    PuntosPorStage.clear();
    timeAndPointsProblems.clear();
    levelTable = {};
    EstrellasNivel.assign(kLevels, 0);
    Congelar = false;
    onda = false;
    Automatico = false;
    bien = 0;
    regular = 0;
    mal = 0;
    GameOver = false;
    Win = false;
    Crystales = 0;
    Vidas = 0;
    Idioma = 0;
    ExperienciaRango = 0;
    Nivel = 0;
    EnemyDestroy = 0;
    Destruir = false;
    Pause = false;
    Gemas = 0;
    Rango = 0;
    Weapon = 0;
    Items = {0, 0, 0};
    ItemsUsed.assign(ItemTable::kChoices, false);
    Weapons.assign(WeaponTable::kCount, false);
    NivelMaximo = {0, 0, 0, 0, 0};
    Puntos = 0;
    PuntosHastaEstrellas = {};
    EstadoCamara = 0;
}

void Globals::cargarTiempoyPuntos() {
    // Every level has an entry even when the table is broken, so no reader can index past the end.
    const auto lines = gs::loadTextResource("TimeAndPoints");
    LevelTable::TimeAndPoints table =
        LevelTable::readTimeAndPoints(lines ? *lines : std::vector<std::string>{});
    // A missing table has already said so in one line; its hundred rows need no more than their own reason.
    for (int i = 0; i < kLevels; ++i) {
        std::string& problem = table.problems[i];
        if (!lines)
            problem = gs::cat("TimeAndPoints row ", i + 1, ": the table is missing");
        else if (!problem.empty())
            gs::logError(problem);
    }
    TiempoPorStage = std::move(table.seconds);
    PuntosPorStage = std::move(table.points);
    timeAndPointsProblems = std::move(table.problems);
}

void Globals::loadLevelTable() {
    const auto lines = gs::loadTextResource(kLevelTable);
    levelTable.read = true;
    levelTable.missing = !lines;
    levelTable.rootGeneration = gs::textResourceRootGeneration();
    levelTable.rows.clear();
    if (lines)
        for (int level = 1; level <= kLevels; ++level)
            levelTable.rows.push_back(LevelTable::readLevelRow(*lines, level));
}

LevelTable::RowRead Globals::levelRow(int level) {
    if (!levelTable.read || levelTable.rootGeneration != gs::textResourceRootGeneration()) loadLevelTable();
    if (levelTable.missing) {
        LevelTable::RowRead read;
        read.problem = gs::cat(kLevelTable, " row ", level, ": the table is missing");
        return read;
    }
    if (level < 1 || level > kLevels) return LevelTable::readLevelRow({}, level);
    return levelTable.rows[level - 1];
}

void Globals::cargar() {
    CargarPuntosHastaEstrellas();

    const gs::PreferenceStore& store = gs::prefs();
    bien = store.getInt("bien");
    regular = store.getInt("regular");
    mal = store.getInt("mal");
    Crystales = store.getInt("Crystales");
    Vidas = store.getInt("Vidas");
    ExperienciaRango = store.getInt("Experiencia");
    Nivel = store.getInt("Nivel");
    EnemyDestroy = store.getInt("Muertos");
    Gemas = store.getInt("Gemas");
    Rango = store.getInt("Range");
    Weapon = store.getInt("Weapon");
    CrystalesCambiados = store.getInt("CrystalesCambiados");

    std::vector<int> items = PrefsArray::getIntArray("Items");
    std::vector<bool> itemsUsed = PrefsArray::getBoolArray("ItemUsed");
    std::vector<bool> weapons = PrefsArray::getBoolArray("Waepons");
    std::vector<int> nivelMaximo = PrefsArray::getIntArray("NivelMaximo");
    std::vector<int> estrellas = PrefsArray::getIntArray("EstrellasNivel");

    Idioma = 1;

    if (bien == 0 && regular == 0 && mal == 0) regular = 1;
    if (Nivel == 0) Nivel = 1;
    if (Rango == 0) Rango = 1;
    // A stored array of another length (an older save, a damaged one) keeps what it has and is completed
    // from the fresh-device values, so every later index stays inside the array.
    Items = PrefsArray::fitToLength(std::move(items), kItemsDefault.size(), kItemsDefault);
    ItemsUsed = PrefsArray::fitToLength(std::move(itemsUsed), kItemsUsedDefault.size(), kItemsUsedDefault);
    Weapons = PrefsArray::fitToLength(std::move(weapons), kWeaponsDefault.size(), kWeaponsDefault);
    NivelMaximo =
        PrefsArray::fitToLength(std::move(nivelMaximo), kNivelMaximoDefault.size(), kNivelMaximoDefault);
    EstrellasNivel = PrefsArray::fitToLength(std::move(estrellas), kLevels, std::vector<int>(kLevels, 0));
    if (NivelMaximo[0] == 0) NivelMaximo[0] = 1;
    keepLoadedValuesInRange();
}

void Globals::guardar() {
    gs::PreferenceStore& store = gs::prefs();
    store.setInt("bien", bien);
    store.setInt("regular", regular);
    store.setInt("mal", mal);
    store.setInt("Crystales", Crystales);
    store.setInt("Vidas", Vidas);
    store.setInt("Experiencia", ExperienciaRango);
    store.setInt("Nivel", Nivel);
    store.setInt("Muertos", EnemyDestroy);
    store.setInt("Gemas", Gemas);
    store.setInt("Range", Rango);
    store.setInt("Weapon", Weapon);
    // The exchanged count opens the shop's items: a restart must not lock them again.
    store.setInt("CrystalesCambiados", CrystalesCambiados);
    PrefsArray::setIntArray("Items", Items);
    PrefsArray::setBoolArray("ItemUsed", ItemsUsed);
    PrefsArray::setBoolArray("Waepons", Weapons);
    PrefsArray::setIntArray("NivelMaximo", NivelMaximo);
    PrefsArray::setIntArray("EstrellasNivel", EstrellasNivel);
}

void Globals::CargarPuntosHastaEstrellas() {
    PuntosHastaEstrellas = LevelTable::starPoints();
}

void Globals::setExperience(int ValueToAdd) {
    ExperienciaRango = gs::saturatingAdd(ExperienciaRango, ValueToAdd);
}

int Globals::NextRango() {
    const int r = Rango;
    if (r <= 10) return gs::saturatingMul(100, r);
    // The curve is defined in single precision: the truncation of these float sums is the table players see.
    const float rf = static_cast<float>(r);
    float need = 0.0f;
    if (r <= 20) {
        need = 0.6f * rf * rf + 100.0f * rf;
    } else if (r <= 30) {
        need = 0.1f * rf * rf * rf + 100.0f * rf;
    } else {
        need = 0.005f * rf * rf * rf * rf + 100.0f * rf;
    }
    // Ranks far past any reachable one would overflow the conversion.
    if (need >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(need);
}

int Globals::getStadistic() {
    if (mal >= bien && mal >= regular) return 1;
    if (bien > regular) return 3;
    return 2;
}

bool Globals::comprar(int precio, bool Disponible) {
    if (Gemas < precio) return false;
    if (Disponible) {
        Gemas = gs::saturatingSub(Gemas, precio);
        guardar();
    }
    return true;
}

void Globals::SetDinero(int entrada) {
    const int64_t total = int64_t{Gemas} + entrada;
    Gemas = gs::saturateToInt(total > kMaxGemas ? kMaxGemas : total);
}

void Globals::setDestruir(bool murio) {
    Destruir = murio;
}

void Globals::CargarMisiones() {
    CantidadParaMissiones = PrefsArray::getIntArray("MisionesCantidad");
    ExperienciaParaMisiones = PrefsArray::getIntArray("MisionesExperiencia");
    if (CantidadParaMissiones.empty()) {
        CantidadParaMissiones.assign(kMisiones, 5);
        ExperienciaParaMisiones.assign(kMisiones, 5);
        GuardarMisiones();
        return;
    }
    // Missions index both arrays by id 0-23; a short or lost array is completed with the usual five.
    const std::vector<int> fives(kMisiones, 5);
    CantidadParaMissiones = PrefsArray::fitToLength(std::move(CantidadParaMissiones), kMisiones, fives);
    ExperienciaParaMisiones = PrefsArray::fitToLength(std::move(ExperienciaParaMisiones), kMisiones, fives);
    keepMissionCountsInRange("MisionesCantidad", CantidadParaMissiones);
    keepMissionCountsInRange("MisionesExperiencia", ExperienciaParaMisiones);
}

void Globals::GuardarMisiones() {
    PrefsArray::setIntArray("MisionesCantidad", CantidadParaMissiones);
    PrefsArray::setIntArray("MisionesExperiencia", ExperienciaParaMisiones);
}

void Globals::prueba() {
    gs::Random& random = gs::gameRandom();
    const gs::PreferenceStore& store = gs::prefs();
    PruebasEnUI = false;
    EstadoCamara = 0;
    Weapon = 0;
    Crystales = random.range(5, 50);
    Vidas = random.range(5, 50);
    ExperienciaRango = store.getInt("Experiencia");
    Nivel = 1;
    Gemas = random.range(50, 1001);
    Rango = store.getInt("Range");
    Idioma = 1;
    EstrellasNivel.assign(kLevels, 0);
    for (int& estrellas : EstrellasNivel) estrellas = random.range(1, 4);
    CargarPuntosHastaEstrellas();
    Items = {1, 2, 3};
    DesbloquearTodo();
    NoDesbloquearTodo();
    Puntos = 0;
}

void Globals::DesbloquearTodo() {
    gs::log("Todo");
    ItemsUsed.assign(ItemTable::kChoices, true);
    Weapons.assign(WeaponTable::kCount, true);
    NivelMaximo = {21, 41, 61, 81, 101};
}

void Globals::NoDesbloquearTodo() {
    ItemsUsed = {true, true, true, false, false, false, false, false, false, false};
    Weapons = {true, false, false, false, false, false, false};
    NivelMaximo = {15, 31, 55, 80, 93};
}
