#include "platform/prefs/preference_store.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/core/browser.h"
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
  std::string writeProblem;  // why changes cannot be kept, empty when they can
};

Attempt Refuse(int rc, sqlite3* db) {
  const int primary = rc & 0xff;
  const bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {nullptr,
          corrupt ? Verdict::Corrupt : Verdict::Unusable,
          db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
          {}};
}

int KeepFirstRow(void* first, int columns, char** values, char**) {
  auto* text = static_cast<std::string*>(first);
  if (text->empty() && columns > 0 && values[0])
    *text = values[0];
  return 0;
}

int AddColumn(void* columns, int, char** values, char**) {
  // table_info rows: cid, name, type, notnull, default, pk
  auto* found = static_cast<std::vector<std::string>*>(columns);
  found->push_back(std::string(values[1] ? values[1] : "") +
                   (values[5] && values[5][0] != '0' ? " key" : ""));
  return 0;
}

// The table this store writes, or nothing in a database that is otherwise empty; anything
// else is some other program's file, set aside rather than written into.
std::string SchemaProblem(sqlite3* db) {
  std::vector<std::string> columns;
  sqlite3_exec(db, "PRAGMA table_info(prefs)", AddColumn, &columns, nullptr);
  if (!columns.empty()) {
    if (columns == std::vector<std::string>{"key key", "value"})
      return {};
    std::string found;
    for (const std::string& column : columns)
      found += (found.empty() ? "" : ", ") + column;
    return "its table prefs has the columns (" + found + "), expected (key key, value)";
  }
  std::string table;
  sqlite3_exec(db, "SELECT name FROM sqlite_master WHERE type = 'table' LIMIT 1", KeepFirstRow,
               &table, nullptr);
  if (table.empty())
    return {};
  return "it holds the table " + table + " and no table prefs";
}

// One change, rolled back: it needs the journal file that the folder must allow.
std::string WriteProblem(sqlite3* db) {
  std::string version;
  sqlite3_exec(db, "PRAGMA user_version", KeepFirstRow, &version, nullptr);
  const std::string probe =
      "BEGIN IMMEDIATE; PRAGMA user_version = " + (version.empty() ? "0" : version) + ";";
  const int rc = sqlite3_exec(db, probe.c_str(), nullptr, nullptr, nullptr);
  std::string problem = rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return problem;
}

std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// Empty when the process may write `path`; else what the system says (the mode bits, or a
// flag that stops even the superuser).
std::string NotWritable(const std::string& path) {
  if (access(path.c_str(), W_OK) == 0)
    return {};
  return std::strerror(errno);
}

// A folder name may hold the characters that end a path in a URI.
std::string UriPath(const std::string& path) {
  std::string escaped;
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      escaped += '%';
      escaped += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      escaped += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Opens the file and reads it through once. Garbage and damaged files mostly open fine;
// the first read is what finds them out.
Attempt OpenChecked(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  PreferenceStore::Connection db(raw);
  if (rc != SQLITE_OK)
    return Refuse(rc, raw);
  std::string check;
  rc = sqlite3_exec(raw, "PRAGMA quick_check", KeepFirstRow, &check, nullptr);
  if (rc != SQLITE_OK)
    return Refuse(rc, raw);
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // one problem per line otherwise
    return {nullptr, Verdict::Corrupt, check, {}};
  }
  if (std::string problem = SchemaProblem(raw); !problem.empty())
    return {nullptr, Verdict::Corrupt, problem, {}};
  return {std::move(db), Verdict::Usable, {}, {}};
}

