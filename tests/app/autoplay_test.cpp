/*
 * Plays headless sessions through app::RunGame inside the test process and judges them by what
 * they leave behind: the JSON report on stdout, the saved level, the analytics lines and the log.
 * The tests work in temporary save folders, so no progress carries over from one to another. They
 * cover a fresh save, repeatability under one seed, data the game refuses, and a save from late in
 * the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/data_check.h"
#include "app/game_session.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "support/scene_fixture.h"

namespace {

// Plays in this process; the report is what the program prints on stdout.
nlohmann::json Autoplay(const testsupport::TempDir& save, int attempts, unsigned seed = 7) {
  app::RunOptions options;
  options.headless = true;
  options.autoplay = attempts;
  options.seed = seed;
  options.saveDir = save.Path().string();
  options.dataDir = testsupport::DataDir().string();
  ::testing::internal::CaptureStdout();
  // Everything printed to stdout during the run is parsed as one JSON document, so a stray line
  // there makes the parse throw and fails the test.
  int exitCode = app::RunGame(options);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(exitCode, 0);
  return nlohmann::json::parse(out);
}

int SavedLevel(const testsupport::TempDir& save) {
  // Uses the process-wide preferences, so it belongs after the run has ended. A save without the
  // key reads as level 1.
  engine::Preferences::Open(save.File("prefs.sqlite"));
  int level = engine::Preferences::GetInt("Level", 1);
  engine::Preferences::Close();
  return level;
}

// A missing file gives an empty list rather than a failure, so the caller has to check the count.
std::vector<nlohmann::json> AnalyticsLines(const testsupport::TempDir& save) {
  std::vector<nlohmann::json> lines;
  std::ifstream file(save.File("analytics.jsonl"));
  for (std::string line; std::getline(file, line);)
    lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Matches whole lines. A text that was not logged gives the line count, which is past every real
// index, so a missing line fails a "comes before" check.
size_t LineIndex(const engine::LogCapture& log, const std::string& text) {
  const auto& lines = log.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text == text)
      return i;
  }
  return lines.size();
}

TEST(AutoplayTest, TenAttemptsFromAnEmptySaveRunBothTutorialsFirstAndSaveWhatWasWon) {
  testsupport::TempDir save;
  engine::LogCapture log;
  nlohmann::json report = Autoplay(save, 10);

  const auto& attempts = report["attempts"];
  ASSERT_EQ(attempts.size(), 10u);
  EXPECT_EQ(report["seed"], 7);
  EXPECT_EQ(attempts[0]["level"], 1);
  // An attempt ends either won or lost; the absent line gives the line count, so the minimum picks
  // the one that was logged.
  const size_t firstEnd = std::min(LineIndex(log, "autoplay: attempt 1 at level 1 won"),
                                   LineIndex(log, "autoplay: attempt 1 at level 1 lost"));
  ASSERT_LT(firstEnd, log.Lines().size());
  for (const char* step :
       {"gem tutorial started", "gem tutorial done", "coin tutorial started", "coin tutorial done"})
    EXPECT_LT(LineIndex(log, step), firstEnd) << step;

  int successes = report["totals"]["successes"];
  EXPECT_GE(successes, 1);
  EXPECT_EQ(successes + report["totals"]["failures"].get<int>(), 10);
  // A fresh save starts at level 1 and each win moves it up by one, so 4 wins leave level 5.
  EXPECT_EQ(SavedLevel(save), 1 + successes);

  std::vector<nlohmann::json> events = AnalyticsLines(save);
  // Two events for each attempt: attempt i starts at 2i and ends at 2i + 1, which makes 20 for ten
  // attempts.
  ASSERT_EQ(events.size(), 20u);
  for (size_t i = 0; i < attempts.size(); ++i) {
    const std::string name = "Level_" + std::to_string(attempts[i]["level"].get<int>());
    EXPECT_EQ(events[2 * i]["status"], "start");
    EXPECT_EQ(events[2 * i]["name"], name);
    EXPECT_EQ(events[2 * i + 1]["status"],
              attempts[i]["result"] == "success" ? "complete" : "fail");
    EXPECT_EQ(events[2 * i + 1]["name"], name);
  }
}

TEST(AutoplayTest, TheSameSeedAndSaveGiveTheSameAttempts) {
  // Two folders, because a second run in the first one would go on from the progress already saved
  // there.
  testsupport::TempDir first, second;
  engine::LogCapture quiet;
  nlohmann::json a = Autoplay(first, 3);
  nlohmann::json b = Autoplay(second, 3);
  // The time taken is the one part of the totals that the seed does not settle.
  a["totals"].erase("wall_seconds");
  b["totals"].erase("wall_seconds");
  EXPECT_EQ(a, b);
}

// The check and the game's start agree on data the game cannot start from, and the refused
// start leaves no save folder behind.
TEST(AutoplayTest, DataTheGameRefusesIsRefusedByTheCheckAndLeavesNoSave) {
  testsupport::TempDir data, save;
  // The scene is removed from a copy, so the data folder the other tests read stays whole.
  std::filesystem::copy(testsupport::DataDir(), data.Path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(data.Path() / "scenes" / "Boot.json");
  std::ostringstream checked;
  EXPECT_EQ(app::CheckDataFolder(data.Path().string(), checked), 2);
  EXPECT_EQ(checked.str().find("data ok"), std::string::npos) << checked.str();

  app::RunOptions options;
  options.headless = true;
  options.autoplay = 1;
  // This folder does not exist yet, so finding it after the run would show that the refused start
  // had created it.
  options.saveDir = (save.Path() / "never").string();
  options.dataDir = data.Path().string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunGame(options), 2);
  const std::string refusal = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(refusal.find("scenes/Boot.json: /: file not found"), std::string::npos) << refusal;
  EXPECT_FALSE(std::filesystem::exists(options.saveDir));
  // The asset root is shared by the whole process and the temporary data folder goes away with
  // this test, so later tests need the root back.
  engine::AssetDatabase::SetRoot(testsupport::DataDir());
}

// A late save whose first level once never ended: a fight carried the army past a group.
class LateSaveAutoplayTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(LateSaveAutoplayTest, TheAttemptEnds) {
  testsupport::TempDir save;
  engine::Preferences::Open(save.File("prefs.sqlite"));
  const std::pair<const char*, int> state[] = {{"Level", 276},          {"HC_Archer", 165},
                                               {"HC_Dino", 146},        {"SC_Heal", 2},
                                               {"SC_Dino", 3},          {"SC_Archer", 2},
                                               {"SoftCurrency", 30},    {"HardCurrency", 30570},
                                               {"SoftCurrencyTuto", 1}, {"HardCurrencyTuto", 1}};
  for (const auto& [key, value] : state)
    engine::Preferences::SetInt(key, value);
  // Closed before the run, so that the game opens the prepared save itself.
  engine::Preferences::Close();
  engine::LogCapture quiet;
  nlohmann::json report = Autoplay(save, 1, GetParam());
  // Winning and losing are both accepted: what counts is that the run returns and reports the
  // attempt at the saved level.
  ASSERT_EQ(report["attempts"].size(), 1u);
  EXPECT_EQ(report["attempts"][0]["level"], 276);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LateSaveAutoplayTest, ::testing::Values(2u, 3u, 7u));

}  // namespace
