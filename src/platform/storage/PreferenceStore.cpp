#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace gs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// Start-up may wait a moment for another copy of the game to finish a commit; frames never wait for a lock.
constexpr int kOpenWaitMs = 100;
constexpr const char* kTableShape = "prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)";
constexpr const char* kSelectAll = "SELECT key, int_value, text_value FROM prefs";
// Salvage reads the table alone: a broken key index, the commonest damage, then costs nothing.
constexpr const char* kSalvageAll = "SELECT key, int_value, text_value FROM prefs NOT INDEXED";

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

// A write the file's own schema turns down (a constraint, a trigger's abort, a key of another type) fails
// the same way at every commit: the file, not the moment, is at fault.
bool isRefusal(int rc) {
    return (rc & 0xff) == SQLITE_CONSTRAINT || (rc & 0xff) == SQLITE_MISMATCH;
}

bool isBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// A file: URI for SQLite with the given query, every byte that could be read as URI syntax escaped.
std::string uriFor(const fs::path& p, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : p.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return cat(uri, "?", query);
}

std::optional<int> wholeNumber(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    const double r = std::nearbyint(d);
    if (r < INT_MIN || r > INT_MAX) return std::nullopt;
    return static_cast<int>(r);
}

// The number a text plainly is ("6", " -12 ", "6.4"), if it is one and fits.
std::optional<int> numberIn(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    long long whole = 0;
    if (auto [at, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && at == end) {
        if (whole < INT_MIN || whole > INT_MAX) return std::nullopt;
        return static_cast<int>(whole);
    }
    double real = 0;
    if (auto [at, ec] = std::from_chars(text.data(), end, real); ec == std::errc() && at == end)
        return wholeNumber(real);
    return std::nullopt;
}

std::string shownText(std::string_view text) {
    constexpr size_t kShown = 40;
    return text.size() <= kShown ? cat("\"", text, "\"") : cat("\"", text.substr(0, kShown), "...\"");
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

// The answer of a statement whose first row holds one text (a pragma's), or its error code.
int singleText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text != nullptr ? text : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Why the prefs table would turn down or mangle this store's writes, or empty when it takes them as they
// come: the store replaces rows by key, so the key must be the text primary key, no other uniqueness may
// delete rows behind it, and nothing may refuse a row (a CHECK, a NOT NULL, a trigger).
int schemaRefusal(sqlite3* db, std::string& why) {
    why.clear();
    struct Column {
        const char* name;
        const char* type;
        bool key;
    };
    constexpr Column kColumns[] = {
        {"key", "TEXT", true}, {"int_value", "INTEGER", false}, {"text_value", "TEXT", false}};
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    size_t n = 0;
    bool fits = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto is = [&](int col, const char* want) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return sqlite3_stricmp(t != nullptr ? t : "", want) == 0;
        };
        fits = fits && n < std::size(kColumns) && is(0, kColumns[n].name) && is(1, kColumns[n].type) &&
               sqlite3_column_int(stmt, 2) == 0 && (sqlite3_column_int(stmt, 3) != 0) == kColumns[n].key;
        ++n;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    if (!fits || n != std::size(kColumns)) why = cat("the prefs table is not ", kTableShape);
    if (!why.empty()) return SQLITE_OK;

    std::string answer;
    rc = singleText(
        db,
        "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'prefs' "
        "UNION ALL SELECT name FROM pragma_index_list('prefs') WHERE \"unique\" AND origin <> 'pk' "
        "LIMIT 1",
        answer);
    if (rc != SQLITE_OK) return rc;
    if (!answer.empty()) {
        why = cat("the prefs table has a trigger or unique index of its own (", answer, ")");
        return SQLITE_OK;
    }
    rc = singleText(db, "SELECT upper(sql) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                    answer);
    if (rc != SQLITE_OK) return rc;
    if (answer.find("CHECK") != std::string::npos) why = "the prefs table has a CHECK constraint";
    return SQLITE_OK;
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
    openExisting();
}

PreferenceStore::~PreferenceStore() {
    flush();
    if (hasPendingChanges() && !path_.empty())
        logError(cat("Preference store: the last changes could not be written to ", path_.string()));
    closeDb();
}

void PreferenceStore::openExisting() {
    std::string reason;
    sqlite3* db = nullptr;
    ReadResult read = ReadResult::Unavailable;
    const int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kOpenWaitMs);
        read = readAll(db, values_, reason);
    } else {
        reason = errorText(db, rc);
    }

    if (read == ReadResult::Damaged) {
        Values kept;
        // A view or a table of another shape may not take the plain scan; the ordinary read then may.
        if (readRows(db, kSalvageAll, kept) != SQLITE_DONE && kept.empty()) readRows(db, kSelectAll, kept);
        leaveFilesAsTheyAre(db);
        sqlite3_close_v2(db);
        // Whatever else happens, the values that still read are what the game plays with.
        values_ = std::move(kept);
        if (startAfresh(reason)) return;
    } else {
        sqlite3_close_v2(db);
        bool logUnread = false;
        if (read == ReadResult::Ok || readWithoutWriting(logUnread)) {
            std::string whyNot;
            if (openForWriting(whyNot)) return;
            if (read == ReadResult::Ok) reason = whyNot;
            // A read-only folder or another process's lock costs the player nothing now: the game plays with
            // what was read, and the first commit after the cause is gone writes it all.
            nextAttempt_ = Clock::now() + kRetryInterval;
            const std::string playing = logUnread ? cat("the newest progress is in a log this folder does "
                                                        "not let me read; playing with the ",
                                                        values_.size(), " values saved before it")
                                                  : cat("playing with the ", values_.size(), " saved values");
            logError(cat("Preference store: cannot write ", path_.string(), " now (", reason, "); ", playing,
                         " and trying again every ", kRetryInterval.count(), " seconds"));
            return;
        }
    }
    logError(cat("Preference store: cannot open ", path_.string(), " (", reason,
                 "); keeping preferences in memory only"));
    path_.clear();
}

