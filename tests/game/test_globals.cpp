/*
 * Exercises the Globals statics from outside: loading and saving through the preference store,
 * bringing damaged saves into range, the per-level tables, and the arithmetic for rank, rating and
 * gems. The load tests share one path: reset the statics, put keys into the store, run a load,
 * then compare the fields and the captured log lines. The statics outlive a single test, so the
 * fixture's guard and calls to restoreInitialState keep one case from leaking into the next. A
 * reset has to come before the load, since otherwise a value left in memory could pass for a
 * loaded one.
 */
#include "game/Globals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ItemTable.h"
#include "game/PrefsArray.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TextResources.h"
#include "support/StaticStateGuard.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using gs::test::TempDir;
// Marks an item slot that holds nothing. The damaged-slot cases show its value is 9: a stored {10,
// 9, 4} loads as {kEmpty, kEmpty, 4} while only one slot is counted as out of range.
constexpr int kEmpty = ItemTable::kEmptySlot;

// Lets boolean arrays share an int-typed expectation column. The braces select the iterator-range
// constructor, because vector<bool> iterators do not convert to int, so {true, false} becomes {1,
// 0}.
std::vector<int> asInts(const std::vector<bool>& v) {
    return {v.begin(), v.end()};
}

// Ten flags indexed by item id. Item 0 is owned from the start, and the last flag, index 9,
// belongs to the empty-slot marker.
const std::vector<bool> kFreshItemsUsed = {true,  false, false, false, false,
                                           false, false, false, false, true};
// Seven flags indexed by weapon, so the valid weapon numbers are 0 to 6 and a new player owns only
// weapon 0.
const std::vector<bool> kFreshWeapons = {true, false, false, false, false, false, false};

// Gives each test its own store, which Globals and PrefsArray read and write until a test installs
// another one with setPrefs.
class GlobalsTest : public ::testing::Test {
  protected:
    gs::PreferenceStore store;
    // Declared after the store on purpose: members are destroyed in reverse order, so the guard
    // goes first while the store it points to still exists.
    gs::test::StaticStateGuard guard{&store};
};

}  // namespace

