// When changes reach the file: at once, at the end of the frame, or, while another program
// holds the file locked, with the first commit after the lock is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/log/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/prefs/preferences.h"
#include "support/scratch_directory.h"

namespace engine {
namespace {

// Another program's connection to the same file.
class OtherProgram {
 public:
  // EXPECT rather than ASSERT, since ASSERT returns from the function, which a constructor does
  // not allow.
  explicit OtherProgram(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &m_Db), SQLITE_OK);
  }
  ~OtherProgram() { sqlite3_close(m_Db); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // IMMEDIATE takes the write lock right here. A plain BEGIN would lock nothing until the first
  // statement that needs it.
  void Lock() { ASSERT_EQ(Exec("BEGIN IMMEDIATE"), SQLITE_OK); }
  void Unlock() { ASSERT_EQ(Exec("COMMIT"), SQLITE_OK); }
  // What the file holds for everyone but the game.
  std::optional<long long> Saved(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_Db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<long long> value;
    // No row leaves the value empty, so a key that was never saved differs from a saved 0.
    if (sqlite3_step(statement) == SQLITE_ROW)
      value = sqlite3_column_int64(statement, 0);
    // Ends the read as well as freeing the statement. An open one would hold on to its view of the
    // file and keep sqlite3_close from succeeding.
    sqlite3_finalize(statement);
    return value;
  }
  // Grows by one with every commit another connection makes.
  long long CommitsSeen() {
    // The number has meaning only within one connection, so compare it just with earlier results
    // from the same object.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_Db, "PRAGMA data_version", -1, &statement, nullptr);
    sqlite3_step(statement);
    const long long version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
  }

 private:
  int Exec(const char* sql) { return sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr); }
  sqlite3* m_Db = nullptr;
};

class PreferenceCommitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Level 1 is committed before a test takes its lock, which gives the lock tests a known old
    // value to find in the file.
    ASSERT_TRUE(Preferences::Open(m_Path));
    Preferences::SetInt("Level", 1);
  }
  void TearDown() override { Preferences::Close(); }

  testsupport::ScratchDirectory m_Dir;
  // Built from m_Dir, which must therefore stay declared above it.
  std::string m_Path = m_Dir.File("prefs.sqlite");
  FrameLoop m_Loop;
};

TEST_F(PreferenceCommitsTest, ChangesAtFrameEndWaitForItAndGoInOneTransaction) {
  OtherProgram other(m_Path);
  const long long before = other.CommitsSeen();
  Preferences::SetInt("SoftCurrency", 5, Commit::AtFrameEnd);
  Preferences::SetInt("SoftCurrency", 6, Commit::AtFrameEnd);
  Preferences::SetInt("HardCurrency", 9, Commit::AtFrameEnd);
  EXPECT_EQ(Preferences::GetInt("SoftCurrency"), 6);  // the game sees its change at once
  EXPECT_EQ(other.Saved("SoftCurrency"), std::nullopt);
  EXPECT_EQ(other.CommitsSeen(), before);

  m_Loop.Frame(1.0f / 60.0f);
  EXPECT_EQ(other.Saved("SoftCurrency"), 6);
  EXPECT_EQ(other.Saved("HardCurrency"), 9);
  // Three calls on two keys make one commit: the 5 was replaced by 6 before the frame ended.
  EXPECT_EQ(other.CommitsSeen(), before + 1);
  m_Loop.Frame(1.0f / 60.0f);
  EXPECT_EQ(other.CommitsSeen(), before + 1) << "a frame without changes writes nothing";

  // A change that must not wait takes whatever waits with it.
  Preferences::SetInt("SoftCurrency", 7, Commit::AtFrameEnd);
  Preferences::SetInt("Level", 2);
  EXPECT_EQ(other.Saved("SoftCurrency"), 7);
  EXPECT_EQ(other.Saved("Level"), 2);
  // One more commit for both keys, 7 and 2: the waiting change shares the transaction of the
  // immediate one.
  EXPECT_EQ(other.CommitsSeen(), before + 2);

  Preferences::SetInt("SoftCurrency", 8, Commit::AtFrameEnd);
  // TearDown closes again after this, so a second Close has to be harmless.
  Preferences::Close();
  EXPECT_EQ(other.Saved("SoftCurrency"), 8) << "closing writes what waits";
}

