/*
 * Copies the rows of an SQLite preferences table into a map, which stays empty when the file
 * cannot be opened or the query cannot be prepared.
 */
#include "window/saved_prefs.h"

#include <sqlite3.h>

namespace testsupport {

std::map<std::string, int> ReadPrefs(const std::string& file) {
  std::map<std::string, int> prefs;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
      while (sqlite3_step(rows) == SQLITE_ROW)
        prefs[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
            sqlite3_column_int(rows, 1);
    }
    sqlite3_finalize(rows);
  }
  // Runs after a failed open too, since that can still allocate a handle.
  sqlite3_close(db);
  return prefs;
}

}  // namespace testsupport
