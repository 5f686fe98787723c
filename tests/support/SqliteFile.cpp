/*
 * Holds one SQLite connection for the object's lifetime; after a failed open the handle is null
 * and queries report failure.
 */
#include "support/SqliteFile.h"

#include <sqlite3.h>

namespace gs::test {

SqliteFile::SqliteFile(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // A failed open can still hand back a handle that needs closing.
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteFile::~SqliteFile() {
    sqlite3_close(db_);  // an open transaction is rolled back
}

bool SqliteFile::exec(const std::string& sql) {
    return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqliteFile::queryInt(const std::string& sql) {
    if (!db_) return -1;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    // SQL that does not compile leaves stmt null, giving -1 just as a stored -1 would.
    const int value = stmt && sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

std::string SqliteFile::error() const {
    return db_ ? sqlite3_errmsg(db_) : "the file could not be opened";
}

}  // namespace gs::test
