/*
 * Fills the caller's RunOptions from the command line with CLI11. ParseCommandLine declares the
 * options with their validators, refuses bare "--name=" arguments, parses, converts the two values
 * first held as text, and checks the combinations last. Refusals in these steps are thrown as CLI
 * errors and end in one handler that prints the usage. Options are bound straight to the struct,
 * so a refused command line can leave it partly filled.
 */
#include "app/run_options.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <ostream>

#include <CLI/CLI.hpp>

#include "platform/render/automatic_world_scale.h"

namespace app {

#ifndef LT_DEFAULT_DATA_DIR
#define LT_DEFAULT_DATA_DIR "data"
#endif

namespace {

// A scene is a file of the data folder's scenes folder; a name that climbs out of it would
// load whatever file it reaches.
CLI::Validator SceneInsideTheDataFolder() {
  return CLI::Validator(
      [](std::string& name) -> std::string {
        // Normalising folds ".." away before the check: the name "../x" becomes "x.json", which
        // lacks the "scenes/" prefix and is refused.
        const std::filesystem::path path =
            (std::filesystem::path("scenes") / (name + ".json")).lexically_normal();
        const std::string text = path.generic_string();
        // The search starts at 7, the length of "scenes/", so a further slash, as in "a/b", is
        // refused: scenes lie directly in the folder.
        if (name.empty() || path.is_absolute() || !text.starts_with("scenes/") ||
            text.find('/', 7) != std::string::npos)
          return "expected the name of a scene in the data folder's scenes folder, found \"" +
                 name + "\"";
        // CLI11 takes an empty result as acceptance and other text as the message of a refusal.
        return {};
      },
      "NAME");
}

// An empty value would otherwise read as "not given" or as a file without a name.
CLI::Validator NotEmpty(const std::string& expected) {
  return {[expected](std::string& value) -> std::string {
            return value.empty() ? "expected " + expected + ", found an empty text" : std::string();
          },
          ""};
}

// "--frames=" with nothing after it would take the next argument as its value, even a flag.
void RefuseEmptyAssignments(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // The first "=" must also be the last character: "--scene=" is refused here, while
    // "--scene=a=" goes on to the parser with the value "a=".
    if (argument.starts_with("--") && argument.size() > 3 && argument.ends_with('=') &&
        argument.find('=') == argument.size() - 1)
      throw CLI::ValidationError(argument.substr(0, argument.size() - 1),
                                 "expected a value after \"=\", found none");
  }
}

// "auto", or a whole percentage the world can be drawn at.
std::optional<int> WorldScalePercent(const std::string& text) {
  int percent = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, percent);
  // The number must use up the whole text, so "75%" gives nothing because parsing stops at the
  // percent sign. "auto" and an empty text fail to parse and give nothing too.
  if (error != std::errc() || stop != end || percent < engine::kLowestWorldScalePercent ||
      percent > engine::kFullWorldScalePercent)
    return std::nullopt;
  return percent;
}

// Options that only mean something beside another are refused rather than ignored.
void CheckCombinations(const CLI::App& cli, const RunOptions& options) {
  if (options.headless) {
    // Asks whether the option was given, not what it holds, since a given value may equal the
    // default. This needs the parse to have finished.
    for (const char* windowed : {"--screenshot", "--size", "--print-interface", "--world-scale"}) {
      if (cli.count(windowed) > 0)
        throw CLI::ValidationError(windowed, "needs a window: leave out --headless");
    }
  }
  if (cli.count("--report") > 0 && cli.count("--autoplay") == 0)
    throw CLI::ValidationError("--report", "reports autoplay attempts: give --autoplay N too");
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& options,
                                    std::ostream& out, std::ostream& err) {
  CLI::App cli{"Legion Trail: march, fight, merge, upgrade.", "legiontrail"};
  // Set before the parse so that --data-dir can replace it; the ExistingDirectory check runs on a
  // given value, not on this default.
  options.dataDir = LT_DEFAULT_DATA_DIR;
  cli.add_flag("--headless", options.headless, "run without a window at a fixed 1/60 s step");
  // Ranges with ints at both ends, so that a refusal prints numbers a person can read.
  cli.add_option("--frames", options.frames, "stop after N frames")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  cli.add_option("--seed", options.seed, "seed the shared random generator")
      ->check(NotEmpty("a whole number from 0 to 4294967295"));
  cli.add_option("--save-dir", options.saveDir,
                 "keep prefs.sqlite and analytics.jsonl in DIR (default: the user's folder)");
  cli.add_option("--data-dir", options.dataDir, "read designer data from DIR")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--scene", options.scene, "start with scene NAME instead of the boot scene")
      ->check(SceneInsideTheDataFolder());
  cli.add_flag("--validate-data", options.validateData,
               "check the designer data and exit (0 when it is sound, 2 with every problem)");
  cli.add_option("--autoplay", options.autoplay, "play N level attempts with the built-in player")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  cli.add_option("--report", options.report, "the autoplay report on stdout: json or text")
      ->check(CLI::IsMember({"json", "text"}));
  cli.add_option("--screenshot", options.screenshot,
                 "windowed: write a PNG of the last frame (with --frames N, of frame N)")
      ->check(NotEmpty("the path of the PNG file to write"));
  // Bound by reference, so it must live until the parse is done; it stays empty without --size.
  std::string size;
  cli.add_option("--size", size, "windowed: the window's size in pixels, WxH (default 540x960)")
      ->check([](const std::string& text) -> std::string {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // Exactly three conversions must succeed: "540x960" gives 3, "540x" gives 2, and
        // "540x960p" gives 4 because the trailing character lands in extra.
        if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 ||
            (x != 'x' && x != 'X') || w < 16 || h < 16 || w > 16384 || h > 16384)
          return "expected WxH with sizes from 16 to 16384, such as 540x960";
        return "";
      });
  std::string worldScale;
  cli.add_option("--world-scale", worldScale,
                 "windowed: draw the world at PERCENT of the view's resolution (50 to 100) and "
                 "scale it up, the interface always at full; auto (the default) picks it from "
                 "the frame times; screenshots are always at full")
      ->check([](const std::string& text) -> std::string {
        if (text == "auto" || WorldScalePercent(text))
          return "";
        return "expected auto or a whole percentage from " +
               std::to_string(engine::kLowestWorldScalePercent) + " to " +
               std::to_string(engine::kFullWorldScalePercent) + ", found \"" + text + "\"";
      });
  cli.add_flag("--print-interface", options.printInterface,
               "windowed: print each button as it becomes tappable and, at the end, where every "
               "label and picture is (pixels from the game view's top-left)");
  cli.add_flag("--dev", options.developerKeys, "the S and H keys add 100 coins or gems");
  try {
    // Runs before the parse, which would already have consumed the next argument, and inside the
    // try so that its error gets the same usage text and exit code.
    RefuseEmptyAssignments(argc, argv);
    cli.parse(argc, argv);
    // The validator has already accepted the text, so the conversions need no second check.
    // Without --size the struct's default width and height stay.
    if (!size.empty()) {
      char x = 0;
      std::sscanf(size.c_str(), "%d%c%d", &options.windowWidth, &x, &options.windowHeight);
    }
    // Both "auto" and an option not given end as no value here.
    options.worldScalePercent = WorldScalePercent(worldScale);
    CheckCombinations(cli, options);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so its handler must come first, or --help would exit
    // with 2.
    out << cli.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    err << "legiontrail: " << error.what() << "\n\n" << cli.help();
    return 2;
  }
  return std::nullopt;
}

}  // namespace app
