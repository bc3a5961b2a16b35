#include "platform/prefs/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/log/log.h"
#include "platform/prefs/set_aside_corrupt_file.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER)";

// Binds parameters for one execution and leaves the statement ready for the next.
class Run {
 public:
  explicit Run(sqlite3_stmt* statement) : m_Statement(statement) {}
  ~Run() {
    sqlite3_reset(m_Statement);
    sqlite3_clear_bindings(m_Statement);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Run& Key(std::string_view key) {
    // A null pointer would bind SQL NULL, and an empty key is still a key.
    Keep(sqlite3_bind_text64(m_Statement, 1, key.empty() ? "" : key.data(), key.size(),
                             SQLITE_STATIC, SQLITE_UTF8));
    return *this;
  }
  Run& Value(int value) {
    Keep(sqlite3_bind_int(m_Statement, 2, value));
    return *this;
  }
  int Step() { return m_Bound == SQLITE_OK ? sqlite3_step(m_Statement) : m_Bound; }

 private:
  void Keep(int rc) {
    if (m_Bound == SQLITE_OK)
      m_Bound = rc;
  }

  sqlite3_stmt* m_Statement;
  int m_Bound = SQLITE_OK;
};

enum class Verdict { Usable, Corrupt, Unusable };

struct Attempt {
  PreferenceStore::Connection db;
  Verdict verdict = Verdict::Unusable;
  std::string reason;
};

Attempt Refuse(int rc, sqlite3* db) {
  const int primary = rc & 0xff;
  const bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {nullptr, corrupt ? Verdict::Corrupt : Verdict::Unusable,
          db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

int KeepFirstRow(void* first, int columns, char** values, char**) {
  auto* text = static_cast<std::string*>(first);
  if (text->empty() && columns > 0 && values[0])
    *text = values[0];
  return 0;
}

Attempt Connect(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  PreferenceStore::Connection db(raw);
  if (rc != SQLITE_OK)
    return Refuse(rc, raw);
  // Garbage and damaged files mostly open fine; the first read is what finds them out.
  std::string check;
  rc = sqlite3_exec(raw, "PRAGMA quick_check", KeepFirstRow, &check, nullptr);
  if (rc != SQLITE_OK)
    return Refuse(rc, raw);
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // one problem per line otherwise
    return {nullptr, Verdict::Corrupt, check};
  }
  // The write-ahead log keeps every commit atomic and outlives a crash of the game without
  // a flush to the disk per commit, and the balances are written at every pickup. Where the
  // file system cannot share its index, the rollback journal stays, as safe and slower.
  sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    return Refuse(rc, raw);
  return {std::move(db), Verdict::Usable, {}};
}

std::string Quoted(std::string_view text) {
  // Appended rather than "'" + ...: GCC 12 warns falsely (-Wrestrict) on that form at -O3.
  std::string quoted = "'";
  quoted.append(text).append("'");
  return quoted;
}

}  // namespace

void PreferenceStore::Closer::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void PreferenceStore::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
  std::error_code ignored;  // a missing folder shows up as the open failure below
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty())
    std::filesystem::create_directories(parent, ignored);

  Attempt attempt = Connect(path);
  if (attempt.verdict == Verdict::Corrupt) {
    const std::optional<std::string> aside = SetAsideCorruptFile(path);
    if (!aside)
      return nullptr;
    Log::Warning("preferences file " + Quoted(path) + " is unreadable (" + attempt.reason +
                 "); moved it to " + Quoted(*aside) + " and starting from defaults");
    attempt = Connect(path);
  }
  if (attempt.verdict != Verdict::Usable) {
    Log::Error("could not open preferences " + Quoted(path) + ": " + attempt.reason);
    return nullptr;
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, std::move(attempt.db)));
  if (!store->Prepare())
    return nullptr;
  return store;
}

PreferenceStore::PreferenceStore(std::string path, Connection db)
    : m_Path(std::move(path)), m_Db(std::move(db)) {}

bool PreferenceStore::Prepare() {
  const std::pair<Statement*, const char*> statements[] = {
      {&m_Select, "SELECT value FROM prefs WHERE key = ?1"},
      {&m_Upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
      {&m_Delete, "DELETE FROM prefs WHERE key = ?1"},
      {&m_DeleteAll, "DELETE FROM prefs"},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(m_Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
        SQLITE_OK) {
      Log::Error("could not use preferences " + Quoted(m_Path) + ": " + sqlite3_errmsg(m_Db.get()));
      return false;
    }
    statement->reset(raw);
  }
  return true;
}

const PreferenceStore::Entry* PreferenceStore::Lookup(std::string_view key) {
  if (auto known = m_Known.find(key); known != m_Known.end())
    return &known->second;
  Run run(m_Select.get());
  const int rc = run.Key(key).Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Report("read " + Quoted(key));
    return nullptr;
  }
  Entry entry;
  if (rc == SQLITE_ROW) {
    entry.present = true;
    // Truncating a wider or non-integer value would hand the game a number nobody stored.
    const sqlite3_int64 value = sqlite3_column_int64(m_Select.get(), 0);
    if (sqlite3_column_type(m_Select.get(), 0) == SQLITE_INTEGER &&
        value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      entry.value = static_cast<int>(value);
  }
  return &m_Known.emplace(std::string(key), entry).first->second;
}

bool PreferenceStore::Has(std::string_view key) {
  const Entry* entry = Lookup(key);
  return entry && entry->present;
}

std::optional<int> PreferenceStore::Get(std::string_view key) {
  const Entry* entry = Lookup(key);
  if (!entry)
    return std::nullopt;
  if (entry->present && !entry->value)
    Log::Warning("preference " + Quoted(key) +
                 " does not hold a 32-bit integer; reading the default");
  return entry->value;
}

void PreferenceStore::Set(std::string_view key, int value) {
  Run run(m_Upsert.get());
  if (run.Key(key).Value(value).Step() != SQLITE_DONE) {
    Report("write " + Quoted(key));
    return;
  }
  m_Known.insert_or_assign(std::string(key), Entry{true, value});
}

void PreferenceStore::Delete(std::string_view key) {
  Run run(m_Delete.get());
  if (run.Key(key).Step() != SQLITE_DONE) {
    Report("delete " + Quoted(key));
    return;
  }
  m_Known.insert_or_assign(std::string(key), Entry{});
}

void PreferenceStore::DeleteAll() {
  Run run(m_DeleteAll.get());
  if (run.Step() != SQLITE_DONE) {
    Report("delete all keys");
    return;
  }
  m_Known.clear();
}

void PreferenceStore::Report(const std::string& action) {
  Log::Error("preferences: could not " + action + " in " + Quoted(m_Path) + ": " +
             sqlite3_errmsg(m_Db.get()));
}

}  // namespace engine
