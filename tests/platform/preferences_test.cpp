/*
 * Runs the preference store against real SQLite files in a scratch folder and checks what is kept
 * across reopening, deletion, misuse and damage. Preferences is used through static calls, so the
 * tests share one store, and the fixture closes it after each of them. Damage tests spoil the file
 * before Open, which must then move it aside and begin with an empty one. Where a test needs
 * content the store would not write itself, it uses its own SQLite connection.
 */
#include "platform/prefs/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/log/log.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"
#include "support/set_aside_name.h"

using namespace testsupport;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Files that sit beside the store under the name the store moved a damaged file to.
std::vector<std::string> AsideFiles(const testsupport::ScratchDirectory& dir) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
    // The name must stay the same as the file name in the fixture's m_Path.
    if (testsupport::IsSetAsideName(entry.path().filename().string(), "prefs.db")) {
      found.push_back(entry.path().string());
    }
  }
  // Directory order is unspecified; sorting gives the callers a stable list.
  std::sort(found.begin(), found.end());
  return found;
}

// Leaves opening to each test, because the damage tests have to put a file in place first. Close
// in TearDown therefore also runs after an Open that failed.
class PreferencesTest : public ::testing::Test {
 protected:
  void TearDown() override { Preferences::Close(); }

  testsupport::ScratchDirectory m_Dir;
  std::string m_Path = m_Dir.File("prefs.db");
};

TEST_F(PreferencesTest, ValuesSurviveClosingAndReopening) {
  // The int limits guard against narrowing. The quoted keys would break or change the statement if
  // keys were pasted into the SQL instead of bound. The last key has a null data pointer, which
  // sqlite3_bind_text would turn into NULL if it were passed straight on.
  const std::pair<std::string_view, int> cases[] = {
      {"Level", 12},           {"SoftCurrency", 0},
      {"HardCurrency", -1},    {"min", INT_MIN},
      {"max", INT_MAX},        {"a'); DROP TABLE prefs;--", 42},
      {"quote\"d; ' key", 7},  {"Übung ✓", 3},
      {std::string_view{}, 5},  // empty key with no backing pointer
  };
  ASSERT_TRUE(Preferences::Open(m_Path));
  for (const auto& [key, value] : cases)
    Preferences::SetInt(key, value);
  Preferences::Close();

  ASSERT_TRUE(Preferences::Open(m_Path));
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(Preferences::HasKey(key)) << key;
    // 999 is not among the stored values, so a lost key cannot pass for a saved one.
    EXPECT_EQ(Preferences::GetInt(key, 999), value) << key;
  }
  EXPECT_TRUE(Preferences::HasKey(""));
}

TEST_F(PreferencesTest, AbsentKeysReadTheDefault) {
  ASSERT_TRUE(Preferences::Open(m_Path));
  Preferences::SetInt("Level", 4);
  EXPECT_FALSE(Preferences::HasKey("level"));  // keys are case-sensitive
  EXPECT_EQ(Preferences::GetInt("level"), 0);
  EXPECT_EQ(Preferences::GetInt("HardCurrency", 250), 250);
  EXPECT_FALSE(Preferences::HasKey("HardCurrency"));  // reading does not write the default
}

TEST_F(PreferencesTest, OverwritesAndDeletionsPersist) {
  ASSERT_TRUE(Preferences::Open(m_Path));
  Preferences::SetInt("a", 1);
  Preferences::SetInt("a", 2);
  Preferences::SetInt("b", 3);
  Preferences::SetInt("c", 4);
  Preferences::DeleteKey("b");
  // Deleting a key that does not exist must leave the others as they are.
  Preferences::DeleteKey("never-set");
  Preferences::Close();

  ASSERT_TRUE(Preferences::Open(m_Path));
  EXPECT_EQ(Preferences::GetInt("a"), 2);
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_EQ(Preferences::GetInt("c"), 4);
  Preferences::DeleteAll();
  Preferences::Close();

  ASSERT_TRUE(Preferences::Open(m_Path));
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("c"));
}

