#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/commit.h"
#include "platform/prefs/sqlite_handles.h"

namespace engine {

// One SQLite connection holding the preference table, read whole when it opens: reads never
// wait for the file, and every change shows in the next read at once. Keys and values only
// ever reach SQLite as bound parameters. Changes reach the file in transactions, either at
// once or gathered until the frame ends. A change that cannot be written (another program
// holds the file locked, the disk is full) is kept and goes with the next commit that
// succeeds; nothing else of this game writes the file while it is open.
class PreferenceStore {
 public:
  // Null when the file cannot serve as a store; `failure` then says why.
  static std::unique_ptr<PreferenceStore> Open(const std::string& path, std::string& failure);

  const std::string& Path() const { return m_Path; }
  // Why changes are not reaching the file, empty while they are: either the file cannot
  // take changes at all (the session then keeps them in memory only), or the last commit
  // failed and its changes wait for the next.
  const std::string& SaveProblem() const { return m_SaveProblem; }
  // The same problem in a few words, without the path: what a player can be shown.
  const std::string& SaveProblemCause() const { return m_SaveProblemCause; }
  bool Has(std::string_view key);
  // Empty when the key is absent or its value is not a 32-bit integer.
  std::optional<int> Get(std::string_view key);
  void Set(std::string_view key, int value, Commit commit = Commit::Now);
  void Delete(std::string_view key);
  void DeleteAll();
  // Writes every change that waits, in one transaction, waiting at most this long for
  // another program's lock. False when changes still wait.
  bool CommitPending(int lockWaitMilliseconds);
  // How long a commit waits for a lock now: a while when saving works, not at all while
  // it is failing, so that a lock held for long costs one pause and not one per frame.
  int LockWaitMilliseconds() const;

 private:
  PreferenceStore(std::string path, SqliteConnection db);
  // What the table holds under one key: nothing, a 32-bit integer, or something else.
  struct Entry {
    bool present = false;
    std::optional<int> value;
    std::string unreadable;  // the stored text, until the first read has warned about it
  };
  using Entries = std::map<std::string, Entry, std::less<>>;

  bool Prepare();
  bool ReadAll();
  const Entry& Lookup(std::string_view key);
  void Change(std::string_view key, Entry entry, Commit commit);
  // One transaction of everything pending; the SQLite result of the first step that failed.
  int WritePending();
  void CommitFailed(int rc);

  std::string m_Path;
  SqliteConnection m_Db;
  // Declared after the connection so that they are finalised before it closes.
  SqliteStatement m_Upsert;
  SqliteStatement m_Delete;
  SqliteStatement m_DeleteAll;
  Entries m_Known;
  Entries m_Pending;
  bool m_PendingDeleteAll = false;
  bool m_Writable = true;
  bool m_Failing = false;  // the last commit failed
  std::string m_SaveProblem;
  std::string m_SaveProblemCause;
};

}  // namespace engine
