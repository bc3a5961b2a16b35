/*
 * Plays one headless autoplay run and reports the process's peak memory as a counter.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/headless_game.h"
#include "platform/log/log.h"

namespace {

constexpr std::uint32_t kSeed = 7;
constexpr int kAttempts = 10;

// Peak resident memory of this process after `--autoplay 10 --seed 7` from an empty save.
void BM_AutoplayPeakMemory(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  for (auto _ : state) {
    bench::ScratchSave save;
    // A value returned here means that the game did not start.
    if (app::StartGame(bench::HeadlessOptions(save, kSeed))) {
      state.SkipWithError("the game did not start");
      return;
    }
    app::AutoplayPlayer player(kAttempts);
    engine::HeadlessDriver driver;
    const bool ended = bench::Play(player, driver);
    // Stops the game before looking at the result, so a stuck run is shut down too.
    app::StopGame();
    if (!ended) {
      state.SkipWithError("an attempt never ended");
      return;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes.
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// One iteration, because the peak covers the whole process and never falls.
BENCHMARK(BM_AutoplayPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