// Reads are remembered, so every write is seen by the next read of the same session.
TEST_F(PreferencesTest, ReadsFollowEveryWriteWithoutReopening) {
  ASSERT_TRUE(Preferences::Open(m_Path));
  // Asking before the first write lets the store remember that the key is absent, so that SetInt
  // has a stale answer to replace.
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("a", 7), 7);
  Preferences::SetInt("a", 1);
  EXPECT_TRUE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  Preferences::SetInt("a", 2);
  EXPECT_EQ(Preferences::GetInt("a"), 2);
  Preferences::DeleteKey("a");
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("a", 7), 7);
  Preferences::SetInt("a", 3);
  Preferences::SetInt("b", 4);
  EXPECT_EQ(Preferences::GetInt("b"), 4);
  // Has to clear the remembered values too, or the next two checks would still find a and b.
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("b"));
  Preferences::SetInt("b", 5);
  EXPECT_EQ(Preferences::GetInt("b"), 5);
}

TEST_F(PreferencesTest, ClosedStoreReadsDefaultsAndRefusesWritesLoudly) {
  ASSERT_TRUE(Preferences::Open(m_Path));
  Preferences::SetInt("kept", 1);
  Preferences::Close();
  EXPECT_FALSE(Preferences::IsOpen());
  EXPECT_EQ(Preferences::Path(), "");

  const std::function<void()> writes[] = {
      [] { Preferences::SetInt("kept", 2); },
      [] { Preferences::DeleteKey("kept"); },
      [] { Preferences::DeleteAll(); },
  };
  for (const auto& write : writes) {
    // A new capture for each write shows that every refused call logs its own error and nothing
    // else, rather than one error for the whole session.
    LogCapture log;
    write();
    EXPECT_EQ(log.Count(LogLevel::Error, "preferences are not open"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  // Reads on a closed store give the default in silence, unlike writes.
  LogCapture log;
  EXPECT_EQ(Preferences::GetInt("kept", 9), 9);
  EXPECT_FALSE(Preferences::HasKey("kept"));
  EXPECT_TRUE(log.Lines().empty());

  ASSERT_TRUE(Preferences::Open(m_Path));
  // Still 1: the refused writes were neither saved nor held back for the next Open.
  EXPECT_EQ(Preferences::GetInt("kept"), 1);
}

TEST_F(PreferencesTest, OpeningAnotherFileClosesTheFirst) {
  const std::string other = m_Dir.File("other.db");
  ASSERT_TRUE(Preferences::Open(m_Path));
  Preferences::SetInt("first", 1);
  // No Close before this on purpose. Open has to finish with the first file itself, and values
  // remembered from it must not show up in the second.
  ASSERT_TRUE(Preferences::Open(other));
  EXPECT_EQ(Preferences::Path(), other);
  EXPECT_FALSE(Preferences::HasKey("first"));
  ASSERT_TRUE(Preferences::Open(m_Path));
  EXPECT_EQ(Preferences::GetInt("first"), 1);
}

TEST_F(PreferencesTest, CreatesMissingFolders) {
  const std::string nested = m_Dir.File("save/slot") + "/prefs.db";
  ASSERT_TRUE(Preferences::Open(nested));
  Preferences::SetInt("x", 1);
  EXPECT_TRUE(fs::exists(nested));
}

TEST_F(PreferencesTest, PathThatCannotHoldADatabaseFailsWithoutMovingAnything) {
  // A folder at the path is not a damaged database, so Open must fail and leave it where it is
  // instead of moving it aside.
  fs::create_directory(m_Path);
  LogCapture log;
  EXPECT_FALSE(Preferences::Open(m_Path));
  EXPECT_FALSE(Preferences::IsOpen());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(fs::is_directory(m_Path));
  EXPECT_TRUE(AsideFiles(m_Dir).empty());
}

// Each damage function creates the file as well as spoiling it. PrintTo makes test output show the
// case name instead of raw bytes.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> damage;
  friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedPreferencesTest : public PreferencesTest,
                               public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPreferencesTest, FileIsMovedAsideAndPlayStartsFromDefaults) {
  GetParam().damage(m_Path);
  // Read before Open, which puts a fresh file at this path. The copy then proves that the file was
  // moved with its bytes unchanged.
  const std::string damaged = ReadBytes(m_Path);

  LogCapture log;
  ASSERT_TRUE(Preferences::Open(m_Path));
  const std::vector<std::string> aside = AsideFiles(m_Dir);
  // ASSERT, because aside[0] is read next; the same goes for the warning count and Lines()[0].
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), damaged);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_NE(log.Lines()[0].text.find(m_Path), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find(aside[0]), std::string::npos) << log.Lines()[0].text;

  EXPECT_EQ(Preferences::GetInt("Level", 1), 1);
  Preferences::SetInt("Level", 2);
  Preferences::Close();
  ASSERT_TRUE(Preferences::Open(m_Path));
  EXPECT_EQ(Preferences::GetInt("Level"), 2);
  // Still one: the fresh file was sound when reopened, so nothing more was moved.
  EXPECT_EQ(AsideFiles(m_Dir).size(), 1u);
}

