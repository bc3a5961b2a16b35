#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/headless_game.h"
#include "game/base/save_manager.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace {

using game::SaveManager;

constexpr std::uint32_t kSeed = 7;

// Gems enough for the player to buy, at the main menu, an army of the size players bring
// to the level, so that the level runs its fights in full.
int SavedGems(int level) {
  return level <= 20 ? 2000 : 60000;
}

// One whole level (the benchmark's argument: 20, or 270 for the late levels the balance
// runs and the soak are made of) from a fixed seed, played by the autoplay player from the
// first frame of the game scene to its success or failure screen. The time is the wall
// time of that level; the counters are how much faster than real time it ran and the share
// of that wall time spent inside Box2D's step (what bare physics costs of the level).
void BM_LevelRun(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::chrono::duration<double> box2dTime{};
  for (auto _ : state) {
    // A player past both tutorials, so that the level runs as levels normally do.
    bench::ScratchSave save({{SaveManager::c_LevelSaveKey, level},
                             {SaveManager::c_HardCurrencyKey, SavedGems(level)},
                             {SaveManager::c_HardCurrencyTutoKey, 1},
                             {SaveManager::c_SoftCurrencyTutoKey, 1}});
    if (app::StartGame(bench::HeadlessOptions(save, kSeed))) {
      state.SkipWithError("the game did not start");
      return;
    }
    app::AutoplayPlayer player(1);
    engine::HeadlessDriver driver;
    const auto start = std::chrono::steady_clock::now();
    const auto box2dBefore = engine::PhysicsWorld::stepTime();
    const bool ended = bench::Play(player, driver);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    box2dTime += engine::PhysicsWorld::stepTime() - box2dBefore;
    app::StopGame();
    if (!ended || player.report().attempts.size() != 1 ||
        player.report().attempts[0].level != level) {
      state.SkipWithError("the level did not end");
      return;
    }
    state.SetIterationTime(took.count());
    gameSeconds += player.report().attempts[0].gameSeconds;
    wallSeconds += took.count();
  }
  state.counters["game_seconds"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["x_real_time"] = gameSeconds / wallSeconds;
  state.counters["box2d_share"] = box2dTime.count() / wallSeconds;
}
BENCHMARK(BM_LevelRun)
    ->Arg(20)
    ->Arg(270)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
