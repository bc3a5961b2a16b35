#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// A column as text, null for SQL NULL.
const char* ColumnText(sqlite3_stmt* statement, int column);

}  // namespace engine
