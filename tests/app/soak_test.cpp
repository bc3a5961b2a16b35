#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/program_run.h"
#include "support/scene_fixture.h"

namespace {

// CI plays this many; scripts/soak sets LT_SOAK_ATTEMPTS=500.
constexpr int kDefaultAttempts = 60;
// Memory is compared from here on: the first attempts still fill caches (templates, meshes).
constexpr size_t kSettledAttempt = 10;

// How long a level can last, from the shipped data: at most 5 enemy groups
// (m_EnemyGroupCountRange [2, 6), the upper end excluded), so a path of 6 segments of
// m_PointOffset 25 plus m_ChestDistanceOffset 12. A cubic segment is no longer than its control
// polygon and controls stray at most 10 (m_ControlOffsetRange), so the path is under
// 6 * (10 + 45 + 10) + 12 = 402 units: 115 s at the army's m_MoveSpeed of 3.5. Five game
// minutes leaves over three for the fights and the 2 s waits; the longest attempt of the
// 500-attempt soak took 78 s. An attempt that never ends runs into the player's own 20-minute
// stop instead, and the program fails.
constexpr double kMaxAttemptSeconds = 300;
// Resident memory still grows with what each level holds: the difficulty curve rises until
// level 50 (about 6 MB over attempts 10-60 in the sanitizer build), and the army keeps every
// unit a bonus gives it (41 more allies over the full soak; about 100 kB each in the
// sanitizer build, 22 kB in the plain one). Beyond that, memory kept per attempt shows: 40 kB an
// attempt over the full soak exceeds the allowance. Unreachable leaks are the sanitizer's to report
// at the end of every run.
constexpr long kFlatKilobytes = 10 * 1024;
constexpr long kKilobytesPerAlly = 160;

int Attempts() {
  const char* size = std::getenv("LT_SOAK_ATTEMPTS");
  return size ? std::max(1, std::atoi(size)) : kDefaultAttempts;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:"))
      return std::stol(line.substr(6));
  }
  return 0;
}

// Many attempts from an empty save in the real program (in the sanitizer build this is the
// soak: a sanitizer report ends the program with an error): every attempt ends within the
// bound, the run ends cleanly with its report, and resident memory stays flat.
TEST(SoakTest, EveryAttemptFromAnEmptySaveEndsInTimeAndMemoryStaysFlat) {
  const int attempts = Attempts();
  testsupport::TempDir save;
  testsupport::ProgramRun run(testsupport::AutoplayArguments(save.Path(), attempts, 5));
  std::vector<long> resident;  // kB, as each attempt ends
  run.ReadErrorLines([&](const std::string& line) {
    if (line.find("autoplay: attempt ") != std::string::npos)
      resident.push_back(ResidentKilobytes(run.pid()));
  });
  const int exitCode = run.Wait();
  ASSERT_EQ(exitCode, 0) << run.err().substr(run.err().size() -
                                             std::min<size_t>(4000, run.err().size()));
  const nlohmann::json report = nlohmann::json::parse(run.out());
  ASSERT_EQ(report["attempts"].size(), static_cast<size_t>(attempts));

  double longest = 0;
  for (const nlohmann::json& attempt : report["attempts"]) {
    const double seconds = attempt["game_seconds"];
    EXPECT_LE(seconds, kMaxAttemptSeconds) << "level " << attempt["level"];
    longest = std::max(longest, seconds);
  }
  ASSERT_EQ(resident.size(), static_cast<size_t>(attempts));
  if (resident.size() < kSettledAttempt)
    return;
  const size_t settled = kSettledAttempt - 1;
  const long peak = *std::max_element(resident.begin() + settled, resident.end());
  int allies = 0;
  for (size_t i = settled; i < resident.size(); ++i)
    allies = std::max(allies, report["attempts"][i]["allies_start"].get<int>());
  const int alliesGained =
      std::max(0, allies - report["attempts"][settled]["allies_start"].get<int>());
  EXPECT_LE(peak - resident[settled], kFlatKilobytes + kKilobytesPerAlly * alliesGained);
  std::cout << "soak: " << attempts << " attempts to level " << report["attempts"].back()["level"]
            << ", longest " << longest << " game s, " << report["totals"]["frames"]
            << " frames; resident " << resident[settled] << " kB at attempt " << kSettledAttempt
            << ", peak " << peak << " kB after, army +" << alliesGained << " allies\n";
}

}  // namespace
