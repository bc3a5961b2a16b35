#include "platform/prefs/sqlite_handles.h"

#include <sqlite3.h>

namespace engine {

void SqliteCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

const char* ColumnText(sqlite3_stmt* statement, int column) {
  // SQLite hands out UTF-8 as unsigned bytes.
  return static_cast<const char*>(static_cast<const void*>(sqlite3_column_text(statement, column)));
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

}  // namespace engine
