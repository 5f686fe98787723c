// The saved progress against what a player's disk can hold: rows of the wrong kind, a damaged file, a folder
// that cannot be written, another process's locks, and a kill in the middle of a save.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/Globals.h"
#include "game/ItemTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TextResources.h"
#include "support/ReadOnlyFolder.h"
#include "support/SqliteFile.h"
#include "support/StaticStateGuard.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
using gs::test::TempDir;
constexpr int kEmpty = ItemTable::kEmptySlot;

class SavedProgress : public ::testing::Test {
  protected:
    gs::PreferenceStore memory;
    gs::test::StaticStateGuard guard{&memory};
};

std::string linesOf(const gs::LogCapture& cap) {
    std::string all;
    for (const auto& line : cap.lines()) all += line.text + "\n";
    return all;
}

void execSql(const fs::path& dir, const std::string& sql) {
    gs::test::SqliteFile db((dir / "prefs.sqlite3").string());
    ASSERT_TRUE(db.isOpen());
    ASSERT_TRUE(db.exec(sql)) << db.error();
}

// A player's save as the game writes it: six lives, 1234 gems, rank 7, three items in the slots. Gives the
// number of rows it holds.
int writeSave(const fs::path& dir) {
    Globals::restoreInitialState();
    Globals::Vidas = 6;
    Globals::Gemas = 1234;
    Globals::Rango = 7;
    Globals::Items = {4, 7, kEmpty};
    {
        gs::PreferenceStore disk(dir);
        gs::setPrefs(&disk);
        Globals::guardar();
        disk.commit();
        gs::setPrefs(nullptr);
    }
    Globals::restoreInitialState();
    return gs::test::SqliteFile((dir / "prefs.sqlite3").string()).queryInt("SELECT count(*) FROM prefs");
}

// Fills the page of the key index with rubbish, leaving every row of the table as it was.
void breakKeyIndex(const fs::path& dir) {
    const fs::path file = dir / "prefs.sqlite3";
    int pageSize = 0, root = 0;
    {
        gs::test::SqliteFile db(file.string());
        ASSERT_TRUE(db.isOpen());
        pageSize = db.queryInt("PRAGMA page_size");
        root = db.queryInt("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'");
    }
    ASSERT_GT(root, 1);
    ASSERT_FALSE(fs::exists(dir / "prefs.sqlite3-wal"));
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(root - 1) * pageSize);
    f.write(std::string(static_cast<size_t>(pageSize), '\xEE').data(), pageSize);
}

// Something in the way of writing the save, in force from before start-up until it is lifted.
struct Obstacle {
    virtual ~Obstacle() = default;
};

