#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/program_run.h"
#include "support/scene_fixture.h"

namespace {

struct SavedState {
  std::string integrity;
  std::map<std::string, long long> values;
};

// Opens the file as the next start of the game would (which replays the write-ahead log).
SavedState ReadSave(const std::string& path) {
  SavedState state;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    state.integrity = sqlite3_errmsg(db);
    sqlite3_close(db);
    return state;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    state.integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    state.values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
        sqlite3_column_int64(statement, 1);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return state;
}

// The highest level the run's log says was won, 0 for none.
long long HighestLevelWon(const std::string& log) {
  long long highest = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    long long attempt = 0;
    long long level = 0;
    char won[4] = {};
    if (std::sscanf(line.c_str(), "[info] autoplay: attempt %lld at level %lld %3s", &attempt,
                    &level, won) == 3 &&
        std::string(won) == "won")
      highest = std::max(highest, level);
  }
  return highest;
}

// The game is killed at 20 moments of play, drawn from a fixed seed: the save must stay a
// sound database whose progress only grows and keeps every win the log reported, and the
// next start must play on from it.
TEST(CrashSafetyTest, KilledDuringAutoplayTheSaveStaysSoundAndPlayGoesOnFromIt) {
  testsupport::TempDir save;
  const std::string prefs = save.File("prefs.sqlite");
  std::mt19937 moments(20261224);
  std::uniform_int_distribution<int> milliseconds(5, 400);
  long long level = 1;
  for (int kill = 1; kill <= 20; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int after = milliseconds(moments);
    testsupport::ProgramRun killed(testsupport::AutoplayArguments(save.Path(), 1000, kill));
    killed.KillAfter(after);
    ASSERT_EQ(killed.Wait(), 128 + SIGKILL) << "ended on its own within " << after << " ms";

    if (!std::filesystem::exists(prefs))
      continue;  // killed before the save was first opened
    SavedState state = ReadSave(prefs);
    ASSERT_EQ(state.integrity, "ok");
    for (const auto& [key, value] : state.values)
      EXPECT_GE(value, 0) << key;
    const long long saved = state.values.count("Level") ? state.values["Level"] : 1;
    EXPECT_GE(saved, level) << "killed after " << after << " ms";
    EXPECT_GT(saved, HighestLevelWon(killed.err())) << "a win was lost";
    level = saved;

    testsupport::ProgramRun restart(testsupport::AutoplayArguments(save.Path(), 1, kill));
    ASSERT_EQ(restart.Wait(), 0) << restart.err();
    const nlohmann::json report = nlohmann::json::parse(restart.out());
    ASSERT_EQ(report["attempts"].size(), 1u);
    EXPECT_EQ(report["attempts"][0]["level"], saved);
    const long long afterRestart = ReadSave(prefs).values["Level"];
    EXPECT_EQ(afterRestart, saved + (report["attempts"][0]["result"] == "success" ? 1 : 0));
    level = afterRestart;
  }
}

}  // namespace