// The file as the next use would read it, without changing it or its log: opening it for
// use could replay or drop the log, which belongs to a damaged file as much as the file.
// Where the game left its log and the log's index beside it, the two are read together: a
// game that died half way through moving the log into the file leaves a file that is only
// sound with its log. Both must be there already, so that reading creates nothing.
Attempt Inspect(const std::string& path) {
  std::error_code noLog;
  const auto logSize = std::filesystem::file_size(path + "-wal", noLog);
  std::error_code noIndex;
  const bool indexLeft = std::filesystem::is_regular_file(path + "-shm", noIndex);
  if (!noLog && logSize > 0 && indexLeft) {
    Attempt withLog = OpenChecked(path, SQLITE_OPEN_READONLY);
    if (withLog.verdict != Verdict::Unusable)
      return withLog;
  }
  return OpenChecked("file:" + UriPath(path) + "?immutable=1",
                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// A folder that takes no new file cannot hold the log and its index beside the file: the
// saved progress is read as it stands and this session keeps its changes in memory.
Attempt ConnectUnwritable(const std::string& path, const std::string& problem) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored))
    return {nullptr, Verdict::Usable, {}, problem};
  Attempt attempt = Inspect(path);
  if (attempt.verdict != Verdict::Usable)
    return {nullptr, Verdict::Unusable, problem + ", and " + attempt.reason, {}};
  attempt.writeProblem = problem;
  return attempt;
}

Attempt Connect(const std::string& path) {
  Attempt attempt = OpenChecked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (attempt.verdict != Verdict::Usable)
    return attempt;
  sqlite3* raw = attempt.db.get();
  if (sqlite3_db_readonly(raw, "main") == 1) {
    const std::string denied = NotWritable(path);
    attempt.writeProblem = "the file cannot be written" + (denied.empty() ? "" : ": " + denied);
    return attempt;
  }
  // The write-ahead log keeps every commit atomic and outlives a crash of the game without
  // a flush to the disk per commit, and the balances are written at every pickup. Where the
  // file system cannot share its index, the rollback journal stays, as safe and slower.
  // In a browser the folder is copied to IndexedDB after every change: the log's index
  // (-shm) must not go there, and the rollback journal leaves only the file between changes.
  std::string journal;
  if constexpr (!kInBrowser)
    sqlite3_exec(raw, "PRAGMA journal_mode = WAL", KeepFirstRow, &journal, nullptr);
  sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  // Without the log, a folder that allows no new file fails only at the first change.
  if (journal != "wal") {
    if (std::string problem = WriteProblem(raw); !problem.empty()) {
      const std::string folder = FolderOf(path);
      if (const std::string denied = NotWritable(folder); !denied.empty())
        problem = "its folder cannot be written: " + denied;
      attempt.writeProblem = problem;
      return attempt;
    }
  }
  const int rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    return Refuse(rc, raw);
  return attempt;
}

std::string Quoted(std::string_view text) {
  // Appended rather than "'" + ...: GCC 12 warns falsely (-Wrestrict) on that form at -O3.
  std::string quoted = "'";
  quoted.append(text).append("'");
  return quoted;
}

// The stored value as a person would write it, for a warning.
std::string StoredText(sqlite3_stmt* statement) {
  switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_NULL:
      return "NULL";
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(statement, 0)) + " bytes";
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      return Quoted(text ? text : "");
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      return text ? text : "";
    }
  }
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

  std::error_code missing;
  Attempt attempt = std::filesystem::exists(path, missing) ? Inspect(path) : Attempt{};
  if (attempt.verdict != Verdict::Corrupt)
    attempt = Connect(path);
  if (attempt.verdict == Verdict::Corrupt) {
    const std::optional<std::string> aside = SetAsideCorruptFile(path);
    if (!aside)
      return nullptr;
    Log::Warning("preferences file " + Quoted(path) + " is damaged or not ours (" + attempt.reason +
                 "); moved it to " + Quoted(*aside) + " and starting from defaults");
    attempt = Connect(path);
  }
  if (attempt.verdict == Verdict::Unusable) {
    if (std::string denied = NotWritable(FolderOf(path)); !denied.empty())
      attempt = ConnectUnwritable(path, "its folder cannot be written: " + denied);
  }
  if (attempt.verdict != Verdict::Usable) {
    Log::Error("could not open preferences " + Quoted(path) + ": " + attempt.reason);
    return nullptr;
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, std::move(attempt.db)));
  if (!attempt.writeProblem.empty()) {
    store->m_SaveProblem = "progress cannot be saved in " + Quoted(path) + " (" +
                           attempt.writeProblem + "); this session's progress will be lost";
    store->m_SaveProblemCause = attempt.writeProblem;
    Log::Warning(store->m_SaveProblem);
  }
  if (!store->Prepare())
    return nullptr;
  return store;
}

