// SIGTERM and SIGINT end a headless run between frames: the progress so far is saved, the
// report of the attempts so far is printed, and the exit code (128 + the signal) with one
// line on stderr says the run was cut short.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <csignal>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scene_fixture.h"

namespace {

namespace fs = std::filesystem;

int SavedLevel(const fs::path& save) {
  sqlite3* db = nullptr;
  int level = -1;
  if (sqlite3_open_v2((save / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Level'", -1, &statement, nullptr);
    level = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 1;
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return level;
}

struct Case {
  const char* name;
  int signal;
  int attempts;           // 0: no autoplay, frames until stopped
  std::string sentAfter;  // the stderr line after which the signal goes
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class StopSignalTest : public ::testing::TestWithParam<Case> {};

TEST_P(StopSignalTest, KeepsProgressPrintsTheReportAndSaysSo) {
  const Case& c = GetParam();
  testsupport::TempDir save;
  std::vector<std::string> arguments = {"--headless",
                                        "--seed",
                                        "3",
                                        "--save-dir",
                                        save.Path().string(),
                                        "--data-dir",
                                        testsupport::DataDir().string()};
  if (c.attempts > 0) {
    arguments.push_back("--autoplay");
    arguments.push_back(std::to_string(c.attempts));
  }
  testsupport::ProgramRun run(arguments);
  bool sent = false;
  run.ReadErrorLines([&](const std::string& line) {
    if (!sent && line.find(c.sentAfter) != std::string::npos) {
      kill(run.pid(), c.signal);
      sent = true;
    }
  });
  ASSERT_TRUE(sent) << run.err();
  EXPECT_EQ(run.Wait(), 128 + c.signal) << run.err();
  const std::string name = c.signal == SIGINT ? "SIGINT" : "SIGTERM";
  if (c.attempts == 0) {
    EXPECT_NE(run.err().find("legiontrail: stopped by " + name + "\n"), std::string::npos)
        << run.err();
    EXPECT_EQ(SavedLevel(save.Path()), 1);
    return;
  }
  const nlohmann::json report = nlohmann::json::parse(run.out());
  const nlohmann::json& attempts = report["attempts"];
  EXPECT_NE(run.err().find("legiontrail: stopped by " + name + " after " +
                           std::to_string(attempts.size()) + " of " + std::to_string(c.attempts) +
                           " attempts"),
            std::string::npos)
      << run.err();
  ASSERT_LT(attempts.size(), static_cast<size_t>(c.attempts));
  // The level the report reached is saved; an attempt won just before the signal, and not
  // yet in the report, may have raised it once more.
  int reached = 1;
  if (!attempts.empty())
    reached =
        attempts.back()["level"].get<int>() + (attempts.back()["result"] == "success" ? 1 : 0);
  const int saved = SavedLevel(save.Path());
  EXPECT_GE(saved, reached);
  EXPECT_LE(saved, reached + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Headless, StopSignalTest,
    ::testing::Values(
        Case{"TermAfterTheFirstAttempt", SIGTERM, 5, "autoplay: attempt 1 at level 1 won"},
        Case{"IntAfterTheFirstAttempt", SIGINT, 5, "autoplay: attempt 1 at level 1 won"},
        Case{"TermAtTheFirstMenu", SIGTERM, 5, "phase MAIN_MENU -> MAIN_MENU"},
        Case{"TermWhileRunningFrames", SIGTERM, 0, "phase MAIN_MENU -> MAIN_MENU"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
