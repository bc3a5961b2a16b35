// What each kind of bad save does to a whole headless run: the game either plays from what
// it can trust and says what it set aside or ignored, or it refuses with the real cause; it
// never plays on silently while losing progress.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "platform/log/log.h"
#include "platform/prefs/save_folder_lock.h"
#include "support/file_bytes.h"
#include "support/scene_fixture.h"
#include "support/set_aside_name.h"
#include "support/write_lock.h"

using namespace testsupport;

namespace {

namespace fs = std::filesystem;
using testsupport::WriteLock;

// A connection of another program to the save, holding its lock until the test ends.
class LockingProgram {
 public:
  LockingProgram() = default;
  // Not copyable, since two owners would close the same connection twice.
  LockingProgram(const LockingProgram&) = delete;
  LockingProgram& operator=(const LockingProgram&) = delete;
  // Closing rolls back the open transaction and so releases the lock; sqlite3_close accepts the
  // null of a connection that was never opened.
  ~LockingProgram() { sqlite3_close(m_Db); }

  void Lock(const fs::path& file) {
    ASSERT_EQ(sqlite3_open(file.c_str(), &m_Db), SQLITE_OK);
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read or
    // write.
    ASSERT_EQ(sqlite3_exec(m_Db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }

 private:
  sqlite3* m_Db = nullptr;
};

// What is done to the save from outside while the game runs.
struct Outside {
  // These objects live in the test body, so what they hold stays held during the run and the
  // checks after it.
  WriteLock writeLock;
  LockingProgram otherProgram;
  std::unique_ptr<engine::SaveFolderLock> otherCopy;
};

void Sql(const fs::path& file, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // EXPECT rather than ASSERT, so that a failed statement still reaches the lines that free the
  // message and close the connection.
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The table the game itself creates.
void Saved(const fs::path& file, const std::string& rows) {
  // The rows are pasted in as SQL text, such as "('Level', 4)", which lets a case store values of
  // the wrong type.
  Sql(file,
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER); INSERT INTO prefs "
      "VALUES " +
          rows);
}

struct Outcome {
  int exitCode = 0;
  std::string out;
  std::string messages;  // log lines and stderr, one per line
  // The search moves on by one character after a match, so overlapping matches count too.
  int Count(const std::string& fragment) const {
    int count = 0;
    for (size_t at = messages.find(fragment); at != std::string::npos;
         at = messages.find(fragment, at + 1))
      ++count;
    return count;
  }
  // Throws when stdout holds no report or the report has no attempt, so it is only for runs that
  // are expected to play.
  int PlayedLevel() const {
    const nlohmann::json report = nlohmann::json::parse(out);
    return report["attempts"].at(0)["level"];
  }
};

// The seed is fixed, so the cases differ only in the save they start from.
Outcome PlayOneAttempt(const fs::path& saveDir) {
  app::RunOptions options;
  options.headless = true;
  options.autoplay = 1;
  options.seed = 3;
  options.saveDir = saveDir.string();
  options.dataDir = testsupport::DataDir().string();
  Outcome run;
  // Set up before the game starts, so that messages about opening the save are collected as well.
  engine::LogCapture log;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.exitCode = app::RunGame(options);
  run.out = ::testing::internal::GetCapturedStdout();
  run.messages = ::testing::internal::GetCapturedStderr();
  // Log lines follow all of stderr, so the joined text does not show the order in which things
  // were said; the checks only count fragments.
  for (const engine::LogLine& line : log.Lines())
    run.messages += line.text + "\n";
  return run;
}

std::vector<std::string> SetAside(const fs::path& dir) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (testsupport::IsSetAsideName(entry.path().filename().string(), "prefs.sqlite", true))
      found.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, and callers pick entries by index.
  std::sort(found.begin(), found.end());
  return found;
}

struct Case {
  // Also becomes the last part of the test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  // Fills the save folder; may lock it, or return another folder to run in; an empty
  // path skips the case.
  std::function<fs::path(const fs::path& dir, Outside& outside)> prepare;
  int exitCode;
  int playedLevel;  // 0: no attempt is played
  // Each fragment must occur exactly once in the log and stderr together; a repeated message fails
  // the case just as a missing one does.
  std::vector<std::string> saysOnce;
  // Receives the test's own folder, even when prepare returned another one to run in. It may be
  // empty.
  std::function<void(const fs::path& dir)> leaves;
  // Lets GoogleTest show the case by name instead of dumping the bytes of the struct.
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class BadPreferencesTest : public ::testing::TestWithParam<Case> {};

TEST_P(BadPreferencesTest, HasItsOutcome) {
  const Case& c = GetParam();
  testsupport::TempDir save;
  // Declared after the temporary folder and therefore destroyed first, so locks are released
  // before the folder is cleared away.
  Outside outside;
  const fs::path runIn = c.prepare(save.Path(), outside);
  // The preparation can fail to block access, for example when the tests run as the superuser; the
  // expected outcome would then not apply.
  if (runIn.empty())
    GTEST_SKIP() << "this process cannot take write permission away here: mode bits do not "
                    "bind the superuser and the file system refused the immutable flag";
  const Outcome run = PlayOneAttempt(runIn);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.messages;
  // A run that refuses the save must print nothing at all on stdout, not even an empty report.
  if (c.playedLevel > 0)
    EXPECT_EQ(run.PlayedLevel(), c.playedLevel) << run.messages;
  else
    EXPECT_EQ(run.out, "");
  for (const std::string& fragment : c.saysOnce)
    EXPECT_EQ(run.Count(fragment), 1) << fragment << "\n" << run.messages;
  if (c.leaves)
    c.leaves(save.Path());
}

const char* kGarbage = "\x5a\x5a\x5a\x5a not a database, just bytes";

fs::path Garbage(const fs::path& dir, Outside&) {
  // The file does not begin with the header SQLite looks for, so it cannot be taken for a
  // database.
  WriteBytes(dir / "prefs.sqlite", std::string(4096, '\x5a') + kGarbage);
  // A log beside the damaged file has to move with it; left behind, it would lie next to the new
  // save under the name SQLite uses for that save's own log.
  WriteBytes(dir / "prefs.sqlite-wal", "the damaged file's log");
  return dir;
}

fs::path Truncated(const fs::path& dir, Outside&) {
  Saved(dir / "prefs.sqlite", "('Level', 9)");
  // SQLite's file header takes 100 bytes, so 60 leave not even that complete.
  fs::resize_file(dir / "prefs.sqlite", 60);
  return dir;
}

fs::path WrongColumns(const fs::path& dir, Outside&) {
  // A readable database whose table has the right name but an extra column; the level 9 in it must
  // not be used.
  Sql(dir / "prefs.sqlite",
      "CREATE TABLE prefs (key TEXT, value TEXT, note TEXT); INSERT INTO prefs VALUES ('Level', "
      "'9', 'x')");
  return dir;
}

fs::path ForeignDatabase(const fs::path& dir, Outside&) {
  // A valid SQLite file that belongs to something else, recognised by its tables alone.
  Sql(dir / "prefs.sqlite", "CREATE TABLE scores (name TEXT, points INTEGER)");
  return dir;
}

fs::path WrongTypes(const fs::path& dir, Outside&) {
  // An INTEGER column converts only what it can without loss, so SQLite keeps these values as
  // text, a real number and a blob.
  Saved(dir / "prefs.sqlite",
        "('Level', 'abc'), ('HardCurrency', 'abc'), ('HC_Dino', 2.5), ('SoftCurrencyTuto', x'01')");
  return dir;
}

fs::path OutOfRange(const fs::path& dir, Outside&) {
  // These are proper integers, so they pass the type check and are caught by each key's range
  // instead.
  Saved(dir / "prefs.sqlite", "('Level', -5), ('HardCurrency', -50), ('HC_Dino', -3)");
  return dir;
}

fs::path NoGemsForTheTutorial(const fs::path& dir, Outside&) {
  // A stored 0 differs from a missing key: the missing one would give the starting gems, and the
  // gem tutorial could then be played.
  Saved(dir / "prefs.sqlite", "('HardCurrency', 0)");
  return dir;
}

fs::path ReadOnlyFile(const fs::path& dir, Outside& outside) {
  // Both tutorials are marked done and the level is 4, so the run shows that a save which cannot
  // be written is still read.
  Saved(dir / "prefs.sqlite",
        "('Level', 4), ('HardCurrencyTuto', 1), ('SoftCurrencyTuto', 1), ('HardCurrency', 500)");
  // The empty path makes the test skip where write permission could not be taken away.
  return outside.writeLock.Lock(dir / "prefs.sqlite") ? dir : fs::path();
}

fs::path ReadOnlyFolder(const fs::path& dir, Outside& outside) {
  // A folder inside the temporary one is locked, and the run is pointed at it instead of its
  // parent.
  const fs::path folder = dir / "locked";
  fs::create_directory(folder);
  Saved(folder / "prefs.sqlite",
        "('Level', 4), ('HardCurrencyTuto', 1), ('SoftCurrencyTuto', 1), ('HardCurrency', 500)");
  return outside.writeLock.Lock(folder) ? folder : fs::path();
}

fs::path SaveIsAFolder(const fs::path& dir, Outside&) {
  fs::create_directory(dir / "prefs.sqlite");
  return dir;
}

fs::path LogIsAFolder(const fs::path& dir, Outside&) {
  Saved(dir / "prefs.sqlite", "('Level', 4)");
  // The main file is intact here; only the name that SQLite needs for its write-ahead log is
  // taken.
  fs::create_directory(dir / "prefs.sqlite-wal");
  return dir;
}

fs::path UnreadableSave(const fs::path& dir, Outside&) {
  Saved(dir / "prefs.sqlite", "('Level', 4)");
  fs::permissions(dir / "prefs.sqlite", fs::perms::none);
  // The superuser reads files whatever their mode bits say, so the effect is tested before the
  // case is allowed to run.
  return access((dir / "prefs.sqlite").c_str(), R_OK) != 0 ? dir : fs::path();
}

// A save without the write-ahead log, as another program leaves it, locked by that program.
fs::path LockedRollbackSave(const fs::path& dir, Outside& outside) {
  // The helper leaves SQLite's default rollback journal in place. In that mode an exclusive lock
  // keeps readers out too, whereas with a write-ahead log they could still read.
  Saved(dir / "prefs.sqlite", "('Level', 4)");
  outside.otherProgram.Lock(dir / "prefs.sqlite");
  return dir;
}

fs::path HugeUpgradeSteps(const fs::path& dir, Outside&) {
  // 2147483647 is the largest 32-bit integer, so the type check accepts it while adding even one
  // to it no longer fits in 32 bits. No level is stored, so play starts at level 1.
  Saved(dir / "prefs.sqlite",
        "('HC_Dino', 2147483647), ('HC_Archer', 2147483647), ('HardCurrencyTuto', 1), "
        "('SoftCurrencyTuto', 1)");
  return dir;
}

fs::path RunningCopy(const fs::path& dir, Outside& outside) {
  // The lock is kept in the Outside object, so it is still held when the game tries to take it.
  EXPECT_EQ(engine::SaveFolderLock::Take(dir.string(), outside.otherCopy),
            engine::SaveFolderLock::Outcome::Held);
  return dir;
}

fs::path FolderGivenAsAFile(const fs::path& dir, Outside&) {
  WriteBytes(dir / "notes.txt", "a file, not a folder");
  // The file itself is handed over as the save folder.
  return dir / "notes.txt";
}

// Reads the file through SQLite directly rather than through the game's preferences, so a value
// the game corrects while reading shows up here as it is stored.
void SavedValue(const fs::path& file, const char* key, long long expected) {
  sqlite3* db = nullptr;
  // Opened read-only so that the check can neither create a missing save nor change the one it
  // looks at.
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
  // SQLITE_STATIC makes SQLite use the key without copying it, which is fine because the key
  // outlives the statement.
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW) << key;
  EXPECT_EQ(sqlite3_column_int64(statement, 0), expected) << key;
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

void MovedAsideWithItsLog(const fs::path& dir) {
  const std::vector<std::string> aside = SetAside(dir);
  // Checked before the indexing below. After sorting, the database comes first and its log second.
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_EQ(ReadBytes(dir / aside[0]), std::string(4096, '\x5a') + kGarbage);
  EXPECT_EQ(ReadBytes(dir / aside[1]), "the damaged file's log");
}

void OneFileSetAside(const fs::path& dir) {
  EXPECT_EQ(SetAside(dir).size(), 1u);
}

void NothingSetAside(const fs::path& dir) {
  EXPECT_TRUE(SetAside(dir).empty());
}

// The saved level is still what it was: nothing of the session reached the file.
void LevelStill4(const fs::path& file) {
  SavedValue(file, "Level", 4);
}

// The other copy's lock and the refused run must both leave the folder without a single entry.
void NothingCreated(const fs::path& dir) {
  EXPECT_TRUE(fs::is_empty(dir));
}

// The first message announces that saving is impossible, the second that the session's progress
// was lost; a run on a read-only save must give both, once each.
const std::string kNotSaved = "progress cannot be saved in";
const std::string kLost = "this session's progress was not saved to";

// Each case gives its name, preparation, exit code, played level, messages and final check. Exit
// code 0 goes with a session that could be saved, even after a bad file was set aside; 1 goes with
// a refusal, and also with a session that was played but could not be saved.
INSTANTIATE_TEST_SUITE_P(
    Saves, BadPreferencesTest,
    ::testing::Values(
        Case{"Garbage", Garbage, 0, 1, {"is damaged or not ours"}, MovedAsideWithItsLog},
        Case{"Truncated", Truncated, 0, 1, {"is damaged or not ours"}, OneFileSetAside},
        Case{"WrongSchema",
             WrongColumns,
             0,
             1,
             {"its table prefs has the columns (key, value, note), expected (key key, value)"},
             OneFileSetAside},
        Case{"ForeignDatabase",
             ForeignDatabase,
             0,
             1,
             {"it holds the table scores and no table prefs"},
             OneFileSetAside},
        // A value that is not a 32-bit integer reads as the key's own default: level 1, the
        // starting gems (so the gem tutorial can be completed), step 0, tutorial not done.
        Case{"WrongValueTypes",
             WrongTypes,
             0,
             1,
             {"'Level' holds 'abc', not a 32-bit integer", "'HardCurrency' holds 'abc'",
              "'HC_Dino' holds 2.5", "'SoftCurrencyTuto' holds a blob of 1 bytes",
              "gem tutorial done"},
             NothingSetAside},
        Case{"OutOfRangeValues",
             OutOfRange,
             0,
             1,
             {"\"Level\" -5 is outside 1 to 2147483647; reading it as 1",
              "\"HardCurrency\" -50 is outside 0 to 2147483647; reading it as 0",
              "\"HC_Dino\" -3 is outside 0 to 2147483647; reading it as 0", "gem tutorial skipped"},
             NothingSetAside},
        Case{"NoGemsForTheGemTutorial",
             NoGemsForTheTutorial,
             0,
             1,
             {"gem tutorial skipped: 0 gems buy neither"},
             NothingSetAside},
        Case{"ReadOnlyFile",
             ReadOnlyFile,
             1,
             4,
             {kNotSaved + " '", "(the file cannot be written: ", kLost},
             [](const fs::path& dir) { LevelStill4(dir / "prefs.sqlite"); }},
        Case{"ReadOnlyFolder",
             ReadOnlyFolder,
             1,
             4,
             {kNotSaved + " '", "(its folder cannot be written: ", kLost},
             [](const fs::path& dir) { LevelStill4(dir / "locked" / "prefs.sqlite"); }},
        Case{"SaveIsAFolder",
             SaveIsAFolder,
             1,
             0,
             {"prefs.sqlite': it is a folder, not a file"},
             [](const fs::path& dir) { EXPECT_TRUE(fs::is_empty(dir / "prefs.sqlite")); }},
        Case{"LogIsAFolder",
             LogIsAFolder,
             1,
             0,
             {"prefs.sqlite': the file beside it, prefs.sqlite-wal, is a folder, not a file"},
             [](const fs::path& dir) {
               // The folder in the way must still be there, and the good save beside it must not
               // be set aside for it.
               EXPECT_TRUE(fs::is_directory(dir / "prefs.sqlite-wal"));
               NothingSetAside(dir);
             }},
        Case{"UnreadableSave",
             UnreadableSave,
             1,
             0,
             {"prefs.sqlite': it cannot be opened: Permission denied"},
             NothingSetAside},
        Case{"SaveLockedByAnotherProgram",
             LockedRollbackSave,
             1,
             0,
             {"prefs.sqlite': another program holds it locked"},
             NothingSetAside},
        // Each step is one more unit at the start of every level: bounded, the level stays
        // playable, and the save keeps what it holds.
        Case{
            "HugeUpgradeSteps",
            HugeUpgradeSteps,
            0,
            1,
            {"\"HC_Dino\" step 2147483647 gives 2147483649, more than the most of 2048; reading it "
             "as step 2046",
             "\"HC_Archer\" step 2147483647 gives 2147483648, more than the most of 2048; "
             "reading it as step 2047"},
            [](const fs::path& dir) {
              // The limit holds only for the value in use. By the messages HC_Dino gives its step
              // plus 2 and HC_Archer its step plus 1, so 2046 and 2047 both reach 2048, while the
              // file keeps the larger steps.
              SavedValue(dir / "prefs.sqlite", "HC_Dino", 2147483647);
              SavedValue(dir / "prefs.sqlite", "HC_Archer", 2147483647);
            }},
        Case{"AnotherCopyIsRunning",
             RunningCopy,
             1,
             0,
             {"the game is already running with the save in"},
             NothingCreated},
        Case{"FolderGivenAsAFile",
             FolderGivenAsAFile,
             1,
             0,
             {"notes.txt\" is not a folder"},
             [](const fs::path& dir) {
               // The refused run must leave the file's contents as they were.
               EXPECT_EQ(ReadBytes(dir / "notes.txt"), "a file, not a folder");
             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
