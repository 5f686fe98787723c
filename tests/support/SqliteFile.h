#pragma once
// A save file opened straight through SQLite, for tests that damage it, lock it or look inside it the way
// another program would. Gameplay code and its tests cannot include SQLite themselves.

#include <string>

struct sqlite3;

namespace gs::test {

class SqliteFile {
  public:
    explicit SqliteFile(const std::string& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // Runs the statements; false, with the reason in error(), when they fail.
    bool exec(const std::string& sql);
    // The first column of the first row, or -1 when there is none.
    int queryInt(const std::string& sql);
    std::string error() const;

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace gs::test
