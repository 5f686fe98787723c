#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace gs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// Another copy of the game holding the write lock is the only contention; a frame cannot wait long for it.
constexpr int kBusyTimeoutMs = 100;

std::string errorText(sqlite3* db, int rc) {
    const char* msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return cat(msg != nullptr ? msg : "unknown error", " (", rc, ")");
}

// Errors that say the file's content is unusable, as against errors of access (permissions, locks, I/O)
// that moving the file aside would not cure.
bool isDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

// The companion files SQLite keeps next to a database; they belong to whichever file they sit beside.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// A damaged file is kept as evidence: closing must neither checkpoint into it nor delete its write-ahead log.
void leaveFilesAsTheyAre(sqlite3* db) {
    if (db == nullptr) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// Runs a statement that returns no rows and readies it for the next use; gives SQLITE_OK on success.
int run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        logError(cat("Preference store: cannot create ", dir.string(), " (", ec.message(),
                     "); keeping preferences in memory only"));
        return;
    }
    path_ = dir / kFileName;
    std::string reason;
    OpenResult result = tryOpen(reason);
    if (result == OpenResult::Damaged && moveAside(reason)) result = tryOpen(reason);
    if (result != OpenResult::Ok) {
        logError(cat("Preference store: cannot open ", path_.string(), " (", reason,
                     "); keeping preferences in memory only"));
        path_.clear();
    }
}

PreferenceStore::~PreferenceStore() {
    commit();
    closeDb();
}

PreferenceStore::OpenResult PreferenceStore::tryOpen(std::string& reason) {
    values_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        reason = errorText(db_, code);
        const bool damaged = isDamage(code);
        if (damaged) leaveFilesAsTheyAre(db_);
        closeDb();
        values_.clear();
        return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // A file can pass the header check and still have broken pages; find out now rather than mid-game.
    std::string check;
    rc = sqlite3_exec(
        db_, "PRAGMA quick_check(1)",
        [](void* out, int, char** cols, char**) {
            *static_cast<std::string*>(out) = cols[0] != nullptr ? cols[0] : "";
            return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        reason = cat("integrity check: ", check);
        leaveFilesAsTheyAre(db_);
        closeDb();
        return OpenResult::Damaged;
    }
    rc = sqlite3_exec(
        db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, int_value, text_value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        if (sqlite3_column_type(select, 2) != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values_[std::move(key)] = std::string(text != nullptr ? text : "",
                                                  static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        } else {
            // The file is outside data; an integer too wide for the game is held at the nearest end.
            const sqlite3_int64 v = sqlite3_column_int64(select, 1);
            values_[std::move(key)] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);

    // Only a file found usable is switched to write-ahead logging: a damaged one is moved aside untouched.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)", &upsert_},
        {"DELETE FROM prefs WHERE key = ?1", &remove_},
        {"DELETE FROM prefs", &removeAll_},
    };
    for (const auto& [sql, target] : statements) {
        rc = sqlite3_prepare_v2(db_, sql, -1, target, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Ok;
}

bool PreferenceStore::moveAside(const std::string& reason) {
    closeDb();
    const fs::path base = withSuffix(path_, ".damaged-" + utcStamp());
    fs::path target = base;
    std::error_code ec;
    // Two damaged files in the same second must not overwrite each other's evidence.
    for (int n = 1; fs::exists(target, ec); ++n) target = withSuffix(base, cat("-", n));
    fs::rename(path_, target, ec);
    if (ec) {
        logError(cat("Preference store ", path_.string(), " is not usable (", reason,
                     ") and cannot be moved aside (", ec.message(), ")"));
        return false;
    }
    for (std::string_view companion : kCompanions) {
        const fs::path from = withSuffix(path_, companion);
        if (fs::exists(from, ec)) {
            fs::rename(from, withSuffix(target, companion), ec);
            // A stale journal next to the fresh file would be replayed into it; it must not stay.
            if (ec) fs::remove(from, ec);
        }
    }
    logError(cat("Preference store ", path_.string(), " is not usable (", reason, "); moved it aside to ",
                 target.string(), " and started a fresh one"));
    return true;
}

void PreferenceStore::closeDb() {
    for (sqlite3_stmt** stmt : {&upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const int* v = std::get_if<int>(&it->second); v != nullptr && *v == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markChanged(key);
}

std::string PreferenceStore::getString(std::string_view key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second); v != nullptr && *v == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    markChanged(key);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markChanged(key);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    changed_.clear();
    clearAll_ = true;
}

bool PreferenceStore::hasPendingChanges() const {
    return clearAll_ || !changed_.empty();
}

void PreferenceStore::markChanged(std::string_view key) {
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

bool PreferenceStore::writePending(std::string& error) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = errorText(db_, rc);
        return false;
    }
    auto abort = [&](int code) {
        error = errorText(db_, code);
        for (sqlite3_stmt* stmt : {upsert_, remove_, removeAll_}) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (clearAll_ && (rc = run(removeAll_)) != SQLITE_OK) return abort(rc);
    for (const std::string& key : changed_) {
        const auto it = values_.find(key);
        if (it == values_.end()) {
            if ((rc = bindText(remove_, 1, key)) != SQLITE_OK || (rc = run(remove_)) != SQLITE_OK)
                return abort(rc);
            continue;
        }
        rc = bindText(upsert_, 1, key);
        if (const int* v = std::get_if<int>(&it->second)) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, *v);
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert_, 3);
        } else {
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert_, 2);
            if (rc == SQLITE_OK) rc = bindText(upsert_, 3, std::get<std::string>(it->second));
        }
        if (rc == SQLITE_OK) rc = run(upsert_);
        if (rc != SQLITE_OK) return abort(rc);
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return abort(rc);
    return true;
}

void PreferenceStore::commit() {
    if (!hasPendingChanges()) return;
    if (db_ != nullptr) {
        std::string error;
        if (!writePending(error)) {
            // The engine retries every frame; one line per distinct failure keeps the log readable.
            if (error != lastCommitError_) {
                logError(cat("Preference store: commit to ", path_.string(), " failed: ", error,
                             "; changes kept for the next commit"));
                lastCommitError_ = error;
            }
            return;
        }
        if (!lastCommitError_.empty())
            log(cat("Preference store: commit to ", path_.string(), " succeeded again"));
    }
    lastCommitError_.clear();
    changed_.clear();
    clearAll_ = false;
}

const fs::path& PreferenceStore::path() const {
    return path_;
}

namespace {
PreferenceStore* currentStore = nullptr;

PreferenceStore& builtInStore() {
    static PreferenceStore store;
    return store;
}
}  // namespace

PreferenceStore& prefs() {
    return currentStore != nullptr ? *currentStore : builtInStore();
}

void setPrefs(PreferenceStore* s) {
    currentStore = s;
}

}  // namespace gs
