#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/run_options.h"

namespace {

struct Parsed {
  std::optional<int> exitCode;
  app::RunOptions options;
  std::string err;
};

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
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.exitCode, 2) << c.firstLine;
    EXPECT_EQ(parsed.err.substr(0, parsed.err.find('\n')), c.firstLine);
  }
  EXPECT_FALSE(Parse({"--scene", "Game"}).exitCode);
  EXPECT_FALSE(Parse({"--scene", "../scenes/Game"}).exitCode);  // still the same file
}

TEST(RunOptionsTest, AutoplayRunReadsEveryOption) {
  Parsed parsed = Parse({"--headless", "--autoplay", "10", "--seed", "7", "--save-dir", "/tmp/s",
                         "--report", "text", "--dev", "--frames", "50"});
  ASSERT_FALSE(parsed.exitCode);
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.autoplay, 10);
  EXPECT_EQ(parsed.options.seed, 7u);
  EXPECT_EQ(parsed.options.saveDir, "/tmp/s");
  EXPECT_EQ(parsed.options.report, "text");
  EXPECT_TRUE(parsed.options.developerKeys);
  EXPECT_EQ(parsed.options.frames, 50);
  EXPECT_EQ(parsed.options.scene, "Boot");
}

TEST(RunOptionsTest, WindowedRunReadsItsSizeAndScreenshot) {
  Parsed portrait = Parse({});
  ASSERT_FALSE(portrait.exitCode);
  EXPECT_EQ(portrait.options.windowWidth, 540);
  EXPECT_EQ(portrait.options.windowHeight, 960);
  EXPECT_TRUE(portrait.options.screenshot.empty());
  Parsed wide = Parse({"--size", "1280x720", "--screenshot", "fight.png", "--autoplay", "1"});
  ASSERT_FALSE(wide.exitCode);
  EXPECT_EQ(wide.options.windowWidth, 1280);
  EXPECT_EQ(wide.options.windowHeight, 720);
  EXPECT_EQ(wide.options.screenshot, "fight.png");
}

}  // namespace
