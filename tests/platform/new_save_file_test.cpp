// What making a new save costs the disk: each flush waits for it, and a fresh start should
// not wait for more than one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <string>

#include "platform/prefs/preferences.h"
#include "support/scratch_directory.h"

namespace engine {
namespace {

// The system's own files, with every flush counted. Installed as the default while it lives.
class FlushCounter {
 public:
  FlushCounter() {
    s_Real = sqlite3_vfs_find(nullptr);
    m_Vfs = *s_Real;
    m_Vfs.zName = "flush-counter";
    m_Vfs.xOpen = Open;
    s_Flushes = 0;
    sqlite3_vfs_register(&m_Vfs, 1);
  }
  ~FlushCounter() { sqlite3_vfs_unregister(&m_Vfs); }
  FlushCounter(const FlushCounter&) = delete;
  FlushCounter& operator=(const FlushCounter&) = delete;

  int Flushes() const { return s_Flushes; }

 private:
  // The file stays the system's; only its table of methods is swapped for one that counts.
  // Each kind of file (the save, its journal and log) has a table of its own.
  struct Methods {
    const sqlite3_io_methods* real;
    sqlite3_io_methods counting;
  };
  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = s_Real->xOpen(s_Real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods)
      return rc;
    auto known = std::find_if(s_Methods.begin(), s_Methods.end(), [file](const Methods& methods) {
      return methods.real == file->pMethods;
    });
    if (known == s_Methods.end()) {
      known = s_Methods.insert(s_Methods.end(), {file->pMethods, *file->pMethods});
      known->counting.xSync = Sync;
    }
    file->pMethods = &known->counting;
    return rc;
  }
  static int Sync(sqlite3_file* file, int flags) {
    ++s_Flushes;
    const auto methods = std::find_if(s_Methods.begin(), s_Methods.end(), [file](const Methods& m) {
      return &m.counting == file->pMethods;
    });
    return methods->real->xSync(file, flags);
  }

  sqlite3_vfs m_Vfs{};
  static inline sqlite3_vfs* s_Real = nullptr;
  static inline std::list<Methods> s_Methods;  // a list: files point into it
  static inline int s_Flushes = 0;
};

std::string JournalMode(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  std::string mode;
  if (sqlite3_step(statement) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return mode;
}

class NewSaveFileTest : public ::testing::Test {
 protected:
  void TearDown() override { Preferences::Close(); }

  testsupport::ScratchDirectory m_Dir;
  std::string m_Path = m_Dir.File("prefs.sqlite");
};

TEST_F(NewSaveFileTest, IsMadeWithOneFlushAndTakesProgressAfterwards) {
  const struct {
    const char* what;
    std::function<void(const std::string& path)> leave;
  } cases[] = {
      {"no file yet", [](const std::string&) {}},
      // What a game killed between opening and its first write leaves.
      {"an empty file", [](const std::string& path) { std::ofstream{path}.close(); }},
  };
  for (const auto& [what, leave] : cases) {
    SCOPED_TRACE(what);
    std::filesystem::remove(m_Path);
    leave(m_Path);
    {
      FlushCounter counter;
      ASSERT_TRUE(Preferences::Open(m_Path));
      EXPECT_EQ(counter.Flushes(), 1);
      Preferences::Close();
      EXPECT_EQ(counter.Flushes(), 1) << "closing a save with no change flushes nothing";
    }
    EXPECT_EQ(JournalMode(m_Path), "wal");

    ASSERT_TRUE(Preferences::Open(m_Path));
    Preferences::SetInt("Level", 3);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(m_Path));
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    Preferences::Close();
  }
}

}  // namespace
}  // namespace engine