PreferenceStore::ReadResult PreferenceStore::readAll(sqlite3* db, Values& into, std::string& reason) {
    into.clear();
    auto fail = [&](int code) {
        reason = errorText(db, code);
        into.clear();
        return isDamage(code) ? ReadResult::Damaged : ReadResult::Unavailable;
    };
    // A file can pass the header check and still have broken pages; find out now rather than mid-game.
    std::string answer;
    int rc = singleText(db, "PRAGMA quick_check(1)", answer);
    if (rc != SQLITE_OK) return fail(rc);
    if (answer != "ok") {
        // The check's report runs over several lines; the log takes one.
        for (char& c : answer)
            if (c == '\n') c = ' ';
        reason = cat("integrity check: ", answer);
        return ReadResult::Damaged;
    }
    rc = singleText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", answer);
    if (rc != SQLITE_OK) return fail(rc);
    if (answer.empty()) return ReadResult::Ok;  // a new file
    std::string refusal = answer == "table" ? std::string() : cat("prefs is a ", answer, ", not a table");
    if (refusal.empty() && (rc = schemaRefusal(db, refusal)) != SQLITE_OK) return fail(rc);
    rc = readRows(db, kSelectAll, into);
    // A file that reads but turns down every write would be kept for ever, losing each run's progress.
    if (!refusal.empty()) {
        reason = refusal;
        into.clear();
        return ReadResult::Damaged;
    }
    return rc == SQLITE_DONE ? ReadResult::Ok : fail(rc);
}

int PreferenceStore::readRows(sqlite3* db, const char* sql, Values& into) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        // This store writes an integer in int_value or a text in text_value; anything else came from
        // outside and is kept as found, for the reads to make what sense of it they can.
        const int column = sqlite3_column_type(select, 2) != SQLITE_NULL ? 2 : 1;
        Value value = Unreadable{"no value"};
        switch (sqlite3_column_type(select, column)) {
            case SQLITE_INTEGER: {
                // An integer too wide for the game is held at the nearest end.
                const sqlite3_int64 v = sqlite3_column_int64(select, column);
                value = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
                break;
            }
            case SQLITE_FLOAT:
                value = sqlite3_column_double(select, column);
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
                value = std::string(text != nullptr ? text : "",
                                    static_cast<size_t>(sqlite3_column_bytes(select, column)));
                break;
            }
            case SQLITE_BLOB:
                value = Unreadable{"a blob"};
                break;
            default:
                break;
        }
        into[std::move(key)] = std::move(value);
    }
    sqlite3_finalize(select);
    return rc;
}

