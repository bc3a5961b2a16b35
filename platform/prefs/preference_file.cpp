#include "platform/prefs/preference_file.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/browser.h"
#include "platform/io/file_kind.h"
#include "platform/log/log.h"
#include "platform/prefs/quoted.h"
#include "platform/prefs/set_aside_corrupt_file.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER)";
// Nothing is drawn yet at start, so another program's short write is worth waiting out.
constexpr int kOpenLockWaitMilliseconds = 2000;
// The log is folded into the file once it holds this many pages, and cut back to their
// size, so that a small folder keeps taking changes.
constexpr int kLogPages = 64;
constexpr int kPageBytes = 4096;

enum class Verdict { Usable, Corrupt, Unusable };

struct Attempt {
  SqliteConnection db;
  Verdict verdict = Verdict::Unusable;
  std::string reason;
  std::string writeProblem;  // why changes cannot be kept, empty when they can
};

// What went wrong in a few words: SQLite's own text says neither who holds a lock nor why
// a file would not open.
std::string Cause(int rc, sqlite3* db) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    return "another program holds it locked";
  const int system = db ? sqlite3_system_errno(db) : 0;
  if (primary == SQLITE_CANTOPEN && system != 0)
    return std::string("it cannot be opened: ") + std::strerror(system);
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

Attempt Refuse(int rc, sqlite3* db) {
  const int primary = rc & 0xff;
  const bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {nullptr, corrupt ? Verdict::Corrupt : Verdict::Unusable, Cause(rc, db), {}};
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
  std::string problem = rc == SQLITE_OK ? std::string() : Cause(rc, db);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return problem;
}

// A file with no page yet holds no progress a crash could lose: its table goes in with no
// journal and no flush, and the switch to the log writes it out with one flush where the
// journal and the log's first commit took six. The browser keeps its rollback journal and
// never calls it.
[[maybe_unused]] void CreateTableInNewFile(sqlite3* db) {
  std::string pages;
  sqlite3_exec(db, "PRAGMA page_count", KeepFirstRow, &pages, nullptr);
  if (pages != "0")
    return;
  const std::string create =
      std::string("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; ") + kCreateTable +
      "; PRAGMA synchronous = NORMAL";
  sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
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
  SqliteConnection db(raw);
  if (rc != SQLITE_OK)
    return Refuse(rc, raw);
  sqlite3_busy_timeout(raw, kOpenLockWaitMilliseconds);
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
  // a flush to the disk per commit. Where the file system cannot share its index, the
  // rollback journal stays, as safe and slower.
  // In a browser the folder is copied to IndexedDB after every commit: the log's index
  // (-shm) must not go there, and the rollback journal leaves only the file between commits.
  std::string journal;
  if constexpr (!kInBrowser) {
    CreateTableInNewFile(raw);
    sqlite3_exec(raw, "PRAGMA journal_mode = WAL", KeepFirstRow, &journal, nullptr);
  }
  sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  const std::string logLimits =
      "PRAGMA wal_autocheckpoint = " + std::to_string(kLogPages) +
      "; PRAGMA journal_size_limit = " + std::to_string(kLogPages * kPageBytes);
  sqlite3_exec(raw, logLimits.c_str(), nullptr, nullptr, nullptr);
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

}  // namespace

PreferenceFile OpenPreferenceFile(const std::string& path) {
  std::error_code ignored;  // a missing folder shows up as the open failure below
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty())
    std::filesystem::create_directories(parent, ignored);

  // Opening a pipe or a device could wait for a writer, and reading it might never end.
  const std::string file = std::filesystem::path(path).filename().string();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string name = path + suffix;
    const FileKind kind = KindOfFile(name);
    if (kind != FileKind::Folder && kind != FileKind::Other)
      continue;
    const std::string what = (*suffix ? "the file beside it, " + file + suffix + "," : "it") +
                             " is " + DescribeFile(name) + ", not a file";
    if (kind == FileKind::Folder)
      return {nullptr, what, {}};
    return {nullptr, {}, what};
  }

  std::error_code missing;
  Attempt attempt = std::filesystem::exists(path, missing) ? Inspect(path) : Attempt{};
  if (attempt.verdict != Verdict::Corrupt)
    attempt = Connect(path);
  if (attempt.verdict == Verdict::Corrupt) {
    const std::optional<std::string> aside = SetAsideCorruptFile(path);
    if (!aside)
      return {nullptr, "it is damaged (" + attempt.reason + ") and could not be moved aside", {}};
    Log::Warning("preferences file " + Quoted(path) + " is damaged or not ours (" + attempt.reason +
                 "); moved it to " + Quoted(*aside) + " and starting from defaults");
    attempt = Connect(path);
  }
  if (attempt.verdict == Verdict::Unusable) {
    if (std::string denied = NotWritable(FolderOf(path)); !denied.empty())
      attempt = ConnectUnwritable(path, "its folder cannot be written: " + denied);
  }
  if (attempt.verdict != Verdict::Usable)
    return {nullptr, attempt.reason, {}};
  return {std::move(attempt.db), {}, attempt.writeProblem};
}

}  // namespace engine
