/*
 * Exercises the key-value store against real SQLite files in throwaway folders, and then the
 * choice of the default data folder. Where the file matters, one store writes while a second store
 * on the same folder, or a raw SQLite connection, shows or spoils what is on disk. A store deals
 * with a damaged file as it opens and writes at commit or on destruction, so the inner blocks that
 * end a store's life are part of the steps. Captured log lines are counted as well, since a
 * problem has to be reported once and a healthy open has to stay quiet. Two tests change
 * environment variables, which the whole process shares, and put them back afterwards.
 */
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/DataDir.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using gs::test::TempDir;

// Binary mode keeps the bytes as they are on disk, so two results can be compared byte for byte.
// An empty file gives an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a connection of its own, past the store. Opening creates a missing file, which lets
// a case build a table layout from nothing. The ASSERT macros return from this function alone, so
// it has to return void, and the calling test carries on after a failure here.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Without a suffix this finds the moved database itself and passes over its companions, which
// share the prefix; with "-wal" it finds the moved log instead. Directory order is unspecified, so
// the answer is definite only while a single entry matches.
std::optional<fs::path> findDamaged(const fs::path& dir, const std::string& suffix = "") {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind("prefs.sqlite3.damaged-", 0) != 0) continue;
        const bool isCompanion =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (suffix.empty() ? !isCompanion : name.ends_with(suffix)) return entry.path();
    }
    return std::nullopt;
}

}  // namespace

TEST(PreferenceStore, KeysKindsAndDefaults) {
    gs::PreferenceStore store;
    EXPECT_TRUE(store.path().empty());
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", -4), -4);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getString("missing", "x"), "x");
    EXPECT_FALSE(store.hasKey("missing"));
    // Asking for missing keys, with or without a default, must not create them or leave anything
    // to write.
    EXPECT_FALSE(store.hasPendingChanges());

    store.setInt("n", 42);
    store.setString("s", "hola");
    EXPECT_TRUE(store.hasKey("n"));
    EXPECT_EQ(store.getInt("n"), 42);
    EXPECT_EQ(store.getString("s"), "hola");
    // A key holds one kind at a time; asking for the other kind gives the default.
    EXPECT_EQ(store.getString("n", "d"), "d");
    EXPECT_EQ(store.getInt("s", 7), 7);
    store.setString("n", "now text");
    EXPECT_EQ(store.getInt("n", -1), -1);
    EXPECT_EQ(store.getString("n"), "now text");
    store.setInt("n", 3);
    EXPECT_EQ(store.getString("n", "d"), "d");
    EXPECT_EQ(store.getInt("n"), 3);

    store.deleteKey("n");
    EXPECT_FALSE(store.hasKey("n"));
    EXPECT_EQ(store.getInt("n", 9), 9);
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("s"));
}

TEST(PreferenceStore, CurrentStoreCanBeInstalledAndRestored) {
    gs::PreferenceStore mine;
    gs::setPrefs(&mine);
    gs::prefs().setInt("k", 5);
    EXPECT_EQ(mine.getInt("k"), 5);
    // The installed store is a local, so it has to be taken out before the test ends, or prefs()
    // would go on referring to a destroyed object.
    gs::setPrefs(nullptr);
    EXPECT_NE(&gs::prefs(), &mine);
    EXPECT_FALSE(gs::prefs().hasKey("k"));
}

TEST(PreferenceStore, ValuesReachTheFileOnlyOnCommit) {
    TempDir dir;
    // Quotes of both kinds and a whole statement inside the key: it comes back intact, and the
    // table survives, only if keys reach SQLite as data and not as part of the SQL text.
    const std::string oddKey = "it's \"odd\"; DROP TABLE prefs; --";
    gs::PreferenceStore store(dir.path);
    EXPECT_EQ(store.path(), dir.path / "prefs.sqlite3");
    store.setInt("low", INT_MIN);
    store.setInt("high", INT_MAX);
    store.setString(oddKey, "ñandú\n'x'");
    EXPECT_TRUE(store.hasPendingChanges());
    {
        // A second store on the same folder sees what the file holds, not what the first still
        // keeps in memory.
        gs::PreferenceStore before(dir.path);
        EXPECT_FALSE(before.hasKey("low"));
    }
    store.commit();
    EXPECT_FALSE(store.hasPendingChanges());
    {
        gs::PreferenceStore after(dir.path);
        EXPECT_EQ(after.getInt("low"), INT_MIN);
        EXPECT_EQ(after.getInt("high"), INT_MAX);
        EXPECT_EQ(after.getString(oddKey), "ñandú\n'x'");
    }

    // Setting a value it already holds is not a change.
    store.setInt("high", INT_MAX);
    EXPECT_FALSE(store.hasPendingChanges());

    store.deleteKey("low");
    store.commit();
    {
        gs::PreferenceStore after(dir.path);
        EXPECT_FALSE(after.hasKey("low"));
        EXPECT_TRUE(after.hasKey("high"));
    }

    // Both steps fall in one commit, so their order has to survive it: the wipe takes the old
    // rows, and the key set after it stays.
    store.deleteAll();
    store.setInt("fresh", 1);
    store.commit();
    {
        gs::PreferenceStore after(dir.path);
        EXPECT_FALSE(after.hasKey("high"));
        EXPECT_FALSE(after.hasKey(oddKey));
        EXPECT_EQ(after.getInt("fresh"), 1);
    }
}