bool PreferenceStore::readOnly(const fs::path& file, const char* query, ReadResult& read) {
    sqlite3* db = nullptr;
    const std::string uri = uriFor(file, query);
    const bool opened =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    if (opened) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kOpenWaitMs);
        std::string why;
        read = readAll(db, values_, why);
    }
    sqlite3_close_v2(db);
    return opened;
}

bool PreferenceStore::readLogCopy(ReadResult& read) {
    // SQLite reads a logged file read-only only beside its shared-memory file, which a read-only folder may
    // lack and not let it make; a private copy of the file and its log has room for one.
    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path(ec);
    if (ec) return false;
    std::string pattern = (tmp / "gridstorm-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    const fs::path copyDir = pattern;
    const fs::path copy = copyDir / kFileName;
    bool opened = false;
    if (fs::copy_file(path_, copy, ec) &&
        fs::copy_file(withSuffix(path_, "-wal"), withSuffix(copy, "-wal"), ec))
        opened = readOnly(copy, "mode=ro", read);
    fs::remove_all(copyDir, ec);
    return opened;
}

bool PreferenceStore::readWithoutWriting(bool& logUnread) {
    logUnread = false;
    // Read-only first, which still sees a write-ahead log it can reach; then a copy that can reach it; then
    // the file alone, as it stands, which is all a read-only folder or an exclusive lock leaves.
    ReadResult read = ReadResult::Unavailable;
    if (readOnly(path_, "mode=ro", read) && read != ReadResult::Unavailable) return read == ReadResult::Ok;
    std::error_code ec;
    const bool logged = fs::file_size(withSuffix(path_, "-wal"), ec) > 0 && !ec;
    if (logged && readLogCopy(read) && read != ReadResult::Unavailable) return read == ReadResult::Ok;
    if (readOnly(path_, "mode=ro&immutable=1", read) && read != ReadResult::Unavailable) {
        logUnread = logged && read == ReadResult::Ok;
        // What looks damaged through a lock may be another process's write in progress: not ours to judge.
        return read == ReadResult::Ok;
    }
    // No file yet: nothing saved that a later write could overwrite.
    return !fs::exists(path_, ec) && !ec;
}

bool PreferenceStore::openForWriting(std::string& reason) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, std::string why = {}) {
        reason = why.empty() ? errorText(db_, code) : std::move(why);
        closeDb();
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // A frame never waits for a lock: a busy commit tries again at the next one.
    sqlite3_busy_timeout(db_, 0);
    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    rc =
        sqlite3_exec(db_, cat("CREATE TABLE IF NOT EXISTS ", kTableShape).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string mode;
    if ((rc = singleText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") return fail(SQLITE_ERROR, cat("journal mode stays ", mode));
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)", &upsert_},
        {"DELETE FROM prefs WHERE key = ?1", &remove_},
        {"DELETE FROM prefs", &removeAll_},
    };
    for (const auto& [sql, target] : statements) {
        rc = sqlite3_prepare_v2(db_, sql, -1, target, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return true;
}

bool PreferenceStore::startAfresh(std::string reason) {
    if (!moveAside(reason, values_.size()) || !openForWriting(reason)) return false;
    for (const auto& entry : values_) changed_.insert(entry.first);
    clearAll_ = false;
    flush();
    return true;
}

bool PreferenceStore::moveAside(const std::string& reason, size_t kept) {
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
                 target.string(), " and started a fresh one, keeping the ", kept, " values that still read"));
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

void PreferenceStore::reportKind(std::string_view key, std::string_view what, std::string_view readAs) const {
    if (!reportedKinds_.emplace(key).second) return;
    logWarning(cat("Preference store: \"", key, "\" holds ", what, "; read as ", readAs));
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    std::optional<int> meant;
    std::string what;
    if (const double* real = std::get_if<double>(&it->second)) {
        meant = wholeNumber(*real);
        what = cat("the real number ", *real);
    } else if (const std::string* text = std::get_if<std::string>(&it->second)) {
        meant = numberIn(*text);
        what = cat("the text ", shownText(*text));
    } else {
        what = std::get<Unreadable>(it->second).what;
    }
    reportKind(key, cat(what, " where a whole number belongs"),
               meant ? cat(*meant) : cat("the default ", defaultValue));
    return meant.value_or(defaultValue);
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
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    std::string what;
    if (const int* whole = std::get_if<int>(&it->second)) {
        what = cat("the whole number ", *whole);
    } else if (const double* real = std::get_if<double>(&it->second)) {
        what = cat("the real number ", *real);
    } else {
        what = std::get<Unreadable>(it->second).what;
    }
    reportKind(key, cat(what, " where a text belongs"), cat("the default ", shownText(defaultValue)));
    return defaultValue;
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

bool PreferenceStore::holdsText(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markChanged(key);
}

void PreferenceStore::deleteAll() {
    reportedKinds_.clear();
    values_.clear();
    changed_.clear();
    clearAll_ = true;
}

bool PreferenceStore::hasPendingChanges() const {
    return clearAll_ || !changed_.empty();
}

void PreferenceStore::markChanged(std::string_view key) {
    // A value set here is of the kind it is read as; a later stray one is worth a line again.
    if (const auto reported = reportedKinds_.find(key); reported != reportedKinds_.end())
        reportedKinds_.erase(reported);
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

bool PreferenceStore::writePending(std::string& error, int& failure) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = errorText(db_, rc);
        failure = rc;
        return false;
    }
    auto abort = [&](int code) {
        error = errorText(db_, code);
        failure = code;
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
        // Unbound parameters are NULL: a value sets its own column and leaves the other empty.
        rc = bindText(upsert_, 1, key);
        if (rc == SQLITE_OK) {
            if (const int* whole = std::get_if<int>(&it->second)) {
                rc = sqlite3_bind_int(upsert_, 2, *whole);
            } else if (const double* real = std::get_if<double>(&it->second)) {
                rc = sqlite3_bind_double(upsert_, 2, *real);
            } else if (const std::string* text = std::get_if<std::string>(&it->second)) {
                rc = bindText(upsert_, 3, *text);
            }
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
    if (!path_.empty() && Clock::now() < nextAttempt_) return;
    flush();
}

void PreferenceStore::flush() {
    if (!hasPendingChanges()) return;
    if (path_.empty()) {
        changed_.clear();
        clearAll_ = false;
        return;
    }
    if (db_ == nullptr) {
        std::string reason;
        if (!openForWriting(reason)) {
            nextAttempt_ = Clock::now() + kRetryInterval;
            return;
        }
        log(cat("Preference store: ", path_.string(), " can be written again"));
    }
    attemptCommit();
}

void PreferenceStore::attemptCommit() {
    std::string error;
    int failure = SQLITE_OK;
    if (writePending(error, failure)) {
        if (!lastCommitError_.empty())
            log(cat("Preference store: commit to ", path_.string(), " succeeded again"));
        lastCommitError_.clear();
        changed_.clear();
        clearAll_ = false;
        nextAttempt_ = {};
        return;
    }
    if (isRefusal(failure)) {
        // Its schema will turn the next commit down too: the file goes aside and a fresh one takes all the
        // game holds.
        leaveFilesAsTheyAre(db_);
        closeDb();
        if (startAfresh(error)) return;
    }
    // Another process's lock lasts one transaction: the next frame tries again. A full disk or a file
    // turned read-only is not cured by the next frame.
    nextAttempt_ = isBusy(failure) ? Clock::time_point{} : Clock::now() + kRetryInterval;
    // One line per distinct failure keeps the log readable.
    if (error != lastCommitError_) {
        logError(cat("Preference store: commit to ", path_.string(), " failed: ", error,
                     "; changes kept for the next commit"));
        lastCommitError_ = error;
    }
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
