#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite connection holding the preference table. Every write is its own committed
// statement; keys and values only ever reach SQLite as bound parameters. The game reads
// some keys every frame, so what a key holds is remembered after its first read and kept
// in step by every successful write; nothing else writes the file while it is open.
class PreferenceStore {
 public:
  // Null when the file cannot serve as a store; the reason has been logged.
  static std::unique_ptr<PreferenceStore> Open(const std::string& path);

  const std::string& Path() const { return m_Path; }
  // Why changes are not reaching the file, empty while they are. Once it is set the store
  // keeps changes in memory only, so the session plays on without an error per write.
  const std::string& SaveProblem() const { return m_SaveProblem; }
  bool Has(std::string_view key);
  // Empty when the key is absent or its value is not a 32-bit integer.
  std::optional<int> Get(std::string_view key);
  void Set(std::string_view key, int value);
  void Delete(std::string_view key);
  void DeleteAll();

  struct Closer {
    void operator()(sqlite3* db) const;
  };
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

 private:
  PreferenceStore(std::string path, Connection db);
  // What the table holds under one key: nothing, a 32-bit integer, or something else.
  struct Entry {
    bool present = false;
    std::optional<int> value;
  };

  bool Prepare();
  // Null when the table could not be read; the failure has been reported.
  const Entry* Lookup(std::string_view key);
  void Report(const std::string& action);

  std::string m_Path;
  Connection m_Db;
  // Declared after the connection so that they are finalised before it closes.
  Statement m_Select;
  Statement m_Upsert;
  Statement m_Delete;
  Statement m_DeleteAll;
  std::map<std::string, Entry, std::less<>> m_Known;
  std::string m_SaveProblem;
  bool m_ForgetAll = false;  // DeleteAll on an unwritable file
};

}  // namespace engine
