// What the whole program does when a file it reads or appends to is not a regular file: a
// named pipe that would block, a device that never ends or never stops giving bytes. Each
// row runs the real program with a deadline, so a hang fails the row instead of the suite.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scene_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Folders {
  fs::path data;  // a copy of the shipped data folder
  fs::path save;  // an empty save folder
};

struct Case {
  const char* name;
  // Puts the pipe, device link or folder in place.
  std::function<void(const Folders&)> prepare;
  // The program's arguments.
  std::function<std::vector<std::string>(const Folders&)> arguments;
  int exitCode;
  std::vector<std::string> says;  // each on stdout (the data check's list) or stderr
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// Far beyond a sanitizer build's start, far below a hang that waits for ever.
constexpr int kDeadlineMilliseconds = 60000;

std::vector<std::string> ValidateData(const Folders& folders) {
  return {"--validate-data", "--data-dir", folders.data.string()};
}

std::vector<std::string> PlayOneAttempt(const Folders& folders) {
  return {
      "--headless", "--autoplay",         "1", "--seed", "3", "--save-dir", folders.save.string(),
      "--data-dir", folders.data.string()};
}

void NamedPipe(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

void LinkedTo(const fs::path& path, const fs::path& target) {
  fs::remove(path);
  fs::create_symlink(target, path);
}

class NonRegularFilesTest : public ::testing::TestWithParam<Case> {};

TEST_P(NonRegularFilesTest, HasItsOutcomeInBoundedTime) {
  const Case& c = GetParam();
  testsupport::TempDir scratch;
  const Folders folders{scratch.Path() / "data", scratch.Path() / "save"};
  fs::copy(testsupport::DataDir(), folders.data, fs::copy_options::recursive);
  fs::create_directory(folders.save);
  c.prepare(folders);
  testsupport::ProgramRun run(c.arguments(folders));
  run.KillAfter(kDeadlineMilliseconds);
  EXPECT_EQ(run.Wait(), c.exitCode) << run.err();
  const std::string said = run.out() + run.err();
  for (const std::string& fragment : c.says)
    EXPECT_NE(said.find(fragment), std::string::npos) << fragment << "\n" << said;
}

INSTANTIATE_TEST_SUITE_P(
    Files, NonRegularFilesTest,
    ::testing::Values(
        // The save and the analytics file: the game plays without the file, and says so.
        Case{"SaveIsANamedPipe",
             [](const Folders& f) { NamedPipe(f.save / "prefs.sqlite"); },
             PlayOneAttempt,
             1,
             {"prefs.sqlite' (it is a named pipe, not a file)",
              "this session's progress was not saved"}},
        Case{"SaveLogIsANamedPipe",
             [](const Folders& f) { NamedPipe(f.save / "prefs.sqlite-wal"); },
             PlayOneAttempt,
             1,
             {"the file beside it, prefs.sqlite-wal, is a named pipe, not a file"}},
        Case{"SaveIsLinkedToDevZero",
             [](const Folders& f) { LinkedTo(f.save / "prefs.sqlite", "/dev/zero"); },
             PlayOneAttempt,
             1,
             {"prefs.sqlite' (it is a character device, not a file)"}},
        Case{"AnalyticsIsANamedPipe",
             [](const Folders& f) { NamedPipe(f.save / "analytics.jsonl"); },
             PlayOneAttempt,
             0,
             {"analytics.jsonl is a named pipe, not a file"}},
        Case{"AnalyticsIsLinkedToDevFull",
             [](const Folders& f) { LinkedTo(f.save / "analytics.jsonl", "/dev/full"); },
             PlayOneAttempt,
             0,
             {"analytics.jsonl is a character device, not a file"}},
        Case{"DataFileIsANamedPipe",
             [](const Folders& f) { NamedPipe(f.data / "progression/progression.json"); },
             ValidateData,
             2,
             {"progression/progression.json: /: expected a regular file, found a named pipe"}},
        Case{"DataFileIsLinkedToDevZero",
             [](const Folders& f) { LinkedTo(f.data / "units/unit_data.json", "/dev/zero"); },
             ValidateData,
             2,
             {"units/unit_data.json: /: expected a regular file, found a character device"}},
        Case{"DataFileIsLinkedToDevUrandom",
             [](const Folders& f) {
               LinkedTo(f.data / "templates/units/dino_lvl_1.json", "/dev/urandom");
             },
             PlayOneAttempt,
             2,
             {"templates/units/dino_lvl_1.json: /: expected a regular file, found a character "
              "device"}},
        Case{"UpgradeRecordIsANamedPipe",
             [](const Folders& f) { NamedPipe(f.data / "resources/Incrementals/SC/sc_heal.json"); },
             PlayOneAttempt,
             2,
             {"resources/Incrementals/SC/sc_heal.json: /: expected a regular file, found a named "
              "pipe"}},
        Case{"ArtworkIsANamedPipe",
             [](const Folders& f) { NamedPipe(f.data / "sprites/ui/coin.svg"); },
             ValidateData,
             2,
             {"sprites/ui/coin.json: /m_Svg: artwork \"sprites/ui/coin.svg\": expected a regular "
              "file, found a named pipe"}},
        Case{"ArtworkIsLinkedToDevZero",
             [](const Folders& f) { LinkedTo(f.data / "sprites/ui/gem.svg", "/dev/zero"); },
             ValidateData,
             2,
             {"sprites/ui/gem.json: /m_Svg: artwork \"sprites/ui/gem.svg\": expected a regular "
              "file, found a character device"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