void WriteGarbage(const std::string& path) {
  // The bytes lack the header text SQLite expects at the start of a database.
  WriteBytes(path, std::string(4096, '\x5a') + "not a database at all");
}

// Long keys spread the table over a dozen pages.
void WriteLargeStore(const std::string& path) {
  // A failed ASSERT returns only from this helper, and the calling test goes on.
  ASSERT_TRUE(Preferences::Open(path));
  // The keys are 501 or 502 bytes long, 20070 bytes in all, so the damage done by page below has
  // pages to hit.
  for (int i = 0; i < 40; ++i) {
    Preferences::SetInt(std::string(500, 'k') + std::to_string(i), i);
  }
  // Folds the log into the main file, the only one the damage functions touch.
  Preferences::Close();
}

void TruncateDatabase(const std::string& path) {
  WriteLargeStore(path);
  // The header survives but describes more pages than the file now has.
  fs::resize_file(path, fs::file_size(path) / 2);
}

// The file stays whole, but one table page points its cells outside the page.
void ScramblePage(const std::string& path) {
  WriteLargeStore(path);
  // Opening with both in and out keeps the existing content; out alone would empty the file.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  // Offset 12296 skips three pages and the 8-byte header of a leaf page, landing on its cell
  // pointers. They take two bytes each, so every overwritten one reads 0x7f7f, or 32639, far
  // outside a page of 4096 bytes.
  file.seekp(3 * 4096 + 8);
  file << std::string(64, '\x7f');
}

void TruncateHeader(const std::string& path) {
  WriteLargeStore(path);
  // Shorter than the 100-byte header of an SQLite file, so not even that can be read whole.
  fs::resize_file(path, 60);
}

// The case name becomes part of the test name, where gtest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedPreferencesTest,
                         ::testing::Values(DamageCase{"GarbageBytes", WriteGarbage},
                                           DamageCase{"TruncatedDatabase", TruncateDatabase},
                                           DamageCase{"TruncatedHeader", TruncateHeader},
                                           DamageCase{"ScrambledPage", ScramblePage}),
                         [](const auto& info) { return std::string(info.param.name); });

// The store keeps a write-ahead log; one left beside a damaged file must not reach the
// fresh file that takes its place.
TEST_F(PreferencesTest, ALogLeftBesideADamagedFileStaysOutOfTheFreshOne) {
  WriteGarbage(m_Path);
  WriteBytes(m_Path + "-wal", "log of the damaged file");
  ASSERT_TRUE(Preferences::Open(m_Path));
  ASSERT_EQ(AsideFiles(m_Dir).size(), 1u);
  EXPECT_FALSE(Preferences::HasKey("Level"));
  Preferences::SetInt("Level", 3);
  Preferences::Close();
  // Starts after the first session, so that silence here means the second Open found a sound file
  // and nothing left over from the old log.
  LogCapture log;
  ASSERT_TRUE(Preferences::Open(m_Path));
  EXPECT_EQ(Preferences::GetInt("Level"), 3);
  EXPECT_TRUE(log.Lines().empty());
}