TEST(PreferenceStore, DestructionCommitsWhatIsPending) {
    TempDir dir;
    { gs::PreferenceStore(dir.path).setInt("late", 3); }
    // The temporary above died at the end of its statement without a commit call, so the 3 can
    // only have come from its destructor.
    EXPECT_EQ(gs::PreferenceStore(dir.path).getInt("late"), 3);
}

TEST(PreferenceStore, UnusableFilesAreMovedAsideAndAFreshOneUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> make;
        bool movedAside;
    };
    // Each entry prepares prefs.sqlite3 in an empty folder and says whether opening a store there
    // should set the file aside.
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& dir) {
             writeFile(dir / "prefs.sqlite3", std::string(3000, 'Z') + "not a database");
         },
         true},
        {"another table layout",
         [](const fs::path& dir) { execSql(dir / "prefs.sqlite3", "CREATE TABLE prefs(name, value)"); },
         true},
        {"pages cut off",
         [](const fs::path& dir) {
             {
                 // The inner block ends this store, and so writes its rows, before the file is
                 // cut. The 400 values of 100 characters come to 40,000 bytes, and the cut leaves
                 // 3 * 4096 = 12,288, so many rows are certain to be lost.
                 gs::PreferenceStore store(dir);
                 for (int i = 0; i < 400; ++i)
                     store.setString("key" + std::to_string(i), std::string(100, 'v'));
             }
             fs::resize_file(dir / "prefs.sqlite3", 3 * 4096);
         },
         true},
        // Tables that read but would turn down or mangle the store's writes, every run.
        {"a whole-number key",
         [](const fs::path& dir) {
             // INTEGER PRIMARY KEY turns the key into SQLite's row number, which refuses text such
             // as "works".
             execSql(dir / "prefs.sqlite3",
                     "CREATE TABLE prefs(key INTEGER PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                     "INSERT INTO prefs VALUES(1, 5, NULL)");
         },
         true},
        {"a value that may not be empty",
         [](const fs::path& dir) {
             // A row that carries a whole number and leaves text_value NULL would be refused here.
             execSql(dir / "prefs.sqlite3",
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT NOT NULL)");
         },
         true},
        {"values that must differ",
         [](const fs::path& dir) {
             // Here 'other' already holds 1, and the loop below sets "works" to 1 as well, which
             // the unique index would turn down. NULLs do not collide in a SQLite unique index, so
             // text rows alone would not show the trouble.
             execSql(dir / "prefs.sqlite3",
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                     "CREATE UNIQUE INDEX one_each ON prefs(int_value);"
                     "INSERT INTO prefs VALUES('other', 1, NULL)");
         },
         true},
        // SQLite takes a zero-length file for a new, empty database: nothing to move aside.
        {"empty file", [](const fs::path& dir) { writeFile(dir / "prefs.sqlite3", ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.path);
        // Read before any store opens the file, so that the later comparison shows whether the
        // store altered it first.
        const std::string original = readFile(dir.path / "prefs.sqlite3");
        // Capturing starts after the setup, because one case runs a store of its own to build its
        // file.
        gs::LogCapture cap;
        {
            gs::PreferenceStore store(dir.path);
            EXPECT_EQ(store.path(), dir.path / "prefs.sqlite3");
            // What still reads of a cut file is kept, as it was stored.
            EXPECT_FALSE(store.hasKey("key399"));
            // Which keys outlive the cut is left open; one that does must hold its full value. In
            // the cases that never wrote these keys the loop checks nothing.
            for (int i = 0; i < 400; ++i) {
                const std::string key = "key" + std::to_string(i);
                if (store.hasKey(key)) {
                    EXPECT_EQ(store.getString(key), std::string(100, 'v')) << key;
                }
            }
            store.setInt("works", 1);
            store.commit();
        }
        const auto damaged = findDamaged(dir.path);
        ASSERT_EQ(damaged.has_value(), c.movedAside);
        if (c.movedAside) {
            // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of the failure
            // message.
            EXPECT_TRUE(readFile(*damaged) == original) << "the damaged file was changed before it was moved";
            ASSERT_EQ(cap.lines().size(), 1u);
            EXPECT_EQ(cap.lines()[0].level, gs::LogLevel::Error);
            EXPECT_NE(cap.lines()[0].text.find("moved it aside to " + damaged->string()), std::string::npos)
                << cap.lines()[0].text;
            // The time in the name changes from run to run, so only the length is compared: 22
            // characters of prefix and 15 of date and time.
            EXPECT_EQ(damaged->filename().string().size(),
                      std::string("prefs.sqlite3.damaged-yyyymmdd-hhmmss").size());
        } else {
            EXPECT_TRUE(cap.lines().empty());
        }
        cap.clear();
        // The replacement has to open as an ordinary file: the value is there and nothing more is
        // logged.
        EXPECT_EQ(gs::PreferenceStore(dir.path).getInt("works"), 1);
        EXPECT_TRUE(cap.lines().empty());
    }
}

TEST(PreferenceStore, DamagedFileTakesItsLogAlong) {
    TempDir dir;
    writeFile(dir.path / "prefs.sqlite3", std::string(2048, '\x01'));
    // SQLite pairs a log with a database by name, so one left behind would sit beside the fresh
    // file as if it belonged to it.
    writeFile(dir.path / "prefs.sqlite3-wal", "stale log");
    gs::LogCapture cap;
    gs::PreferenceStore store(dir.path);
    const auto wal = findDamaged(dir.path, "-wal");
    ASSERT_TRUE(wal.has_value());
    EXPECT_EQ(readFile(*wal), "stale log");
}

TEST(PreferenceStore, ACommitTheFileRefusesMovesItAsideAndWritesEverything) {
    TempDir dir;
    gs::LogCapture cap;
    gs::PreferenceStore store(dir.path);
    store.setInt("a", 1);
    store.setString("b", "two");
    store.commit();
    // Another program turns the table against new rows while the game runs.
    execSql(store.path(),
            "CREATE TRIGGER frozen BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The refused commit holds one insert and one delete. The fresh file must also get "b", which
    // has not changed since the last good commit, so writing just the pending changes would lose
    // it; and "a" must not come back.
    store.setInt("c", 3);
    store.deleteKey("a");
    store.commit();
    EXPECT_FALSE(store.hasPendingChanges());
    const auto damaged = findDamaged(dir.path);
    ASSERT_TRUE(damaged.has_value());
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_NE(cap.lines()[0].text.find("moved it aside to " + damaged->string()), std::string::npos)
        << cap.lines()[0].text;
    cap.clear();
    gs::PreferenceStore after(dir.path);
    EXPECT_FALSE(after.hasKey("a"));
    EXPECT_EQ(after.getString("b"), "two");
    EXPECT_EQ(after.getInt("c"), 3);
    EXPECT_TRUE(cap.lines().empty());
}

// Builds a file that says 5 with a log that says 777, then closes both ways of reading the log: in
// place, and through a temporary copy.
TEST(PreferenceStore, ALogNoCopyCanReadIsNamedInTheLine) {
    TempDir dir;
    { gs::PreferenceStore(dir.path).setInt("gems", 5); }
    {
        // A run that ended without folding its log into the file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        // Closing the last connection normally folds the log into the file and deletes it. With
        // this switch on, the 777 stays in the log alone.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET int_value = 777", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The shared-memory index is needed to read the log. SQLite can rebuild it, but not in a
    // folder where it may not create files.
    fs::remove(dir.path / "prefs.sqlite3-shm");
    ASSERT_GT(fs::file_size(dir.path / "prefs.sqlite3-wal"), 0u);
    const char* was = std::getenv("TMPDIR");
    // Copied into a string, because the pointer from getenv may not outlive the setenv that
    // follows.
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("TMPDIR", (dir.path / "no such folder").c_str(), 1);
    {
        gs::test::ReadOnlyFolder folder(dir.path);
        // Checked first, since in a folder that can still be written the log would be readable and
        // the 5 expected below would be 777.
        ASSERT_TRUE(folder.inForce());
        gs::LogCapture cap;
        gs::PreferenceStore store(dir.path);
        EXPECT_EQ(store.getInt("gems"), 5);
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_NE(
            cap.lines()[0].text.find("the newest progress is in a log this folder does not let me read"),
            std::string::npos)
            << cap.lines()[0].text;
    }
    if (saved) {
        setenv("TMPDIR", saved->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    // The folder is writable again once its guard has gone out of scope, so the log can be read,
    // which shows that the read-only run left it in place.
    EXPECT_EQ(gs::PreferenceStore(dir.path).getInt("gems"), 777) << "the log was lost";
}

TEST(PreferenceStore, FailedCommitKeepsTheChangesPending) {
    TempDir dir;
    gs::PreferenceStore store(dir.path);
    store.setInt("a", 1);

    // Another connection holding the write lock makes every commit fail until it lets go.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        gs::LogCapture cap;
        store.commit();
        // The second failure has to stay silent: two refused commits, one log line.
        store.commit();
        EXPECT_TRUE(store.hasPendingChanges());
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_EQ(cap.lines()[0].level, gs::LogLevel::Error);
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    store.commit();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(gs::PreferenceStore(dir.path).getInt("a"), 1);
}

TEST(PreferenceStore, StrayValuesReadAsWhatTheyPlainlyAreAndAreReportedOnce) {
    struct Case {
        const char* row;  // int_value, text_value
        int asInt;        // with a default of -1
    };
    // Text counts if all of it is a number, so '6x' and the empty text give the default. Fractions
    // round to the nearest whole number and halves to the even one: 6.5 gives 6, 7.5 gives 8. The
    // range is checked on the rounded value: -2147483648.4 becomes INT_MIN and is kept, while
    // -2147483649.5 falls outside and gives -1. A blob is not read as a number at all.
    const Case cases[] = {
        {"NULL, '+7'", 7},
        {"NULL, '-12'", -12},
        {"NULL, '6.5'", 6},
        {"NULL, '7.5'", 8},
        {"NULL, '7e2'", 700},
        {"NULL, '2147483647'", INT_MAX},
        {"NULL, '2147483648'", -1},
        {"NULL, '6x'", -1},
        {"NULL, ''", -1},
        {"NULL, 'nan'", -1},
        {"-2147483648.4, NULL", INT_MIN},
        {"-2147483649.5, NULL", -1},
        {"x'36', NULL", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TempDir dir;
        { gs::PreferenceStore(dir.path).setInt("other", 1); }
        // The table was made by a store just above, so the row is the one odd thing in the file.
        execSql(dir.path / "prefs.sqlite3",
                (std::string("INSERT INTO prefs(key, int_value, text_value) VALUES('k', ") + c.row + ")")
                    .c_str());
        gs::LogCapture cap;
        gs::PreferenceStore store(dir.path);
        EXPECT_EQ(store.getInt("k", -1), c.asInt);
        // Read every frame, it is still one line.
        EXPECT_EQ(store.getInt("k", -1), c.asInt);
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_NE(cap.lines()[0].text.find("\"k\" holds "), std::string::npos) << cap.lines()[0].text;
        // Once the game sets it, the key holds what it was set to, quietly.
        store.setInt("k", 3);
        EXPECT_EQ(store.getInt("k"), 3);
        EXPECT_EQ(cap.lines().size(), 1u);
    }
}

TEST(PreferenceStore, ACrashLosesOnlyWhatWasNotCommitted) {
    TempDir dir;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        gs::PreferenceStore store(dir.path);
        store.setInt("a", 1);
        store.commit();
        store.setInt("b", 2);
        // SIGKILL cannot be caught, so no destructor runs and "b" never leaves the child's memory.
        // An ordinary exit from the block would have committed it.
        raise(SIGKILL);
        // Reached only if the signal fails; it keeps the child from going on through the parent's
        // tests, and the parent then sees that no signal ended it.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    gs::LogCapture cap;
    gs::PreferenceStore store(dir.path);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_FALSE(store.hasKey("b"));
    // What a killed run leaves behind must not be taken for damage.
    EXPECT_TRUE(cap.lines().empty());
}

TEST(DataDir, FollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A null means the variable is unset. An empty XDG_DATA_HOME counts as unset and falls through
    // to HOME, and an empty HOME falls through to a folder under the current directory.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/gridstorm"},
        {"", "/home/p", "/home/p/.local/share/gridstorm"},
        {nullptr, "/home/p", "/home/p/.local/share/gridstorm"},
        {nullptr, "", "./gridstorm-data"},
        {nullptr, nullptr, "./gridstorm-data"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        // EXPECT and not ASSERT, so that a failing case still reaches the lines that restore the
        // environment.
        EXPECT_EQ(gs::defaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}
