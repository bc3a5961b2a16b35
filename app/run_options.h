#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct RunOptions {
  bool headless = false;
  std::optional<int> frames;  // run until stopped when absent
  std::optional<std::uint32_t> seed;
  std::string saveDir;  // empty: the user's preference folder
  std::string dataDir;
  std::string scene = "Boot";
  bool validateData = false;
  int autoplay = 0;             // level attempts for the built-in player; 0: nobody plays
  std::string report = "json";  // json or text, with --autoplay
  bool developerKeys = false;
  std::string screenshot;  // windowed runs: write a PNG of the last frame (or frame --frames)
  int windowWidth = 540;   // --size WxH, the window's size
  int windowHeight = 960;
  // --world-scale: the share of the game view's width and height the world is drawn at, in
  // percent; none ("auto"): chosen from the frame times as the game plays.
  std::optional<int> worldScalePercent;
  // Windowed: print where the interface is on screen, for tests that look at pictures or
  // drive the real pointer.
  bool printInterface = false;
};

// Reads the command line. Returns the exit code when the program should stop at once
// (0 after --help, 2 with usage on bad arguments), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& options,
                                    std::ostream& out, std::ostream& err);

}  // namespace app