// With no key stored, each field must get its default silently. Some defaults differ from the
// zeroed statics, such as Nivel 1, Rango 1 and Idioma 1, so start-up has to assign them.
TEST_F(GlobalsTest, FreshDevice) {
    gs::LogCapture cap;
    Globals::startUp();
    EXPECT_TRUE(cap.lines().empty());
    EXPECT_EQ(Globals::Nivel, 1);
    EXPECT_EQ(Globals::Rango, 1);
    EXPECT_EQ(Globals::bien, 0);
    // A player without any result counts as having one middling one, which getStadistic rates 2
    // instead of the 1 it gives for three zeros.
    EXPECT_EQ(Globals::regular, 1);
    EXPECT_EQ(Globals::mal, 0);
    EXPECT_EQ(Globals::Items, (std::vector<int>{0, kEmpty, kEmpty}));
    EXPECT_EQ(Globals::ItemsUsed, kFreshItemsUsed);
    EXPECT_EQ(Globals::Weapons, kFreshWeapons);
    EXPECT_EQ(Globals::NivelMaximo, (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Globals::Vidas, 0);
    EXPECT_EQ(Globals::Gemas, 0);
    EXPECT_EQ(Globals::Crystales, 0);
    EXPECT_EQ(Globals::Idioma, 1);
    EXPECT_TRUE(Globals::Automatico);
    EXPECT_TRUE(Globals::OnMenu);
    EXPECT_EQ(Globals::EstrellasNivel, std::vector<int>(100, 0));
    // The size checks are assertions because the next lines index the vectors, which are empty
    // until start-up fills them.
    ASSERT_EQ(Globals::TiempoPorStage.size(), 100u);
    ASSERT_EQ(Globals::PuntosPorStage.size(), 100u);
    EXPECT_EQ(Globals::PuntosPorStage[0], 35);
    EXPECT_EQ(Globals::PuntosHastaEstrellas[0], (std::array<int, 3>{100, 175, 300}));
    // Loading never writes: a fresh device stays without keys until something saves.
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_FALSE(store.hasKey("Nivel"));
}

// Simulates two runs of the game with two PreferenceStore objects on one directory. The saved
// values all lie within the ranges that loading enforces, otherwise start-up would alter them and
// the round trip would not compare equal.
TEST_F(GlobalsTest, SaveThenRestartRestoresEveryKey) {
    TempDir dir;
    std::vector<int> stars(100);
    // Cycles through 0, 3, 2, 1, so each permitted star count occurs and a shifted or truncated
    // array would not match.
    for (int i = 0; i < 100; ++i) stars[i] = (i * 7) % 4;
    // The last flag has to be true, because start-up sets the marker's flag whatever was stored
    // and a false would not come back.
    const std::vector<bool> itemsUsed = {true, true, false, true, false, false, true, false, true, true};
    const std::vector<bool> weapons = {false, true, true, false, false, true, true};
    {
        gs::PreferenceStore disk(dir.path);
        // From here guardar writes into the directory-backed store instead of the fixture's.
        gs::setPrefs(&disk);
        Globals::bien = 4;
        Globals::regular = 2;
        Globals::mal = 3;
        Globals::Crystales = 12;
        Globals::Vidas = 5;
        Globals::ExperienciaRango = 345;
        Globals::Nivel = 37;
        Globals::EnemyDestroy = 999;
        Globals::Gemas = 4321;
        Globals::Rango = 9;
        Globals::Weapon = 3;
        Globals::Items = {4, 7, kEmpty};
        Globals::ItemsUsed = itemsUsed;
        Globals::Weapons = weapons;
        // Each entry must suit its own batch to survive loading: 20 lies in 1 to 21, 33 in 21 to
        // 41 and 41 in 41 to 61, while 0 stands for a batch not yet open.
        Globals::NivelMaximo = {20, 33, 41, 0, 0};
        Globals::EstrellasNivel = stars;
        Globals::CrystalesCambiados = 3;
        // Not part of the saved set.
        Globals::Idioma = 0;
        Globals::Puntos = 55;
        Globals::guardar();
        // The second store is a separate object that knows only the directory, so the values must
        // be committed before this one goes away.
        disk.commit();
        // Puts the fixture's store back before the block ends, since the local one is destroyed
        // there and the installed pointer would dangle.
        gs::setPrefs(&store);
    }
    // Clears the statics so that the values checked after start-up can only have come from the
    // directory.
    Globals::restoreInitialState();
    gs::PreferenceStore disk(dir.path);
    gs::setPrefs(&disk);
    Globals::startUp();
    EXPECT_EQ(Globals::bien, 4);
    EXPECT_EQ(Globals::regular, 2);
    EXPECT_EQ(Globals::mal, 3);
    EXPECT_EQ(Globals::Crystales, 12);
    EXPECT_EQ(Globals::Vidas, 5);
    EXPECT_EQ(Globals::ExperienciaRango, 345);
    EXPECT_EQ(Globals::Nivel, 37);
    EXPECT_EQ(Globals::EnemyDestroy, 999);
    EXPECT_EQ(Globals::Gemas, 4321);
    EXPECT_EQ(Globals::Rango, 9);
    EXPECT_EQ(Globals::Weapon, 3);
    EXPECT_EQ(Globals::Items, (std::vector<int>{4, 7, kEmpty}));
    EXPECT_EQ(Globals::ItemsUsed, itemsUsed);
    EXPECT_EQ(Globals::Weapons, weapons);
    EXPECT_EQ(Globals::NivelMaximo, (std::vector<int>{20, 33, 41, 0, 0}));
    EXPECT_EQ(Globals::EstrellasNivel, stars);
    // Neither field takes the value it had when saving: Idioma returns to the start-up value 1,
    // not 0, and Puntos to 0, not 55.
    EXPECT_EQ(Globals::Idioma, 1);
    EXPECT_EQ(Globals::Puntos, 0);
    EXPECT_EQ(Globals::CrystalesCambiados, 3);
    EXPECT_EQ(disk.getInt("CrystalesCambiados"), 3);
    // The misspelt key is the one on disk.
    EXPECT_TRUE(disk.hasKey("Waepons"));
    EXPECT_FALSE(disk.hasKey("Weapons"));
    // The local store is destroyed before the fixture's members are, so the installed pointer has
    // to leave it first.
    gs::setPrefs(&store);
}

// A stored 0 is treated like a missing key for Nivel and Rango, which then become 1. The default
// of 1 for regular depends on all three result counts being zero: with only mal stored as 2,
// regular stays 0.
TEST_F(GlobalsTest, DefaultsPerKey) {
    const struct {
        std::vector<std::pair<const char*, int>> stored;
        // The columns name the fields, not the keys. Rango is stored under "Range", so a stored 12
        // there is expected in the rango column.
        int bien, regular, mal, nivel, rango;
    } cases[] = {
        {{}, 0, 1, 0, 1, 1},
        {{{"bien", 0}, {"regular", 0}, {"mal", 0}, {"Nivel", 0}, {"Range", 0}}, 0, 1, 0, 1, 1},
        {{{"mal", 2}}, 0, 0, 2, 1, 1},
        {{{"bien", 1}}, 1, 0, 0, 1, 1},
        {{{"regular", 3}}, 0, 3, 0, 1, 1},
        {{{"Nivel", 37}, {"Range", 12}}, 0, 1, 0, 37, 12},
    };
    for (const auto& c : cases) {
        Globals::restoreInitialState();
        // Keys from the previous case would otherwise remain and hide the defaults this case is
        // about.
        store.deleteAll();
        for (const auto& [key, value] : c.stored) store.setInt(key, value);
        // Calls the load step directly, without the rest of start-up, so only the preference
        // defaults are under test.
        Globals::cargar();
        SCOPED_TRACE(testing::PrintToString(c.stored));
        EXPECT_EQ(Globals::bien, c.bien);
        EXPECT_EQ(Globals::regular, c.regular);
        EXPECT_EQ(Globals::mal, c.mal);
        EXPECT_EQ(Globals::Nivel, c.nivel);
        EXPECT_EQ(Globals::Rango, c.rango);
    }
}

// An array of the wrong length is cut or padded to the length of its field, and one of the wrong
// kind or with damaged text is replaced by the fresh value. Only the replaced ones may log, and a
// text too short to hold an array is replaced without a line.
TEST_F(GlobalsTest, StoredArraysAreFittedToTheirFields) {
    // The loaded field of each array key, booleans as 0 and 1.
    const auto field = [](std::string_view key) -> std::vector<int> {
        if (key == "Items") return Globals::Items;
        if (key == "ItemUsed") return asInts(Globals::ItemsUsed);
        if (key == "Waepons") return asInts(Globals::Weapons);
        if (key == "NivelMaximo") return Globals::NivelMaximo;
        // Any key not named above ends up here, so a case for a further array key needs its own
        // branch or it will be compared with the stars.
        return Globals::EstrellasNivel;
    };
    // Twelve flags for a ten-flag field. The two trues at the end fall off, and index 9, stored as
    // false, is still expected to be 1 because start-up sets the marker's flag.
    const std::vector<bool> longItemsUsed = {false, true,  false, false, false, false,
                                             false, false, false, false, true,  true};
    // Expected result for a stored {3, 2}: the two values are kept and the other 98 levels are
    // filled with zero.
    std::vector<int> twoStars(100, 0);
    twoStars[0] = 3;
    twoStars[1] = 2;
    using PrefsArray::base64Encode, PrefsArray::encodeBoolArray, PrefsArray::encodeIntArray;
    const struct {
        const char* key;
        std::string text;
        // Padding differs by field: a stored Items {4} gains kEmpty in its free slots, while
        // Waepons and NivelMaximo gain zeros.
        std::vector<int> expected;
        // The exact log line, or nullptr where the array has to be fitted without a message.
        const char* line;
    } cases[] = {
        {"Items", encodeIntArray({4, 5, 6, 7, 8}), {4, 5, 6}, nullptr},
        {"Items", encodeIntArray({4}), {4, kEmpty, kEmpty}, nullptr},
        {"Items", base64Encode({1}), {0, kEmpty, kEmpty}, nullptr},
        {"Items", base64Encode({1, 0, 0, 0, 0, 0}), {0, kEmpty, kEmpty}, "Corrupt preference file for Items"},
        {"Items", "not Base64!", {0, kEmpty, kEmpty}, "Corrupt preference file for Items"},
        {"Waepons", encodeBoolArray({false, true, true}), {0, 1, 1, 0, 0, 0, 0}, nullptr},
        {"Waepons", encodeBoolArray(std::vector<bool>(9, true)), {1, 1, 1, 1, 1, 1, 1}, nullptr},
        {"Waepons", encodeIntArray({1}), {1, 0, 0, 0, 0, 0, 0}, "Waepons is not a boolean array"},
        // The empty-slot marker is owned after start-up whatever was stored.
        {"ItemUsed", encodeBoolArray(longItemsUsed), {0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, nullptr},
        {"ItemUsed", encodeBoolArray({false, false, false}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, nullptr},
        {"NivelMaximo", encodeIntArray({5, 27}), {5, 27, 0, 0, 0}, nullptr},
        {"NivelMaximo", encodeBoolArray({}), {1, 0, 0, 0, 0}, "NivelMaximo is not a Int32 array"},
        {"EstrellasNivel", encodeIntArray({3, 2}), twoStars, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        Globals::restoreInitialState();
        store.deleteAll();
        // Writes the encoded text directly, bypassing the array setters, so that texts they would
        // not produce can be stored as well.
        store.setString(c.key, c.text);
        gs::LogCapture cap;
        Globals::startUp();
        EXPECT_EQ(field(c.key), c.expected);
        if (c.line == nullptr) {
            EXPECT_TRUE(cap.lines().empty());
        } else {
            // Guards the index on the next line. A failure here leaves the whole test, so the
            // remaining cases do not run.
            ASSERT_EQ(cap.lines().size(), 1u);
            EXPECT_EQ(cap.lines()[0].text, c.line);
        }
    }
}

// A damaged save is brought into range where it would break play, one line naming the key, and no other
// saved value moves.
TEST_F(GlobalsTest, OutOfRangeSavedValuesAreBroughtIntoRange) {
    std::vector<int> stars(100, 1);
    // Writes a complete valid save by way of guardar, so that each case starts from the same keys
    // and its damage touches only what it names.
    const auto saveAGame = [&] {
        Globals::restoreInitialState();
        store.deleteAll();
        Globals::bien = 2;
        Globals::Vidas = 4;
        Globals::ExperienciaRango = 77;
        Globals::Gemas = 900;
        Globals::Rango = 6;
        Globals::Weapon = 3;
        // Weapons 2 and 3 are owned. An unusable weapon number falls back to the first owned one,
        // hence the 2 expected for 7 and for -1, and to 0 when none is owned. Weapon 6 is kept
        // although its flag is false: only the number's range is checked.
        Globals::Weapons = {false, false, true, true, false, false, false};
        Globals::Items = {1, kEmpty, kEmpty};
        Globals::EstrellasNivel = stars;
        Globals::guardar();
    };
    std::vector<int> damagedStars = stars;
    // Stars are held to 0 to 3, so the 7 becomes 3 and the -2 becomes 0. Both are in one array and
    // share a single log line.
    damagedStars[4] = 7;
    damagedStars[9] = -2;
    std::vector<int> heldStars = stars;
    heldStars[4] = 3;
    heldStars[9] = 0;
    const struct {
        const char* what;
        std::function<void()> damage;
        // Rank 1 is expected for both -4 and 0, but only -4 is logged, because 0 is also what a
        // device without the key yields.
        int weapon, rank;
        std::vector<int> stars;
        const char* key;  // the key the one log line names; nullptr for none
    } cases[] = {
        {"intact", [] {}, 3, 6, stars, nullptr},
        {"weapon 7", [&] { store.setInt("Weapon", 7); }, 2, 6, stars, "\"Weapon\""},
        {"weapon -1", [&] { store.setInt("Weapon", -1); }, 2, 6, stars, "\"Weapon\""},
        {"weapon 6 kept", [&] { store.setInt("Weapon", 6); }, 6, 6, stars, nullptr},
        {"weapon 9, none owned",
         [&] {
             // Two keys change here, yet one line is expected: owning no weapon is accepted in
             // silence and only the weapon number is reported.
             store.setInt("Weapon", 9);
             PrefsArray::setBoolArray("Waepons", std::vector<bool>(7, false));
         },
         0, 6, stars, "\"Weapon\""},
        {"rank -4", [&] { store.setInt("Range", -4); }, 3, 1, stars, "\"Range\""},
        {"rank 0 is a fresh device", [&] { store.setInt("Range", 0); }, 3, 1, stars, nullptr},
        {"stars 7 and -2", [&] { PrefsArray::setIntArray("EstrellasNivel", damagedStars); }, 3, 6, heldStars,
         "\"EstrellasNivel\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        saveAGame();
        // Must come between the save and the load, as a save made afterwards would write the good
        // values back.
        c.damage();
        // Recognised by the end of the case name, so renaming that case would bring back the
        // ownership check, which its replaced flags cannot meet.
        const bool ownsNone = std::string_view(c.what).ends_with("none owned");
        // The save was made from these same statics. Without this reset a field that the load
        // skipped would still hold its right value.
        Globals::restoreInitialState();
        gs::LogCapture cap;
        Globals::startUp();
        EXPECT_EQ(Globals::Weapon, c.weapon);
        EXPECT_EQ(Globals::Rango, c.rank);
        EXPECT_EQ(Globals::EstrellasNivel, c.stars);
        if (c.key) {
            ASSERT_EQ(cap.lines().size(), 1u);
            // Looks only for the key in its quotes, leaving the rest of the message free to
            // change.
            EXPECT_NE(cap.lines()[0].text.find(c.key), std::string::npos) << cap.lines()[0].text;
        } else {
            EXPECT_TRUE(cap.lines().empty());
        }
        // Nothing else of the save changed.
        EXPECT_EQ(Globals::bien, 2);
        EXPECT_EQ(Globals::Vidas, 4);
        EXPECT_EQ(Globals::ExperienciaRango, 77);
        EXPECT_EQ(Globals::Gemas, 900);
        EXPECT_EQ(Globals::Items, (std::vector<int>{1, kEmpty, kEmpty}));
        if (!ownsNone) {
            EXPECT_EQ(Globals::Weapons, (std::vector<bool>{false, false, true, true, false, false, false}));
        }
    }
}

// Hostile stored counters and arrays: each key brought into its range, with one line naming it, and a value
// play itself can leave (one past a batch's last level once it is won) loads untouched.
TEST_F(GlobalsTest, HostileStoredValuesLoadInRange) {
    // Returns the write instead of doing it, because the table is built before the loop clears the
    // store for each case. Key and value are copied, since these parameters are gone by the time
    // the write runs; the store is a fixture member and is held by reference.
    const auto setInt = [&](const char* key, int v) {
        return [&store = store, key, v] { store.setInt(key, v); };
    };
    // The array counterpart, which reaches the store through PrefsArray and therefore needs no
    // reference to it.
    const auto setInts = [](const char* key, std::vector<int> v) {
        return [key, v] { PrefsArray::setIntArray(key, v); };
    };
    const auto one = [](int v) { return std::vector<int>{v}; };
    // The readers are functions so that they fetch the statics after start-up. Plain values in the
    // table would be those from before the load.
    const std::function<std::vector<int>()> vidas = [] { return std::vector<int>{Globals::Vidas}; };
    const std::function<std::vector<int>()> gemas = [] { return std::vector<int>{Globals::Gemas}; };
    const std::function<std::vector<int>()> crystales = [] { return std::vector<int>{Globals::Crystales}; };
    // The three result counts are read together because they share a default: a negative count
    // becomes 0, then all three are 0 and regular becomes 1, giving {0, 1, 0}.
    const std::function<std::vector<int>()> stats = [] {
        return std::vector<int>{Globals::bien, Globals::regular, Globals::mal};
    };
    // Levels run from 1 to 100. A stored 101 is held to 100 and -7 to 1, each with a warning,
    // whereas 0 becomes 1 without one.
    const std::function<std::vector<int>()> nivel = [] { return std::vector<int>{Globals::Nivel}; };
    // Slots outside 0 to 9 are emptied, not held to the nearest item, so neither INT_MAX nor -1
    // turns into an item the player never had.
    const std::function<std::vector<int>()> items = [] { return Globals::Items; };
    // Batch i, counted from 0, accepts 20i+1 to 20i+21, or 0 while closed. Above that it is held
    // to the upper end, below it is closed: for the third batch 101 becomes 61 and 40 becomes 0.
    // The first batch is never closed, so its 0 becomes 1, uncounted in the warning.
    const std::function<std::vector<int>()> unlocked = [] { return Globals::NivelMaximo; };
    // Three unrelated counters in one reader, so that each case also shows the other two staying
    // at 0.
    const std::function<std::vector<int>()> others = [] {
        return std::vector<int>{Globals::ExperienciaRango, Globals::EnemyDestroy,
                                Globals::CrystalesCambiados};
    };
    const struct {
        const char* what;
        // Puts the damaged value into the store. It runs after deleteAll, so every other key is
        // missing and takes its default.
        std::function<void()> store;
        std::function<std::vector<int>()> loaded;
        std::vector<int> expected;
        const char* line;  // the one warning; nullptr for none
    } cases[] = {
        {"lives INT_MIN", setInt("Vidas", INT_MIN), vidas, one(0),
         "saved \"Vidas\" -2147483648 is below 0: 0"},
        {"lives -5", setInt("Vidas", -5), vidas, one(0), "saved \"Vidas\" -5 is below 0: 0"},
        {"lives INT_MAX kept", setInt("Vidas", INT_MAX), vidas, one(INT_MAX), nullptr},
        {"gems INT_MIN", setInt("Gemas", INT_MIN), gemas, one(0),
         "saved \"Gemas\" -2147483648 is below 0: 0"},
        {"gems -5", setInt("Gemas", -5), gemas, one(0), "saved \"Gemas\" -5 is below 0: 0"},
        {"crystals INT_MIN", setInt("Crystales", INT_MIN), crystales, one(0),
         "saved \"Crystales\" -2147483648 is below 0: 0"},
        {"crystals -5", setInt("Crystales", -5), crystales, one(0), "saved \"Crystales\" -5 is below 0: 0"},
        {"experience -1",
         setInt("Experiencia", -1),
         others,
         {0, 0, 0},
         "saved \"Experiencia\" -1 is below 0: 0"},
        {"kills INT_MIN",
         setInt("Muertos", INT_MIN),
         others,
         {0, 0, 0},
         "saved \"Muertos\" -2147483648 is below 0: 0"},
        {"exchanged -3",
         setInt("CrystalesCambiados", -3),
         others,
         {0, 0, 0},
         "saved \"CrystalesCambiados\" -3 is below 0: 0"},
        // With every result count at zero the fresh device's one middling result applies.
        {"bien -1", setInt("bien", -1), stats, {0, 1, 0}, "saved \"bien\" -1 is below 0: 0"},
        {"mal INT_MIN", setInt("mal", INT_MIN), stats, {0, 1, 0}, "saved \"mal\" -2147483648 is below 0: 0"},
        {"regular -2", setInt("regular", -2), stats, {0, 1, 0}, "saved \"regular\" -2 is below 0: 0"},
        {"level 0 is a fresh device", setInt("Nivel", 0), nivel, one(1), nullptr},
        {"level -7", setInt("Nivel", -7), nivel, one(1), "saved \"Nivel\" -7 is no level: level 1"},
        {"level 101", setInt("Nivel", 101), nivel, one(100), "saved \"Nivel\" 101 is no level: level 100"},
        {"item slots",
         setInts("Items", {INT_MAX, INT_MIN, -1}),
         items,
         {kEmpty, kEmpty, kEmpty},
         "saved \"Items\": 3 slots outside 0 to 9, emptied"},
        {"item slots 10 and 9",
         setInts("Items", {10, 9, 4}),
         items,
         {kEmpty, kEmpty, 4},
         "saved \"Items\": 1 slots outside 0 to 9, emptied"},
        {"unlocked levels",
         setInts("NivelMaximo", {INT_MAX, -7, 101, 0, INT_MIN}),
         unlocked,
         {21, 0, 61, 0, 0},
         "saved \"NivelMaximo\": 4 batches outside their levels, held to them"},
        {"first batch 0 is a fresh device, a level of another batch",
         setInts("NivelMaximo", {0, 5, 41, 62, 100}),
         unlocked,
         {1, 0, 41, 62, 100},
         "saved \"NivelMaximo\": 1 batches outside their levels, held to them"},
        {"every batch won",
         setInts("NivelMaximo", {21, 41, 61, 81, 101}),
         unlocked,
         {21, 41, 61, 81, 101},
         nullptr},
        {"batches at their edges",
         setInts("NivelMaximo", {1, 21, 0, 61, 81}),
         unlocked,
         {1, 21, 0, 61, 81},
         nullptr},
        {"batches one past",
         setInts("NivelMaximo", {22, 42, 40, 82, 102}),
         unlocked,
         {21, 41, 0, 81, 101},
         "saved \"NivelMaximo\": 5 batches outside their levels, held to them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::restoreInitialState();
        store.deleteAll();
        // Runs before the log capture starts, so the one line counted below comes from start-up
        // alone.
        c.store();
        gs::LogCapture cap;
        Globals::startUp();
        EXPECT_EQ(c.loaded(), c.expected);
        if (c.line == nullptr) {
            // The streamed text is evaluated only when the expectation fails, and then there is at
            // least one line to index.
            EXPECT_TRUE(cap.lines().empty()) << cap.lines()[0].text;
        } else {
            ASSERT_EQ(cap.lines().size(), 1u);
            // A repaired save is a warning, unlike a bad row in the level table, which is logged
            // as an error.
            EXPECT_EQ(cap.lines()[0].level, gs::LogLevel::Warning);
            EXPECT_EQ(cap.lines()[0].text, c.line);
        }
    }
}

// The missions' targets and rewards are counts as well: one below zero is held to zero, one line a key.
TEST_F(GlobalsTest, HostileMissionCountsLoadInRange) {
    // There are 24 missions. Five is also the default, so the untouched entries cannot tell a
    // loaded value from a filled one; here only the three negative ones matter.
    std::vector<int> targets(24, 5), rewards(24, 5);
    targets[3] = INT_MIN;
    targets[7] = -1;
    rewards[0] = -5;
    PrefsArray::setIntArray("MisionesCantidad", targets);
    PrefsArray::setIntArray("MisionesExperiencia", rewards);
    gs::LogCapture cap;
    Globals::CargarMisiones();
    // Turns the two inputs into the expected arrays. This has to follow the writes to the store,
    // which must carry the negative values.
    targets[3] = targets[7] = rewards[0] = 0;
    EXPECT_EQ(Globals::CantidadParaMissiones, targets);
    EXPECT_EQ(Globals::ExperienciaParaMisiones, rewards);
    // One line for each array, however many entries were raised, with the targets reported before
    // the rewards.
    ASSERT_EQ(cap.lines().size(), 2u);
    EXPECT_EQ(cap.lines()[0].text, "saved \"MisionesCantidad\": 2 missions below 0, held to 0");
    EXPECT_EQ(cap.lines()[1].text, "saved \"MisionesExperiencia\": 1 missions below 0, held to 0");
}

// Rows are found at level minus 1. The sampled levels include the first of each batch of twenty,
// where a table shifted by a row would show at once.
TEST_F(GlobalsTest, StarTableRowsAreLevels) {
    Globals::CargarPuntosHastaEstrellas();
    const std::pair<int, std::array<int, 3>> rows[] = {
        {1, {100, 175, 300}},     {2, {100, 150, 210}},        {20, {15000, 18000, 21000}},
        {21, {3000, 3300, 3700}}, {41, {1365, 1430, 1500}},    {57, {3250, 3445, 3651}},
        {61, {6000, 6500, 7500}}, {81, {10500, 11600, 12800}}, {100, {31000, 62000, 93000}},
    };
    for (const auto& [level, stars] : rows)
        EXPECT_EQ(Globals::PuntosHastaEstrellas[level - 1], stars) << level;
    // The three thresholds must be above zero and never fall from one star to the next; equal
    // neighbours are accepted.
    for (const auto& row : Globals::PuntosHastaEstrellas) {
        EXPECT_LT(0, row[0]);
        EXPECT_LE(row[0], row[1]);
        EXPECT_LE(row[1], row[2]);
    }
}

// The samples sit on both sides of the jumps after ranks 10, 20 and 30: going from 20 to 21, for
// example, raises the need from 2240 to 3026.
TEST_F(GlobalsTest, NextRango) {
    const std::pair<int, int> cases[] = {{1, 100},   {10, 1000},  {11, 1172},  {15, 1635},
                                         {20, 2240}, {21, 3026},  {25, 4062},  {30, 5700},
                                         {31, 7717}, {35, 11003}, {40, 16800}, {50, 36250}};
    for (const auto& [rango, need] : cases) {
        Globals::Rango = rango;
        EXPECT_EQ(Globals::NextRango(), need) << rango;
    }
    // For a rank this large the result has to stop at INT_MAX instead of wrapping to a negative
    // need.
    Globals::Rango = 100000;
    EXPECT_EQ(Globals::NextRango(), INT_MAX);
}

// The largest of the three counts decides: bien gives 3, regular 2 and mal 1. A tie goes to the
// lower rating, so 2, 2, 1 gives 2 and 2, 1, 2 gives 1, as do three equal counts.
TEST_F(GlobalsTest, GetStadistic) {
    const struct {
        int bien, regular, mal, rating;
    } cases[] = {
        {2, 2, 1, 2}, {1, 1, 1, 1}, {0, 0, 0, 1}, {3, 1, 1, 3}, {3, 2, 0, 3},
        {1, 3, 1, 2}, {1, 1, 3, 1}, {2, 1, 2, 1}, {1, 2, 2, 1}, {0, 1, 0, 2},
    };
    for (const auto& c : cases) {
        Globals::bien = c.bien;
        Globals::regular = c.regular;
        Globals::mal = c.mal;
        EXPECT_EQ(Globals::getStadistic(), c.rating) << c.bien << "," << c.regular << "," << c.mal;
    }
}

// The second argument decides whether the call pays or only asks. With 100 gems a price of 100 can
// be paid and leaves 0, while 101 is refused; when only asked, the call answers the same but
// leaves gems and store alone.
TEST_F(GlobalsTest, ComprarSpendsAndSavesOnlyWhenAskedAndAffordable) {
    const struct {
        int precio;
        bool disponible;
        bool result;
        int gemasAfter;
        bool saved;
    } cases[] = {
        {50, true, true, 50, true},     {100, true, true, 0, true},     {50, false, true, 100, false},
        {100, false, true, 100, false}, {101, true, false, 100, false}, {101, false, false, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.precio) + (c.disponible ? " spend" : " test"));
        // The key has to be absent beforehand, as its presence afterwards is the evidence that
        // this call saved.
        store.deleteAll();
        Globals::Gemas = 100;
        EXPECT_EQ(Globals::comprar(c.precio, c.disponible), c.result);
        EXPECT_EQ(Globals::Gemas, c.gemasAfter);
        EXPECT_EQ(store.hasKey("Gemas"), c.saved);
        if (c.saved) {
            EXPECT_EQ(store.getInt("Gemas"), c.gemasAfter);
        }
    }
}

// Adds to the gems rather than replacing them, and a negative amount takes away: 100 and -30 leave
// 70. The INT_MAX case exceeds an int when added to 9999999, so the cap must hold without the sum
// wrapping.
TEST_F(GlobalsTest, SetDineroCapsTheGems) {
    const struct {
        int before, entrada, after;
    } cases[] = {{0, 5, 5},
                 {9999990, 20, 9999999},
                 {9999999, INT_MAX, 9999999},
                 {100, -30, 70},
                 {0, 9999999, 9999999}};
    for (const auto& c : cases) {
        Globals::Gemas = c.before;
        Globals::SetDinero(c.entrada);
        EXPECT_EQ(Globals::Gemas, c.after) << c.before << " + " << c.entrada;
    }
}

// A bad row costs only its own level: it is logged, remembered under its index and loaded as zero,
// and the rows after it keep their places.
TEST_F(GlobalsTest, BadTimeAndPointsLinesLeaveTheirLevelAtZero) {
    TempDir dir;
    {
        // Binary mode keeps the written line ends as they are, so the rows ending in a carriage
        // return reach the parser unchanged on any platform.
        std::ofstream out(dir.path / "TimeAndPoints.txt", std::ios::binary);
        // The first three rows are good, the second and third only after trimming blanks, the tab
        // and the carriage return. The eight after them are bad in different ways; the empty line
        // counts as a row, so later rows do not move up a level.
        out << "60,100\n"
               " 45 , 200 \r\n"
               "\t30,300\r\n"
               "90\n"
               "abc,10\n"
               "10,2.5\n"
               "\n"
               "5,6,7\n"
               "-5,10\n"
               "99999999999,1\n"
               "0x10,5\n";
        // Adds rows 12 to 99, which makes 99 in all and leaves level 100 without one.
        for (int level = 12; level <= 99; ++level) out << level << "," << level * 10 << "\n";
    }
    gs::setTextResourceRoot(dir.path);
    gs::LogCapture cap;
    Globals::cargarTiempoyPuntos();
    const std::vector<std::string> expectedLines = {
        "TimeAndPoints row 4, field 2 (points): missing (a row has 2 fields, this one 1)",
        "TimeAndPoints row 5, field 1 (seconds): \"abc\" is not a whole number",
        "TimeAndPoints row 6, field 2 (points): \"2.5\" is not a whole number",
        "TimeAndPoints row 7, field 1 (seconds): empty",
        "TimeAndPoints row 8, field 3: one too many (a row has 2 fields, this one 3)",
        "TimeAndPoints row 9, field 1 (seconds): -5 is not 1 to 3600",
        "TimeAndPoints row 10, field 1 (seconds): \"99999999999\" is not 1 to 3600",
        "TimeAndPoints row 11, field 1 (seconds): \"0x10\" is not a whole number",
        "TimeAndPoints row 100: missing (the table has 99 rows)"};
    std::vector<std::string> lines;
    for (const auto& l : cap.lines()) {
        EXPECT_EQ(l.level, gs::LogLevel::Error);
        lines.push_back(l.text);
    }
    EXPECT_EQ(lines, expectedLines);
    ASSERT_EQ(Globals::timeAndPointsProblems.size(), 100u);
    // Indexed by level minus 1, so entry 4 belongs to row 5, the second bad one. A good row such
    // as row 12 has an empty string.
    EXPECT_EQ(Globals::timeAndPointsProblems[4], expectedLines[1]);  // kept for the level start
    EXPECT_EQ(Globals::timeAndPointsProblems[11], "");
    ASSERT_EQ(Globals::TiempoPorStage.size(), 100u);
    ASSERT_EQ(Globals::PuntosPorStage.size(), 100u);
    // Rows 2 and 3 yield plain 45, 200 and 30, 300, which shows that the surrounding blanks were
    // dropped.
    const std::pair<int, int> firstThree[] = {{60, 100}, {45, 200}, {30, 300}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Globals::TiempoPorStage[i], firstThree[i].first);
        EXPECT_EQ(Globals::PuntosPorStage[i], firstThree[i].second);
    }
    // Both values are zero even if one field was readable: row 6 has a valid 10 for its seconds,
    // but its points of 2.5 void the pair.
    for (const int n : {4, 5, 6, 7, 8, 9, 10, 11, 100}) {
        EXPECT_EQ(Globals::TiempoPorStage[n - 1], 0) << n;
        EXPECT_EQ(Globals::PuntosPorStage[n - 1], 0) << n;
    }
    // The last row present still lands on its own level, 99, in spite of the eight bad rows before
    // it.
    EXPECT_EQ(Globals::TiempoPorStage[98], 99);
    EXPECT_EQ(Globals::PuntosPorStage[98], 990);
}

TEST_F(GlobalsTest, MissingTimeAndPointsLogsOnceAndStartUpGoesOn) {
    TempDir dir;
    // Has to run before the root is changed, because the source path is built from the current
    // root. With this table in place, TimeAndPoints is the only one left out and a single log line
    // can be expected.
    fs::copy_file(gs::textResourceRoot() / "ManagerNavesV3.txt", dir.path / "ManagerNavesV3.txt");
    gs::setTextResourceRoot(dir.path);
    gs::LogCapture cap;
    Globals::startUp();
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0].text, "Text resource not found: TimeAndPoints");
    // The tables still get their full hundred entries, so code that indexes them by level finds a
    // zero instead of reading past the end.
    EXPECT_EQ(Globals::TiempoPorStage, std::vector<int>(100, 0));
    EXPECT_EQ(Globals::PuntosPorStage, std::vector<int>(100, 0));
    ASSERT_EQ(Globals::timeAndPointsProblems.size(), 100u);
    // A missing table gives every level its own message, here for row 42 at index 41, although
    // only one line goes to the log.
    EXPECT_EQ(Globals::timeAndPointsProblems[41], "TimeAndPoints row 42: the table is missing");
    EXPECT_EQ(Globals::Nivel, 1);
}

// Checks the real table against the star thresholds, so changing the numbers in one of them may
// require a change in the other.
TEST_F(GlobalsTest, ShippedTimeAndPointsFitsTheStarTable) {
    const fs::path file = gs::textResourceRoot() / "TimeAndPoints.txt";
    // Read as raw bytes, since a text-mode stream could translate line ends and hide a carriage
    // return.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 100);
    EXPECT_TRUE(bytes.ends_with("\n"));

    gs::LogCapture cap;
    Globals::cargarTiempoyPuntos();
    Globals::CargarPuntosHastaEstrellas();
    EXPECT_TRUE(cap.lines().empty());
    double lastShare = 0;
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const int seconds = Globals::TiempoPorStage[i];
        const int points = Globals::PuntosPorStage[i];
        const auto& stars = Globals::PuntosHastaEstrellas[i];
        const bool firstBatch = i < 20;
        // The first twenty levels give at least 45 seconds, the later ones at least 30.
        const int shortest = firstBatch ? 45 : 30;
        EXPECT_GE(seconds, shortest);
        EXPECT_LE(seconds, 600);
        EXPECT_EQ(seconds % 5, 0);
        // At about 9 points a second a good player reaches three stars in time, unless the cap holds it.
        if (seconds < 600) {
            EXPECT_GE(seconds * 9, stars[2]);
        }
        if (seconds > shortest) {
            // Together with the check above, this makes the time the smallest multiple of 5 that
            // suffices. Level 21 needs 3700 points: 415 seconds give 3735, while 410 give only
            // 3690. Levels already at the shortest time are exempt, as they may have more than
            // they need.
            EXPECT_LT((seconds - 5) * 9, stars[2]);
        }
        if (!firstBatch) {
            // From level 21 on, the points needed to pass are exactly those of the first star.
            EXPECT_EQ(points, stars[0]);
            continue;
        }
        // The first batch eases a newcomer in: level 1 asks well under its one star, and no level asks a
        // smaller share of its own than the level before, up to the whole at level 20.
        const double share = static_cast<double>(points) / stars[0];
        EXPECT_GE(share, lastShare);
        // Keeps levels 1 to 19 below their full first star. Level 1 asks 35 of 100 points, a share
        // of 0.35.
        EXPECT_LE(share, i == 19 ? 1.0 : 0.99);
        if (i == 0) {
            EXPECT_LE(share, 0.5);
        }
        lastShare = share;
    }
    EXPECT_EQ(Globals::PuntosPorStage[19], Globals::PuntosHastaEstrellas[19][0]);
}

// Covers three states of the store: no mission keys, both arrays complete, and one short with the
// other missing.
TEST_F(GlobalsTest, CargarMisiones) {
    const std::vector<int> fives(24, 5);
    Globals::CargarMisiones();
    EXPECT_EQ(Globals::CantidadParaMissiones, fives);
    EXPECT_EQ(Globals::ExperienciaParaMisiones, fives);
    // With neither key stored, the load writes its fives back, unlike start-up, which leaves a
    // fresh store untouched.
    EXPECT_EQ(PrefsArray::getIntArray("MisionesCantidad"), fives);
    EXPECT_EQ(PrefsArray::getIntArray("MisionesExperiencia"), fives);

    std::vector<int> cantidad(24);
    std::vector<int> experiencia(24);
    for (int i = 0; i < 24; ++i) {
        cantidad[i] = i + 1;
        // Runs down while the other array runs up, so exchanging the two keys would be noticed.
        experiencia[i] = 100 - i;
    }
    PrefsArray::setIntArray("MisionesCantidad", cantidad);
    PrefsArray::setIntArray("MisionesExperiencia", experiencia);
    // Clears the pending state, so any change seen after the next load would have been written by
    // that load.
    store.commit();
    Globals::CargarMisiones();
    EXPECT_EQ(Globals::CantidadParaMissiones, cantidad);
    EXPECT_EQ(Globals::ExperienciaParaMisiones, experiencia);
    EXPECT_FALSE(store.hasPendingChanges());

    // Missions index both arrays by id, so a short or lost one is completed with fives.
    PrefsArray::setIntArray("MisionesCantidad", {9, 8});
    store.deleteKey("MisionesExperiencia");
    store.commit();
    Globals::CargarMisiones();
    std::vector<int> fitted = fives;
    fitted[0] = 9;
    fitted[1] = 8;
    EXPECT_EQ(Globals::CantidadParaMissiones, fitted);
    EXPECT_EQ(Globals::ExperienciaParaMisiones, fives);
    // The completion happens in memory only: the stored array still has two entries and the
    // deleted key is not created again.
    EXPECT_FALSE(store.hasPendingChanges());
}

// Rank and experience come from the store, while the rest of the test game is set by the call
// itself and must not reach the player's save.
TEST_F(GlobalsTest, PruebaSetsUpATestGameWithoutSaving) {
    store.setInt("Experiencia", 77);
    store.setInt("Range", 4);
    store.commit();
    // Given other values first, so that the zeros checked below are the work of the call.
    Globals::Weapon = 5;
    Globals::Puntos = 12;
    Globals::EstadoCamara = 2;
    gs::LogCapture cap;
    Globals::prueba();
    EXPECT_TRUE(cap.contains("Todo"));
    EXPECT_EQ(Globals::Weapon, 0);
    EXPECT_EQ(Globals::EstadoCamara, 0);
    EXPECT_EQ(Globals::ExperienciaRango, 77);
    EXPECT_EQ(Globals::Rango, 4);
    EXPECT_EQ(Globals::Nivel, 1);
    EXPECT_EQ(Globals::Idioma, 1);
    EXPECT_EQ(Globals::Puntos, 0);
    // Crystals, lives, gems and stars are checked against bounds only; no exact amount is expected
    // of them.
    EXPECT_GE(Globals::Crystales, 5);
    EXPECT_LE(Globals::Crystales, 49);
    EXPECT_GE(Globals::Vidas, 5);
    EXPECT_LE(Globals::Vidas, 49);
    EXPECT_GE(Globals::Gemas, 50);
    EXPECT_LE(Globals::Gemas, 1000);
    ASSERT_EQ(Globals::EstrellasNivel.size(), 100u);
    for (const int stars : Globals::EstrellasNivel) {
        EXPECT_GE(stars, 1);
        EXPECT_LE(stars, 3);
    }
    EXPECT_EQ(Globals::PuntosHastaEstrellas[99][2], 93000);
    EXPECT_EQ(Globals::Items, (std::vector<int>{1, 2, 3}));
    // The marker's flag at index 9 is off here, in contrast to a normal start-up, which turns it
    // on.
    EXPECT_EQ(asInts(Globals::ItemsUsed), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Globals::Weapons, kFreshWeapons);
    // Each entry lies within its own batch of twenty levels, so all five batches count as open.
    EXPECT_EQ(Globals::NivelMaximo, (std::vector<int>{15, 31, 55, 80, 93}));
    EXPECT_FALSE(store.hasPendingChanges());
}

// Fills the fields with other values first, so that a field the reset forgets shows up below. The
// values expected are those from before any load, which are not the defaults of a fresh device.
TEST_F(GlobalsTest, RestoreInitialStateGivesTheFirstUseValues) {
    Globals::startUp();
    Globals::prueba();
    Globals::CargarMisiones();
    Globals::InfiniteRecord = 5;
    Globals::InfiniteMode = true;
    Globals::CrystalesCambiados = 2;
    Globals::OnMenu = false;
    Globals::TimeCrystales = 9;
    Globals::PruebasEnUI = true;
    Globals::Congelar = Globals::onda = Globals::GameOver = Globals::Win = Globals::Destruir =
        Globals::Pause = true;
    Globals::bien = Globals::mal = Globals::EnemyDestroy = Globals::Weapon = Globals::EstadoCamara = 3;
    Globals::Puntos = 4.5;
    Globals::restoreInitialState();

    EXPECT_EQ(Globals::InfiniteRecord, 0);
    EXPECT_FALSE(Globals::InfiniteMode);
    EXPECT_TRUE(Globals::CantidadParaMissiones.empty());
    EXPECT_TRUE(Globals::ExperienciaParaMisiones.empty());
    EXPECT_EQ(Globals::CrystalesCambiados, 0);
    EXPECT_TRUE(Globals::OnMenu);
    EXPECT_EQ(Globals::TimeCrystales, 0);
    EXPECT_FALSE(Globals::PruebasEnUI);
    // The time and points tables go back to empty, while the stars keep their hundred zeros. Code
    // that indexes by level therefore needs a load first.
    EXPECT_TRUE(Globals::TiempoPorStage.empty());
    EXPECT_TRUE(Globals::PuntosPorStage.empty());
    EXPECT_EQ(Globals::EstrellasNivel, std::vector<int>(100, 0));
    // Automatico is included because start-up turns it on. The flags are tested as one, so a
    // failure does not tell which of them stayed set.
    EXPECT_FALSE(Globals::Congelar || Globals::onda || Globals::Automatico || Globals::GameOver ||
                 Globals::Win || Globals::Destruir || Globals::Pause);
    for (const int v : {Globals::bien, Globals::regular, Globals::mal, Globals::Crystales, Globals::Vidas,
                        Globals::Idioma, Globals::ExperienciaRango, Globals::Nivel, Globals::EnemyDestroy,
                        Globals::Gemas, Globals::Rango, Globals::Weapon, Globals::EstadoCamara})
        EXPECT_EQ(v, 0);
    // Zeros here mean item 0 in all three slots, not empty slots; the empty marker is only put in
    // by loading.
    EXPECT_EQ(Globals::Items, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Globals::ItemsUsed, std::vector<bool>(10, false));
    EXPECT_EQ(Globals::Weapons, std::vector<bool>(7, false));
    EXPECT_EQ(Globals::NivelMaximo, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Globals::Puntos, 0);
    EXPECT_EQ(Globals::PuntosHastaEstrellas[0], (std::array<int, 3>{0, 0, 0}));
}
