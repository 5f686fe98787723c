#pragma once
// The game's key-value preference store: values live in memory and reach an SQLite file only on commit.

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace gs {

// Integer and text values by key, read whole at open and written back in one transaction per commit, so a
// crash loses at most the changes since the last commit and never leaves half of one.
class PreferenceStore {
  public:
    // How long a store that cannot write waits before it tries again.
    static constexpr std::chrono::seconds kRetryInterval{2};

    // Opens or creates <dir>/prefs.sqlite3 (creating dir). A file that is not a usable database (one that
    // does not read, or whose prefs schema would refuse or mangle this store's writes) has the rows that
    // still read copied out, is moved aside (renamed to prefs.sqlite3.damaged-<UTC yyyymmdd-hhmmss>, with its
    // -wal/-shm), logged, and a fresh one holding those rows is made. A file that reads but cannot be written
    // now (a read-only folder, another process's lock) is read all the same, logged, and written as soon as a
    // later commit finds it writable. A file that cannot be read at all is left alone and the store keeps to
    // memory.
    explicit PreferenceStore(const std::filesystem::path& dir);
    // A memory-only store: nothing reaches a disk.
    PreferenceStore();
    // Commits what is pending.
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The key's integer; the default when the key is absent. A value of another kind (written by something
    // other than this store) reads as the number it plainly is, a text "6" as 6 and a real number in range
    // rounded, else as the default; either way one line names the key.
    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    // The key's text; the default when the key is absent, or, with one line naming the key, when it holds
    // anything but a text.
    std::string getString(std::string_view key, const std::string& defaultValue = "") const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    // Whether the key holds a text (and so getString reads it without a word).
    bool holdsText(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    bool hasPendingChanges() const;
    // Writes every pending change in one transaction; a no-op when nothing changed. It never waits for a
    // lock: a database busy with another process keeps the changes for the next commit, and after any other
    // failure, or while the file cannot be written, commits try again once kRetryInterval has passed. A
    // failure is logged once until the cause changes.
    void commit();
    // Commits now, whatever the retry schedule: for pause and quit, the last chances to save.
    void flush();

    // The database file; empty when the store keeps to memory.
    const std::filesystem::path& path() const;

  private:
    // What a row holds that this store never writes: a blob, or no value at all.
    struct Unreadable {
        const char* what;
    };
    using Value = std::variant<int, std::string, double, Unreadable>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Clock = std::chrono::steady_clock;

    enum class ReadResult { Ok, Damaged, Unavailable };
    static ReadResult readAll(sqlite3* db, Values& into, std::string& reason);
    static int readRows(sqlite3* db, const char* sql, Values& into);
    void openExisting();
    // Reads the file without writing to it; logUnread tells that a write-ahead log beside it could not be
    // read, so the values read are older than the newest saved.
    bool readWithoutWriting(bool& logUnread);
    // Opens the file read-only with the given URI query and reads it; false when it does not open.
    bool readOnly(const std::filesystem::path& file, const char* query, ReadResult& read);
    // Reads a private copy of the file and its write-ahead log, removed afterwards.
    bool readLogCopy(ReadResult& read);
    bool openForWriting(std::string& reason);
    bool moveAside(const std::string& reason, size_t kept);
    // Moves the file aside and writes every value held into a fresh one; false when either step fails.
    bool startAfresh(std::string reason);
    void closeDb();
    void markChanged(std::string_view key);
    bool writePending(std::string& error, int& failure);
    void attemptCommit();
    void reportKind(std::string_view key, std::string_view what, std::string_view readAs) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    // While db_ is null and path_ is not, the file was read but could not be opened for writing; commits
    // open it when they can. No commit tries before this moment.
    Clock::time_point nextAttempt_{};

    Values values_;
    std::set<std::string, std::less<>> changed_;
    bool clearAll_ = false;
    std::string lastCommitError_;
    // Keys whose stored kind was already reported, so a value read every frame logs once.
    mutable std::set<std::string, std::less<>> reportedKinds_;
};

// The current store (a memory store until one is installed).
PreferenceStore& prefs();
// Installs the current store; nullptr restores the built-in memory store.
void setPrefs(PreferenceStore* s);

}  // namespace gs
