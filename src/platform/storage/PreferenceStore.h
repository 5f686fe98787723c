#pragma once
// The game's key-value preference store: values live in memory and reach an SQLite file only on commit.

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
    // Opens or creates <dir>/prefs.sqlite3 (creating dir). A file that is not a usable database is moved
    // aside (renamed to prefs.sqlite3.damaged-<UTC yyyymmdd-hhmmss>, with its -wal/-shm), logged, and a
    // fresh one made; if even that fails the store keeps to memory.
    explicit PreferenceStore(const std::filesystem::path& dir);
    // A memory-only store: nothing reaches a disk.
    PreferenceStore();
    // Commits what is pending.
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The key's integer; the default when the key is absent or holds a text.
    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    // The key's text; the default when the key is absent or holds an integer.
    std::string getString(std::string_view key, const std::string& defaultValue = "") const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    bool hasPendingChanges() const;
    // Writes every pending change in one transaction; a no-op when nothing changed. On failure it logs an
    // error and keeps the changes pending for the next commit.
    void commit();

    // The database file; empty when the store keeps to memory.
    const std::filesystem::path& path() const;

  private:
    using Value = std::variant<int, std::string>;

    enum class OpenResult { Ok, Damaged, Unavailable };
    OpenResult tryOpen(std::string& reason);
    void loadAll();
    bool moveAside(const std::string& reason);
    void closeDb();
    void markChanged(std::string_view key);
    bool writePending(std::string& error);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changed_;
    bool clearAll_ = false;
    std::string lastCommitError_;
};

// The current store (a memory store until one is installed).
PreferenceStore& prefs();
// Installs the current store; nullptr restores the built-in memory store.
void setPrefs(PreferenceStore* s);

}  // namespace gs
