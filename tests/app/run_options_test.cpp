/*
 * Checks how the command line is read and refused, at two levels. Most tests call the parser in
 * this process through Parse and look at the exit code, the options and the error text. The scene
 * refusals that need the data folder run the real program instead, and also check that it leaves
 * no output and no save folder behind. A refusal is exit code 2 with its cause on the first line
 * of the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_options.h"
#include "support/program_run.h"
#include "support/scene_fixture.h"

namespace {

struct Parsed {
  // Empty when the arguments were accepted and the run may go on; otherwise the code to exit with.
  std::optional<int> exitCode;
  app::RunOptions options;
  std::string err;
};

// Takes the list by value because the program name has to go in front of it, as in a real argv.
Parsed Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "legiontrail");
  Parsed parsed;
  std::ostringstream out, err;
  parsed.exitCode = app::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(),
                                          parsed.options, out, err);
  parsed.err = err.str();
  return parsed;
}

TEST(RunOptionsTest, BadArgumentsPrintUsageAndExitTwo) {
  // Unknown flags, malformed or out-of-range values, a missing folder, a stray word and two
  // options that exclude each other must all end the same way.
  const std::vector<std::vector<const char*>> bad = {
      {"--no-such-flag"},
      {"--frames", "-3"},
      {"--frames", "ten"},
      {"--seed", "x"},
      {"--autoplay", "0"},
      {"--report", "xml"},
      {"--data-dir", "/no/such/folder"},
      {"stray"},
      {"--size", "540"},
      {"--size", "0x960"},
      {"--size", "540x960x2"},
      {"--headless", "--screenshot", "shot.png"},
  };
  for (const auto& arguments : bad) {
    Parsed parsed = Parse(arguments);
    // An empty optional does not equal 2, so arguments that were wrongly accepted fail here as
    // well.
    EXPECT_EQ(parsed.exitCode, 2) << arguments.front();
    EXPECT_NE(parsed.err.find("Usage:"), std::string::npos) << arguments.front();
  }
}

// The first line names the option and the cause in words and numbers a person can read.
TEST(RunOptionsTest, EachRefusalNamesItsCause) {
  struct Case {
    std::vector<const char*> arguments;
    std::string firstLine;
  };
  // The lower bounds differ: --autoplay starts at 1, while --frames also takes 0.
  const Case cases[] = {
      {{"--autoplay", "0"}, "legiontrail: --autoplay: Value 0 not in range 1 to 2147483647"},
      {{"--frames", "-3"}, "legiontrail: --frames: Value -3 not in range 0 to 2147483647"},
      {{"--scene", "../../somewhere/outside"},
       "legiontrail: --scene: expected the name of a scene in the data folder's scenes folder, "
       "found \"../../somewhere/outside\""},
      {{"--scene", "/etc/passwd"},
       "legiontrail: --scene: expected the name of a scene in the data folder's scenes folder, "
       "found \"/etc/passwd\""},
      {{"--scene", "sub/../../Game"},
       "legiontrail: --scene: expected the name of a scene in the data folder's scenes folder, "
       "found \"sub/../../Game\""},
      {{"--seed", ""},
       "legiontrail: --seed: expected a whole number from 0 to 4294967295, found an empty text"},
      {{"--screenshot", ""},
       "legiontrail: --screenshot: expected the path of the PNG file to write, found an empty "
       "text"},
      {{"--report", "text"},
       "legiontrail: --report: reports autoplay attempts: give --autoplay N too"},
      {{"--headless", "--screenshot", "shot.png"},
       "legiontrail: --screenshot: needs a window: leave out --headless"},
      {{"--headless", "--size", "1280x720"},
       "legiontrail: --size: needs a window: leave out --headless"},
      {{"--print-interface", "--headless"},
       "legiontrail: --print-interface: needs a window: leave out --headless"},
      {{"--world-scale", "75", "--headless"},
       "legiontrail: --world-scale: needs a window: leave out --headless"},
      // An empty value after "=" must not take the next argument, flag or not.
      {{"--frames=", "--headless"},
       "legiontrail: --frames: expected a value after \"=\", found none"},
      {{"--save-dir=", "--headless"},
       "legiontrail: --save-dir: expected a value after \"=\", found none"},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.exitCode, 2) << c.firstLine;
    // Only the text before the first line break is compared, so the usage that follows can change
    // freely.
    EXPECT_EQ(parsed.err.substr(0, parsed.err.find('\n')), c.firstLine);
  }
  // A scene is judged by where its path leads, not by its dots: "sub/../../Game" ends one folder
  // above the scenes and is refused, while "../scenes/Game" comes back into them.
  EXPECT_FALSE(Parse({"--scene", "Game"}).exitCode);
  EXPECT_FALSE(Parse({"--scene", "../scenes/Game"}).exitCode);  // still the same file
}

// Refusals that need the data folder to judge, made by the whole program before it plays:
// exit 2 at once, in bounded time, and without a save folder being made.
TEST(RunOptionsTest, ProgramRefusesWhatCannotBePlayed) {
  struct Case {
    std::vector<std::string> arguments;
    std::string firstLine;
  };
  // Begins with the closing quote, because each row adds it straight after the scene's name.
  const std::string noLevel =
      "\" has no level to play (expected the boot scene or a scene with a GameManager, such as "
      "Game)";
  const Case cases[] = {
      {{"--scene", "Demo"}, "legiontrail: --autoplay: the scene \"Demo" + noLevel},
      {{"--scene", "Demo_NodePath"},
       "legiontrail: --autoplay: the scene \"Demo_NodePath" + noLevel},
      {{"--scene", "Demo_TouchInput"},
       "legiontrail: --autoplay: the scene \"Demo_TouchInput" + noLevel},
  };
  for (const Case& c : cases) {
    testsupport::TempDir scratch;
    // Only named here, not created, so that finding it after the run means the program made it.
    const std::filesystem::path save = scratch.Path() / "save";
    std::vector<std::string> arguments = {"--headless",
                                          "--autoplay",
                                          "1",
                                          "--save-dir",
                                          save.string(),
                                          "--data-dir",
                                          testsupport::DataDir().string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    testsupport::ProgramRun run(arguments);
    // A hang ends in a kill, whose exit code is not 2, so the row fails instead of blocking the
    // suite.
    run.KillAfter(60000);
    EXPECT_EQ(run.Wait(), 2) << c.firstLine;
    EXPECT_EQ(run.err().substr(0, run.err().find('\n')), c.firstLine);
    // Standard output is where an autoplay run puts its report, so a refused run must leave it
    // empty.
    EXPECT_EQ(run.out(), "");
    EXPECT_FALSE(std::filesystem::exists(save)) << c.firstLine;
  }
}

TEST(RunOptionsTest, AutoplayRunReadsEveryOption) {
  Parsed parsed = Parse({"--headless", "--autoplay", "10", "--seed", "7", "--save-dir", "/tmp/s",
                         "--report", "text", "--dev", "--frames", "50"});
  // Stops here on a refusal, since the options would then say nothing about a good parse.
  ASSERT_FALSE(parsed.exitCode);
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.autoplay, 10);
  EXPECT_EQ(parsed.options.seed, 7u);
  EXPECT_EQ(parsed.options.saveDir, "/tmp/s");
  EXPECT_EQ(parsed.options.report, "text");
  EXPECT_TRUE(parsed.options.developerKeys);
  EXPECT_EQ(parsed.options.frames, 50);
  // No --scene was given, so this is the default.
  EXPECT_EQ(parsed.options.scene, "Boot");
}

TEST(RunOptionsTest, WindowedRunReadsItsSizeAndScreenshot) {
  // With no arguments at all, the defaults show: a portrait window and no screenshot.
  Parsed portrait = Parse({});
  ASSERT_FALSE(portrait.exitCode);
  EXPECT_EQ(portrait.options.windowWidth, 540);
  EXPECT_EQ(portrait.options.windowHeight, 960);
  EXPECT_TRUE(portrait.options.screenshot.empty());
  // Leaves out --headless, which is refused together with either --size or --screenshot.
  Parsed wide = Parse({"--size", "1280x720", "--screenshot", "fight.png", "--autoplay", "1"});
  ASSERT_FALSE(wide.exitCode);
  EXPECT_EQ(wide.options.windowWidth, 1280);
  EXPECT_EQ(wide.options.windowHeight, 720);
  EXPECT_EQ(wide.options.screenshot, "fight.png");
}

TEST(RunOptionsTest, WorldScaleIsAutomaticUnlessAPercentageIsGiven) {
  struct Case {
    std::vector<const char*> arguments;
    // Empty stands for the automatic scale, whether auto was written out or the option left away.
    std::optional<int> percent;
  };
  const Case read[] = {
      {{}, std::nullopt},
      {{"--world-scale", "auto"}, std::nullopt},
      {{"--world-scale", "50"}, 50},
      {{"--world-scale=75"}, 75},
      {{"--world-scale", "100"}, 100},
  };
  for (const Case& c : read) {
    Parsed parsed = Parse(c.arguments);
    ASSERT_FALSE(parsed.exitCode) << parsed.err;
    // Compares two optionals: both must be empty, or both must hold the same number.
    EXPECT_EQ(parsed.options.worldScalePercent, c.percent);
  }
  const std::string expected =
      "legiontrail: --world-scale: expected auto or a whole percentage from 50 to 100, found ";
  // 49 and 101 lie just outside the range, "75%" and "75x" start with a good number but do not end
  // there, "Auto" shows that case counts, and the twenty nines are too large for a 64-bit integer.
  for (const char* bad :
       {"49", "101", "0", "-75", "75%", "0.75", "7 5", "75x", "Auto", "", "99999999999999999999"}) {
    Parsed parsed = Parse({"--world-scale", bad});
    EXPECT_EQ(parsed.exitCode, 2) << bad;
    // The value comes back in quotes exactly as given, so the empty one ends the line with a bare
    // pair of quotes, unlike --seed, which reports an empty text in words.
    EXPECT_EQ(parsed.err.substr(0, parsed.err.find('\n')),
              expected + "\"" + std::string(bad) + "\"");
    EXPECT_NE(parsed.err.find("Usage:"), std::string::npos) << bad;
  }
}

}  // namespace
