#include "platform/prefs/preference_store.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include "platform/log/log.h"
#include "platform/prefs/durable_storage.h"
#include "platform/prefs/preference_file.h"
#include "platform/prefs/quoted.h"

namespace engine {
namespace {

// Long enough for another program's own short write, short enough not to freeze play.
constexpr int kWriteLockWaitMilliseconds = 250;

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

// The stored value as a person would write it, for a warning.
std::string StoredText(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return "NULL";
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(statement, column)) + " bytes";
    case SQLITE_TEXT: {
      const auto* text = ColumnText(statement, column);
      return Quoted(text ? text : "");
    }
    default: {
      const auto* text = ColumnText(statement, column);
      return text ? text : "";
    }
  }
}

// SQLite's words for a lock do not say that someone else holds it.
std::string CommitCause(int rc, sqlite3* db) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    return "another program holds the file locked";
  return sqlite3_errmsg(db);
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path,
                                                       std::string& failure) {
  PreferenceFile file = OpenPreferenceFile(path);
  if (!file.failure.empty()) {
    failure = file.failure;
    return nullptr;
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, std::move(file.db)));
  if (!file.writeProblem.empty()) {
    store->m_Writable = false;
    store->m_SaveProblem = "progress cannot be saved in " + Quoted(path) + " (" +
                           file.writeProblem + "); this session's progress will be lost";
    store->m_SaveProblemCause = file.writeProblem;
    Log::Warning(store->m_SaveProblem);
  }
  if (!store->Prepare() || !store->ReadAll()) {
    failure = sqlite3_errmsg(store->m_Db.get());
    return nullptr;
  }
  return store;
}

PreferenceStore::PreferenceStore(std::string path, SqliteConnection db)
    : m_Path(std::move(path)), m_Db(std::move(db)) {}

bool PreferenceStore::Prepare() {
  if (!m_Writable)
    return true;
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&m_Upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
      {&m_Delete, "DELETE FROM prefs WHERE key = ?1"},
      {&m_DeleteAll, "DELETE FROM prefs"},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(m_Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
        SQLITE_OK)
      return false;
    statement->reset(raw);
  }
  return true;
}

// The table is a handful of keys; held in memory, no read can fail or wait later on.
bool PreferenceStore::ReadAll() {
  if (!m_Db)
    return true;  // nothing on disk: every key is absent
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(m_Db.get(), "SELECT key, value FROM prefs", -1, &raw, nullptr) !=
      SQLITE_OK)
    return !m_Writable;  // a read-only file without the table yet holds no key at all
  const SqliteStatement select(raw);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* key = ColumnText(raw, 0);
    Entry entry{true, std::nullopt, {}};
    // Truncating a wider or non-integer value would hand the game a number nobody stored.
    const sqlite3_int64 value = sqlite3_column_int64(raw, 1);
    if (sqlite3_column_type(raw, 1) == SQLITE_INTEGER && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max())
      entry.value = static_cast<int>(value);
    else
      entry.unreadable = StoredText(raw, 1);
    m_Known.insert_or_assign(key ? key : "", std::move(entry));
  }
  return rc == SQLITE_DONE;
}

const PreferenceStore::Entry& PreferenceStore::Lookup(std::string_view key) {
  static const Entry kAbsent;
  const auto known = m_Known.find(key);
  if (known == m_Known.end())
    return kAbsent;
  Entry& entry = known->second;
  if (!entry.unreadable.empty()) {
    Log::Warning("preference " + Quoted(key) + " holds " + entry.unreadable +
                 ", not a 32-bit integer; it reads as the default");
    entry.unreadable.clear();
  }
  return entry;
}

bool PreferenceStore::Has(std::string_view key) {
  return Lookup(key).present;
}

std::optional<int> PreferenceStore::Get(std::string_view key) {
  return Lookup(key).value;
}

void PreferenceStore::Set(std::string_view key, int value, Commit commit) {
  Change(key, Entry{true, value, {}}, commit);
}

void PreferenceStore::Delete(std::string_view key) {
  Change(key, Entry{}, Commit::Now);
}

void PreferenceStore::DeleteAll() {
  m_Known.clear();
  if (!m_Writable)
    return;
  m_Pending.clear();
  m_PendingDeleteAll = true;
  CommitPending(LockWaitMilliseconds());
}

// Where nothing can be written, the session still plays on what it would have saved.
void PreferenceStore::Change(std::string_view key, Entry entry, Commit commit) {
  m_Known.insert_or_assign(std::string(key), entry);
  if (!m_Writable)
    return;
  m_Pending.insert_or_assign(std::string(key), std::move(entry));
  if (commit == Commit::Now)
    CommitPending(LockWaitMilliseconds());
}

int PreferenceStore::LockWaitMilliseconds() const {
  return m_Failing ? 0 : kWriteLockWaitMilliseconds;
}

bool PreferenceStore::CommitPending(int lockWaitMilliseconds) {
  if (!m_Writable)
    return false;
  if (m_Pending.empty() && !m_PendingDeleteAll)
    return true;
  sqlite3_busy_timeout(m_Db.get(), lockWaitMilliseconds);
  if (const int rc = WritePending(); rc != SQLITE_DONE) {
    CommitFailed(rc);
    return false;
  }
  m_Pending.clear();
  m_PendingDeleteAll = false;
  WriteBackToDurableStorage();
  if (m_Failing) {
    m_Failing = false;
    m_SaveProblem.clear();
    m_SaveProblemCause.clear();
    Log::Info("preferences: progress is saved again in " + Quoted(m_Path));
  }
  return true;
}

int PreferenceStore::WritePending() {
  sqlite3* db = m_Db.get();
  // Immediate: the write lock is taken, or waited for, before anything is changed.
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    return rc;
  rc = SQLITE_DONE;
  if (m_PendingDeleteAll)
    rc = Run(m_DeleteAll.get()).Step();
  for (auto change = m_Pending.begin(); rc == SQLITE_DONE && change != m_Pending.end(); ++change) {
    const auto& [key, entry] = *change;
    if (entry.present)
      rc = Run(m_Upsert.get()).Key(key).Value(*entry.value).Step();
    else
      rc = Run(m_Delete.get()).Key(key).Step();
  }
  if (rc == SQLITE_DONE) {
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
      return SQLITE_DONE;
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

void PreferenceStore::CommitFailed(int rc) {
  const std::string cause = CommitCause(rc, m_Db.get());
  if (m_Failing && cause == m_SaveProblemCause)
    return;  // said already; the changes wait for the next commit
  m_Failing = true;
  m_SaveProblemCause = cause;
  m_SaveProblem = "progress could not be saved in " + Quoted(m_Path) + " (" + cause +
                  "); the changes are kept and written with the next commit that succeeds";
  Log::Error("preferences: " + m_SaveProblem);
}

}  // namespace engine