PreferenceStore::PreferenceStore(std::string path, Connection db)
    : m_Path(std::move(path)), m_Db(std::move(db)) {}

bool PreferenceStore::Prepare() {
  if (!m_Db)
    return true;  // nothing on disk: every key is absent
  const std::pair<Statement*, const char*> statements[] = {
      {&m_Select, "SELECT value FROM prefs WHERE key = ?1"},
      {&m_Upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
      {&m_Delete, "DELETE FROM prefs WHERE key = ?1"},
      {&m_DeleteAll, "DELETE FROM prefs"},
  };
  // An unwritable file is only read, and one without the table yet holds no key at all.
  const bool readOnly = !m_SaveProblem.empty();
  for (const auto& [statement, sql] : statements) {
    if (readOnly && statement != &m_Select)
      continue;
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(m_Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (readOnly && rc != SQLITE_OK)
      continue;
    if (rc != SQLITE_OK) {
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
  if (!m_Select || m_ForgetAll)
    return &m_Known.emplace(std::string(key), Entry{}).first->second;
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
    else
      Log::Warning("preference " + Quoted(key) + " holds " + StoredText(m_Select.get()) +
                   ", not a 32-bit integer; it reads as the default");
  }
  return &m_Known.emplace(std::string(key), entry).first->second;
}

bool PreferenceStore::Has(std::string_view key) {
  const Entry* entry = Lookup(key);
  return entry && entry->present;
}

std::optional<int> PreferenceStore::Get(std::string_view key) {
  const Entry* entry = Lookup(key);
  return entry ? entry->value : std::nullopt;
}

// Where nothing can be written, the session still plays on what it would have saved.
void PreferenceStore::Set(std::string_view key, int value) {
  if (!m_SaveProblem.empty()) {
    m_Known.insert_or_assign(std::string(key), Entry{true, value});
    return;
  }
  Run run(m_Upsert.get());
  if (run.Key(key).Value(value).Step() != SQLITE_DONE) {
    Report("write " + Quoted(key));
    return;
  }
  m_Known.insert_or_assign(std::string(key), Entry{true, value});
}

void PreferenceStore::Delete(std::string_view key) {
  if (!m_SaveProblem.empty()) {
    m_Known.insert_or_assign(std::string(key), Entry{});
    return;
  }
  Run run(m_Delete.get());
  if (run.Key(key).Step() != SQLITE_DONE) {
    Report("delete " + Quoted(key));
    return;
  }
  m_Known.insert_or_assign(std::string(key), Entry{});
}

void PreferenceStore::DeleteAll() {
  if (!m_SaveProblem.empty()) {
    // Every key reads as absent from now on, whatever the file still holds.
    m_Known.clear();
    m_ForgetAll = true;
    return;
  }
  Run run(m_DeleteAll.get());
  if (run.Step() != SQLITE_DONE) {
    Report("delete all keys");
    return;
  }
  m_Known.clear();
}

void PreferenceStore::Report(const std::string& action) {
  const std::string reason = sqlite3_errmsg(m_Db.get());
  Log::Error("preferences: could not " + action + " in " + Quoted(m_Path) + ": " + reason);
  if (m_SaveProblem.empty()) {
    m_SaveProblem = "progress could not be saved in " + Quoted(m_Path) + " (" + reason + ")";
    m_SaveProblemCause = reason;
  }
}

}  // namespace engine
