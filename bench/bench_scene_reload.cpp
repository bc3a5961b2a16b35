#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/headless_game.h"
#include "game/base/fsm_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"

namespace {

constexpr std::uint32_t kSeed = 7;
constexpr int kBootFrames = 10;

// The continue tap: "Game" requested at the end of a frame, the old scene torn down, the
// new one built (a whole new level) and its first frame run, in MAIN_MENU.
void BM_SceneReload(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  bench::ScratchSave save;
  if (app::StartGame(bench::HeadlessOptions(save, kSeed))) {
    state.SkipWithError("the game did not start");
    return;
  }
  engine::HeadlessDriver driver;
  driver.RunFrames(kBootFrames);
  std::vector<double> reloadSeconds;
  for (auto _ : state) {
    // By id: the new manager may well take the old one's memory.
    const int before = game::FSMManager::Instance()->GetInstanceID();
    const auto start = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene("Game");
    engine::SceneManager::ApplyPendingLoad();  // what the end of the tap's frame does
    driver.RunFrames(1);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    game::FSMManager* after = game::FSMManager::Instance();
    if (!after || after->GetInstanceID() == before ||
        after->CurrentPhase() != game::GamePhase::MAIN_MENU) {
      state.SkipWithError("the new scene is not in MAIN_MENU");
      break;
    }
    state.SetIterationTime(took.count());
    reloadSeconds.push_back(took.count());
  }
  app::StopGame();
  if (reloadSeconds.empty())
    return;
  std::nth_element(reloadSeconds.begin(), reloadSeconds.begin() + reloadSeconds.size() / 2,
                   reloadSeconds.end());
  state.counters["median_ms"] = reloadSeconds[reloadSeconds.size() / 2] * 1e3;
}
BENCHMARK(BM_SceneReload)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
