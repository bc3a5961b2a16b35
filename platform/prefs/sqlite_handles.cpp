#include "platform/prefs/sqlite_handles.h"

#include <sqlite3.h>

namespace engine {

void SqliteCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

}  // namespace engine