TEST_F(PreferenceCommitsTest, AShortLockIsWaitedFor) {
  OtherProgram other(m_Path);
  other.Lock();
  // Releases the lock while the main thread is inside SetInt. The main thread leaves the
  // connection alone until join, which also keeps the captured reference valid.
  std::thread release([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.Unlock();
  });
  LogCapture log;
  Preferences::SetInt("Level", 3);
  release.join();
  EXPECT_EQ(Preferences::SaveProblem(), "");
  EXPECT_EQ(other.Saved("Level"), 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceCommitsTest, ChangesThatMeetALongLockAreKeptAndWrittenOnceItIsGone) {
  OtherProgram other(m_Path);
  other.Lock();
  LogCapture log;
  // Nothing releases this lock during the writes, so each has to give up in the end and keep its
  // value in memory.
  Preferences::SetInt("Level", 4);
  Preferences::SetInt("HC_Dino", 2);
  Preferences::SetInt("SoftCurrency", 30, Commit::AtFrameEnd);
  // A frame end under the lock must not drop the changes that wait, whichever way they were made.
  m_Loop.Frame(1.0f / 60.0f);
  EXPECT_EQ(Preferences::GetInt("Level"), 4) << "the session plays on with what it could not write";
  EXPECT_EQ(Preferences::GetInt("HC_Dino"), 2);
  EXPECT_NE(Preferences::SaveProblem().find(m_Path), std::string::npos);
  EXPECT_EQ(Preferences::SaveProblemCause(), "another program holds the file locked");
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once, not once per write";

  other.Unlock();
  // Unlocking alone writes nothing; the file still has the 1 from SetUp until the next frame
  // commits.
  EXPECT_EQ(other.Saved("Level"), 1);
  m_Loop.Frame(1.0f / 60.0f);
  EXPECT_EQ(Preferences::SaveProblem(), "");
  EXPECT_EQ(Preferences::SaveProblemCause(), "");
  EXPECT_EQ(other.Saved("Level"), 4);
  EXPECT_EQ(other.Saved("HC_Dino"), 2);
  EXPECT_EQ(other.Saved("SoftCurrency"), 30);
  EXPECT_EQ(log.Count(LogLevel::Info), 1);
  EXPECT_TRUE(log.Contains("progress is saved again in"));
}

TEST_F(PreferenceCommitsTest, ChangesStillLockedOutAtTheEndAreSaidToBeLost) {
  OtherProgram other(m_Path);
  other.Lock();
  Preferences::SetInt("Level", 5);
  // A failed commit reports false but keeps the change: the same call after Unlock succeeds and
  // the file gets the 5.
  EXPECT_FALSE(Preferences::CommitBeforeQuit());
  EXPECT_FALSE(Preferences::SaveProblem().empty());
  other.Unlock();
  EXPECT_TRUE(Preferences::CommitBeforeQuit());
  EXPECT_EQ(other.Saved("Level"), 5);
}

// A small folder must keep taking changes: the log is folded back into the file and cut
// down instead of growing to thousands of pages.
TEST_F(PreferenceCommitsTest, TheLogStaysSmallOverManyCommits) {
  for (int i = 0; i < 3000; ++i)
    Preferences::SetInt("SoftCurrency", i);
  // 80 pages of 4096 bytes are 327680 bytes. Each of the 3000 calls commits by itself, and at one
  // page per commit a log that is never folded back would pass 12 million bytes.
  constexpr std::uintmax_t kLogBound = 80 * 4096;
  EXPECT_LE(std::filesystem::file_size(m_Path + "-wal"), kLogBound);
}

}  // namespace
}  // namespace engine
