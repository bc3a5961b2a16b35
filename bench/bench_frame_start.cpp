// Start-up, each from a fresh program: the headless first frame, the first drawn main-menu
// frame, and how many frames the main menu waits before its buttons can be tapped. The
// windowed ones run on a display; scripts/bench gives them their own X server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/headless_game.h"

namespace {

// The boot scene's frame hands over to the level: the main menu is first drawn in frame 2.
constexpr int kFirstMenuFrame = 2;

std::string Program(const bench::ScratchSave& save, const std::string& arguments) {
  return std::string(LT_PROGRAM) + " --data-dir " LT_SOURCE_DIR "/data --save-dir " + save.Path() +
         " " + arguments;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Wall time of whole runs of the program, each from an empty save, with the arguments made
// for that save's folder.
void TimeRuns(benchmark::State& state,
              const std::function<std::string(const std::string& saveDir)>& arguments,
              const char* counter) {
  std::vector<double> seconds;
  for (auto _ : state) {
    bench::ScratchSave save;
    const std::string command = Program(save, arguments(save.Path())) + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the program failed");
      return;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds.push_back(took.count());
  }
  state.counters[counter] = Median(seconds);
}

// `--headless --frames 1`: reading and checking the data, building the level, one frame.
void BM_HeadlessFirstFrame(benchmark::State& state) {
  TimeRuns(
      state, [](const std::string&) { return "--headless --frames 1"; }, "median_s");
}
BENCHMARK(BM_HeadlessFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// Until the first main-menu frame has been drawn, written out and the program has exited.
void BM_StartToFirstMainMenuFrame(benchmark::State& state) {
  TimeRuns(
      state,
      [](const std::string& saveDir) {
        return "--frames 2 --screenshot " + saveDir + "/first.png";
      },
      "first_frame_median_s");
}
BENCHMARK(BM_StartToFirstMainMenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The frame in which the first main-menu button becomes tappable, as the program prints it
// (`frame N` before its `tappable` lines), counted from the menu's first frame.
int FirstTappableFrame(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
  if (!output)
    return -1;
  int frame = -1;
  char line[512];
  while (std::fgets(line, sizeof line, output.get())) {
    int number = 0;
    if (std::sscanf(line, "frame %d", &number) == 1)
      frame = number;
    else if (std::string(line).starts_with("tappable ") && frame >= 0)
      return frame;
  }
  return -1;
}

// keys: what the save holds before the program starts.
void MainMenuTappable(benchmark::State& state,
                      const std::vector<std::pair<std::string, int>>& keys) {
  std::vector<double> frames;
  for (auto _ : state) {
    bench::ScratchSave save(keys);
    const int frame =
        FirstTappableFrame(Program(save, "--frames 240 --print-interface 2>/dev/null"));
    if (frame < 0) {
      state.SkipWithError("no main-menu button became tappable within 240 frames");
      return;
    }
    frames.push_back(frame - kFirstMenuFrame);
  }
  state.counters["frames_until_tappable"] = Median(frames);
}

// A player who has been here before: the main menu and its buttons at once.
void BM_MainMenuTappable(benchmark::State& state) {
  MainMenuTappable(state, {{"HardCurrencyTuto", 1}});
}
BENCHMARK(BM_MainMenuTappable)->Iterations(3);

// The first run: the gem tutorial shows its panel after a second on purpose, usable as it
// appears.
void BM_FirstRunTutorialTappable(benchmark::State& state) {
  MainMenuTappable(state, {});
}
BENCHMARK(BM_FirstRunTutorialTappable)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