// Another process holding a lock on the save, taken by the given statements, until it is told to let go.
class LockHolder : public Obstacle {
  public:
    LockHolder(const fs::path& dir, std::vector<std::string> statements) {
        int locked[2], letGo[2];
        if (pipe(locked) != 0 || pipe(letGo) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(locked[0]);
            close(letGo[1]);
            auto* db = new gs::test::SqliteFile((dir / "prefs.sqlite3").string());
            bool ok = db->isOpen();
            for (const std::string& sql : statements) ok = ok && db->exec(sql);
            const char answer = ok ? 'y' : 'n';
            (void)!write(locked[1], &answer, 1);
            char go = 0;
            (void)!read(letGo[0], &go, 1);
            delete db;  // the transaction is rolled back
            _exit(0);
        }
        close(locked[1]);
        close(letGo[0]);
        letGo_ = letGo[1];
        char answer = 0;
        took_ = read(locked[0], &answer, 1) == 1 && answer == 'y';
        close(locked[0]);
    }
    ~LockHolder() override {
        if (pid_ <= 0) return;
        close(letGo_);  // the holder's read returns and it closes its connection
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool took() const { return took_; }

  private:
    pid_t pid_ = -1;
    int letGo_ = -1;
    bool took_ = false;
};

// The folder of the save made read-only.
struct ReadOnlyFolder : Obstacle {
    explicit ReadOnlyFolder(const fs::path& dir) : folder(dir) {}
    bool inForce() const { return folder.inForce(); }
    gs::test::ReadOnlyFolder folder;
};

// A read-only folder, with the temporary folder pointed at one of the test's own that must be left empty.
class ReadOnlyFolderOwnTemp : public ReadOnlyFolder {
  public:
    explicit ReadOnlyFolderOwnTemp(const fs::path& dir) : ReadOnlyFolder(dir) {
        if (const char* was = std::getenv("TMPDIR")) saved_ = was;
        setenv("TMPDIR", temp_.path.c_str(), 1);
    }
    ~ReadOnlyFolderOwnTemp() override {
        EXPECT_TRUE(fs::is_empty(temp_.path)) << "a copy of the save was left behind";
        if (saved_) {
            setenv("TMPDIR", saved_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

  private:
    TempDir temp_;
    std::optional<std::string> saved_;
};

// A run killed after it saved the given values, which stay in the write-ahead log; the log's shared-memory
// file is gone too, as a copy of the folder to another disk leaves it.
std::function<void(const fs::path&)> killedAfterLogging(std::string sql) {
    return [=](const fs::path& dir) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto* db = new gs::test::SqliteFile((dir / "prefs.sqlite3").string());
            if (db->isOpen() && db->exec(sql)) raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run could not save";
        ASSERT_GT(fs::file_size(dir / "prefs.sqlite3-wal"), 0u);
        fs::remove(dir / "prefs.sqlite3-shm");
    };
}

// The save's table rebuilt by the given statements, its rows copied over.
std::function<void(const fs::path&)> rebuilt(std::string create) {
    return [=](const fs::path& dir) {
        execSql(dir, "ALTER TABLE prefs RENAME TO stored; " + create +
                         "; INSERT INTO prefs SELECT * FROM stored; DROP TABLE stored");
    };
}

}  // namespace

// Each case starts from a real save, spoils it or puts something in the way, starts the game on it, then
// saves a win and runs frames at 60 a second with the obstacle lifted half a second in. The game must play
// with the saved values, say in one line what it refused, never hold a frame for a lock, and get the win
// onto the disk within a retry interval of the obstacle going.
TEST_F(SavedProgress, HostileSavesArePlayedWithAndWrittenWhenTheyCanBe) {
    struct Expected {
        int vidas = 6;
        int gemas = 1234;
        int rango = 7;
        std::vector<int> items = {4, 7, kEmpty};
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        std::function<std::unique_ptr<Obstacle>(const fs::path&)> obstruct;
        Expected expected;
        std::string line;  // a text of the one line start-up logs; empty when it logs none
    };
    auto row = [](const char* key, const char* intValue, const char* textValue) {
        return [=](const fs::path& dir) {
            execSql(dir, std::string("UPDATE prefs SET int_value = ") + intValue +
                             ", text_value = " + textValue + " WHERE key = '" + key + "'");
        };
    };
    auto lock = [](std::vector<std::string> statements) {
        return [=](const fs::path& dir) -> std::unique_ptr<Obstacle> {
            auto holder = std::make_unique<LockHolder>(dir, statements);
            EXPECT_TRUE(holder->took()) << "the other process could not take its lock";
            return holder;
        };
    };
    const int savedRows = [] {
        TempDir probe;
        return writeSave(probe.path);
    }();
    const Case cases[] = {
        {"a whole number as text",
         row("Vidas", "NULL", "' 5 '"),
         {},
         {.vidas = 5},
         "\"Vidas\" holds the text"},
        {"a real number",
         row("Vidas", "3.6", "NULL"),
         {},
         {.vidas = 4},
         "\"Vidas\" holds the real number 3.6"},
        {"a real number out of range", row("Gemas", "1e300", "NULL"), {}, {.gemas = 0}, "\"Gemas\" holds"},
        {"a blob", row("Gemas", "x'0102'", "NULL"), {}, {.gemas = 0}, "\"Gemas\" holds a blob"},
        {"text that is no number",
         row("Range", "NULL", "'lots'"),
         {},
         {.rango = 1},
         "\"Range\" holds the text"},
        {"a row with no value", row("Vidas", "NULL", "NULL"), {}, {.vidas = 0}, "\"Vidas\" holds no value"},
        {"a number where an array belongs",
         row("Items", "5", "NULL"),
         {},
         {.items = {0, kEmpty, kEmpty}},
         "Corrupt preference file for Items"},
        {"a damaged key index",
         breakKeyIndex,
         {},
         {},
         "keeping the " + std::to_string(savedRows) + " values that still read"},
        {"a read-only folder",
         {},
         [](const fs::path& dir) -> std::unique_ptr<Obstacle> {
             auto folder = std::make_unique<ReadOnlyFolder>(dir);
             EXPECT_TRUE(folder->inForce());
             return folder;
         },
         {},
         "cannot write"},
        {"progress in the log of a read-only folder",
         killedAfterLogging("UPDATE prefs SET int_value = 4 WHERE key = 'Vidas'; "
                            "UPDATE prefs SET int_value = 777 WHERE key = 'Gemas'"),
         [](const fs::path& dir) -> std::unique_ptr<Obstacle> {
             auto folder = std::make_unique<ReadOnlyFolderOwnTemp>(dir);
             EXPECT_TRUE(folder->inForce());
             return folder;
         },
         {.vidas = 4, .gemas = 777},
         "playing with the " + std::to_string(savedRows) + " saved values"},
        // A file whose own schema turns the game's writes down would lose every run's progress.
        {"a trigger refusing new rows",
         [](const fs::path& dir) {
             execSql(dir,
                     "CREATE TRIGGER frozen BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
         },
         {},
         {},
         "keeping the " + std::to_string(savedRows) + " values that still read"},
        {"a CHECK the win fails",
         rebuilt("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER CHECK(int_value <> 25), "
                 "text_value TEXT)"),
         {},
         {},
         "keeping the " + std::to_string(savedRows) + " values that still read"},
        {"a view named prefs",
         [](const fs::path& dir) {
             execSql(dir, "ALTER TABLE prefs RENAME TO stored; CREATE VIEW prefs AS SELECT * FROM stored");
         },
         {},
         {},
         "keeping the " + std::to_string(savedRows) + " values that still read"},
        {"a table without its primary key",
         rebuilt("CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT)"),
         {},
         {},
         "keeping the " + std::to_string(savedRows) + " values that still read"},
        {"another process writing",
         {},
         lock({"BEGIN IMMEDIATE", "INSERT OR REPLACE INTO prefs VALUES('elsewhere', 1, NULL)"}),
         {},
         ""},
        {"another process's exclusive lock",
         {},
         lock({"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "UPDATE prefs SET int_value = 99"}),
         {},
         "cannot write"},
        {"a save without write-ahead log, another process writing",
         [](const fs::path& dir) { execSql(dir, "PRAGMA journal_mode=DELETE"); },
         lock({"BEGIN IMMEDIATE", "INSERT OR REPLACE INTO prefs VALUES('elsewhere', 1, NULL)"}),
         {},
         "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(writeSave(dir.path), savedRows);
        if (c.spoil) c.spoil(dir.path);
        std::unique_ptr<Obstacle> obstacle = c.obstruct ? c.obstruct(dir.path) : nullptr;
        {
            gs::LogCapture cap;
            gs::PreferenceStore disk(dir.path);
            gs::setPrefs(&disk);
            Globals::startUp();
            EXPECT_EQ(Globals::Vidas, c.expected.vidas);
            EXPECT_EQ(Globals::Gemas, c.expected.gemas);
            EXPECT_EQ(Globals::Rango, c.expected.rango);
            EXPECT_EQ(Globals::Items, c.expected.items);
            if (c.line.empty()) {
                EXPECT_TRUE(cap.lines().empty()) << linesOf(cap);
            } else {
                EXPECT_EQ(cap.lines().size(), 1u) << linesOf(cap);
                EXPECT_NE(linesOf(cap).find(c.line), std::string::npos) << linesOf(cap);
                EXPECT_EQ(linesOf(cap).find('\n'), linesOf(cap).size() - 1) << "one line, not several";
            }

            // A win is saved (its kills are counted); frames go on.
            Globals::EnemyDestroy += 25;
            Globals::guardar();
            const Clock::time_point play = Clock::now();
            Clock::time_point lifted = play;
            Clock::duration slowest{};
            while (disk.hasPendingChanges() && Clock::now() - play < 6s) {
                if (obstacle && Clock::now() - play >= 500ms) {
                    obstacle.reset();
                    lifted = Clock::now();
                }
                const Clock::time_point frame = Clock::now();
                disk.commit();
                // Only frames under the obstacle count: the first write after it may wait for the disk.
                if (obstacle) slowest = std::max(slowest, Clock::now() - frame);
                std::this_thread::sleep_for(16ms);
            }
            obstacle.reset();
            EXPECT_FALSE(disk.hasPendingChanges()) << "the win never reached the disk";
            EXPECT_LE(Clock::now() - lifted, gs::PreferenceStore::kRetryInterval + 1s);
            EXPECT_LT(slowest, 50ms) << "a frame waited for another process";
            gs::setPrefs(&memory);
        }
        gs::LogCapture cap;
        gs::PreferenceStore after(dir.path);
        EXPECT_EQ(after.getInt("Muertos"), 25);
        EXPECT_EQ(after.getInt("Gemas"), c.expected.gemas);
        EXPECT_EQ(after.getInt("Vidas", -1), c.expected.vidas);
        EXPECT_EQ(after.getInt("Range"), c.expected.rango);
        EXPECT_TRUE(cap.lines().empty()) << linesOf(cap);
        EXPECT_EQ(gs::test::SqliteFile((dir.path / "prefs.sqlite3").string())
                      .queryInt("SELECT count(*) - count(DISTINCT key) FROM prefs"),
                  0)
            << "a key is stored twice";
        Globals::restoreInitialState();
    }
}

// A run killed at random moments while it saves one win after another: whatever the moment, the save on
// disk is one whole win, never parts of two, and never older than one it had already committed.
TEST_F(SavedProgress, AKillDuringASaveLeavesTheWinBeforeOrAfterIt) {
    // Win number g: every saved value moves with g, so a save holding parts of two wins shows.
    auto progressOf = [](int g) {
        Globals::bien = g;
        Globals::regular = g + 1;
        Globals::mal = g + 2;
        Globals::Crystales = g + 3;
        Globals::Vidas = g + 4;
        Globals::ExperienciaRango = g + 5;
        Globals::Nivel = 1 + (g + 6) % 100;
        Globals::EnemyDestroy = g + 7;
        Globals::Gemas = g + 8;
        Globals::Rango = g + 9;
        // Levels, weapons, item slots, unlocked levels and stars stay in their ranges, which the load holds
        // them to.
        Globals::Weapon = g % 7;
        Globals::Items = {g % 10, (g + 1) % 10, (g + 2) % 10};
        Globals::NivelMaximo = {1 + g % 20, 21 + g % 20, 41 + g % 20, 61 + g % 20, 81 + g % 20};
        for (int i = 0; i < 100; ++i) Globals::EstrellasNivel[i] = (g + i) % 4;
        for (size_t i = 0; i < Globals::ItemsUsed.size(); ++i) Globals::ItemsUsed[i] = ((g >> i) & 1) != 0;
        for (size_t i = 0; i < Globals::Weapons.size(); ++i) Globals::Weapons[i] = ((g >> i) & 1) == 0;
    };
    auto snapshot = [] {
        std::vector<long long> v = {Globals::bien,      Globals::regular,      Globals::mal,
                                    Globals::Crystales, Globals::Vidas,        Globals::ExperienciaRango,
                                    Globals::Nivel,     Globals::EnemyDestroy, Globals::Gemas,
                                    Globals::Rango,     Globals::Weapon};
        v.insert(v.end(), Globals::Items.begin(), Globals::Items.end());
        v.insert(v.end(), Globals::NivelMaximo.begin(), Globals::NivelMaximo.end());
        v.insert(v.end(), Globals::EstrellasNivel.begin(), Globals::EstrellasNivel.end());
        v.insert(v.end(), Globals::ItemsUsed.begin(), Globals::ItemsUsed.end());
        v.insert(v.end(), Globals::Weapons.begin(), Globals::Weapons.end());
        return v;
    };

    TempDir dir;
    std::mt19937 random(15);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            gs::PreferenceStore disk(dir.path);
            gs::setPrefs(&disk);
            Globals::cargar();
            for (int g = Globals::bien + 1;; ++g) {
                progressOf(g);
                Globals::guardar();
                disk.commit();
                if (ready[1] >= 0) {
                    (void)!write(ready[1], &g, sizeof g);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        close(ready[1]);
        int first = 0;
        const bool started = read(ready[0], &first, sizeof first) == sizeof first;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status));

        gs::LogCapture cap;
        gs::PreferenceStore disk(dir.path);
        gs::setPrefs(&disk);
        Globals::restoreInitialState();
        Globals::cargar();
        const std::vector<long long> found = snapshot();
        const int g = Globals::bien;
        progressOf(g);
        EXPECT_EQ(found, snapshot()) << "kill " << round << ": the save mixes win " << g << " with another";
        EXPECT_GE(g, first) << "kill " << round << ": a committed win was lost";
        EXPECT_TRUE(cap.lines().empty()) << linesOf(cap);
        gs::setPrefs(&memory);
    }
}
