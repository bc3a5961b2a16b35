// Another program (a backup, a sync tool, a person with a database browser) takes the save's
// write lock for half a second while the game plays: the game must end with everything it
// played in the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/program_run.h"
#include "support/scene_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

std::map<std::string, long long> SavedValues(const std::string& path) {
  std::map<std::string, long long> values;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    values[static_cast<const char*>(static_cast<const void*>(sqlite3_column_text(statement, 0)))] =
        sqlite3_column_int64(statement, 1);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return values;
}

constexpr const char* kLockMet = "another program holds the file locked";

// Waits until the game plays, then holds the write lock for `hold`, and on until the game
// has met it (or has ended): on a loaded machine the game may be between two writes for all
// of `hold`. Only once it plays: a lock while the game opens its save refuses the save.
void HoldTheLock(const std::string& path, const std::atomic<bool>& playing, Clock::duration hold,
                 const std::atomic<bool>& release) {
  while (!playing && !release)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(db, 10000);  // the game may be in the middle of a commit
  ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::this_thread::sleep_for(hold);
  while (!release)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST(OutsideLockTest, ALockDuringPlayCostsNoProgress) {
  testsupport::TempDir save;
  const std::string prefs = save.File("prefs.sqlite");
  testsupport::ProgramRun run(testsupport::AutoplayArguments(save.Path(), 30, 3));
  std::atomic<bool> playing = false;
  std::atomic<bool> met = false;
  std::atomic<bool> release = false;
  std::thread outside(HoldTheLock, prefs, std::cref(playing), std::chrono::milliseconds(500),
                      std::cref(release));
  run.ReadErrorLines([&](const std::string& line) {
    if (line.find("phase MAIN_MENU -> GAME") != std::string::npos)
      playing = true;
    if (line.find(kLockMet) != std::string::npos) {
      met = true;
      release = true;
    }
  });
  release = true;
  const int exitCode = run.Wait();
  outside.join();
  ASSERT_EQ(exitCode, 0) << run.err();
  EXPECT_TRUE(met) << "the lock never met a write, so this run shows nothing:\n" << run.err();

  const nlohmann::json last = nlohmann::json::parse(run.out())["attempts"].back();
  std::map<std::string, long long> saved = SavedValues(prefs);
  EXPECT_EQ(saved["Level"], last["level"].get<int>() + (last["result"] == "success" ? 1 : 0));
  EXPECT_EQ(saved["SoftCurrency"], last["soft_currency"].get<int>());
  EXPECT_EQ(saved["HardCurrency"], last["hard_currency"].get<int>());
}

}  // namespace