// A game killed while its log was being copied into the file leaves pages of the file
// that only the log makes whole; the progress must survive the next start.
TEST_F(PreferencesTest, AFileOnlySoundWithItsLogKeepsItsProgress) {
  ASSERT_TRUE(Preferences::Open(m_Path));
  Preferences::SetInt("Level", 7);
  Preferences::Close();  // the last close moves the log into the file

  sqlite3* running = nullptr;  // the game, still running: its last change is in the log only
  // Write-ahead logging is recorded in the file itself, so this plain connection uses it without
  // asking.
  ASSERT_EQ(sqlite3_open(m_Path.c_str(), &running), SQLITE_OK);
  // Turning off the automatic checkpoint keeps the 9 in the log, while the main file still holds
  // the 7.
  ASSERT_EQ(sqlite3_exec(running,
                         "PRAGMA wal_autocheckpoint = 0;"
                         "UPDATE prefs SET value = 9 WHERE key = 'Level';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string crashed = m_Dir.File("crashed.db");
  // All three files have to be copied before sqlite3_close, since the last connection to close
  // folds the log into the file and deletes it.
  fs::copy_file(m_Path, crashed);
  fs::copy_file(m_Path + "-wal", crashed + "-wal");
  fs::copy_file(m_Path + "-shm", crashed + "-shm");
  sqlite3_close(running);
  // Half copied: the table's page in the file is torn, its whole version is in the log.
  std::fstream file(crashed, std::ios::in | std::ios::out | std::ios::binary);
  // Offset 4104 is the second page just past an 8-byte page header. A check that ignored the log
  // would call this file damaged.
  file.seekp(4096 + 8);
  file << std::string(64, '\x7f');
  file.close();

  LogCapture log;
  ASSERT_TRUE(Preferences::Open(crashed));
  // The 9 exists only in the log, so reading it proves the log was used; a 7 would mean the last
  // change was lost.
  EXPECT_EQ(Preferences::GetInt("Level"), 9);
  EXPECT_TRUE(AsideFiles(m_Dir).empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, RepeatedDamageKeepsEveryDamagedFile) {
  // The two rounds use different bytes so that the files moved aside can be told apart.
  WriteBytes(m_Path, std::string(1024, '\x01'));
  ASSERT_TRUE(Preferences::Open(m_Path));
  Preferences::Close();
  // Overwrites the sound store left by the first round. The second move must pick a new name
  // instead of replacing the first damaged file.
  WriteBytes(m_Path, std::string(1024, '\x02'));
  ASSERT_TRUE(Preferences::Open(m_Path));

  const std::vector<std::string> aside = AsideFiles(m_Dir);
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_NE(ReadBytes(aside[0]), ReadBytes(aside[1]));
}

// Values written behind the store's back that are not 32-bit integers.
struct ForeignValue {
  const char* name;
  std::string sql;
  std::string shown;
  friend void PrintTo(const ForeignValue& v, std::ostream* out) { *out << v.sql; }
};

class ForeignValueTest : public PreferencesTest,
                         public ::testing::WithParamInterface<ForeignValue> {};

TEST_P(ForeignValueTest, ReadsAsTheDefault) {
  ASSERT_TRUE(Preferences::Open(m_Path));
  // Opening once creates the prefs table that the INSERT below needs, and closing leaves the file
  // to the other connection.
  Preferences::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(m_Path.c_str(), &db), SQLITE_OK);
  // The literal is pasted in rather than bound, so each value gets the type SQLite gives that
  // literal.
  const std::string insert = "INSERT INTO prefs VALUES ('k', " + GetParam().sql + ")";
  EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  ASSERT_TRUE(Preferences::Open(m_Path));
  // Created after Open, so the one warning counted comes from the read.
  LogCapture log;
  EXPECT_EQ(Preferences::GetInt("k", 17), 17);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  // The value as it stands in the file, not what a conversion made of it.
  EXPECT_TRUE(log.Contains("'k' holds " + GetParam().shown + ", not a 32-bit integer"))
      << log.Lines()[0].text;
  // The key counts as present although its value cannot be used.
  EXPECT_TRUE(Preferences::HasKey("k"));
  EXPECT_EQ(Preferences::GetInt("k", 18), 18);  // one warning per problem, not per read
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // An ordinary write replaces the foreign value, after which the key reads normally and without a
  // new warning.
  Preferences::SetInt("k", 3);
  EXPECT_EQ(Preferences::GetInt("k", 17), 3);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// The first two lie one past either end of the int range. 1099511627776 is 2 to the power 40,
// whose low 32 bits are zero, so a read that just cut it down would return a believable 0.
// SQLite's own integer conversion would likewise make 2 of 2.5 and 0 of 'abc'.
INSTANTIATE_TEST_SUITE_P(
    Values, ForeignValueTest,
    ::testing::Values(ForeignValue{"AboveInt32", "2147483648", "2147483648"},
                      ForeignValue{"BelowInt32", "-2147483649", "-2147483649"},
                      ForeignValue{"FortyBits", "1099511627776", "1099511627776"},
                      ForeignValue{"Real", "2.5", "2.5"}, ForeignValue{"Text", "'abc'", "'abc'"},
                      ForeignValue{"Null", "NULL", "NULL"},
                      ForeignValue{"Blob", "x'0102'", "a blob of 2 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
