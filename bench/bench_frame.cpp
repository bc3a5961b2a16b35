// Frames in the window: simulation, drawing and presenting the largest fight the shipped
// data can field. Runs on a display; scripts/bench gives it its own X server with Mesa's
// software renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/game_session.h"
#include "app/render_setup.h"
#include "bench/endless_tables.h"
#include "bench/headless_game.h"
#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/render_error.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"

namespace {

constexpr int kClose = 40;
constexpr int kDistant = 20;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
  return values[index];
}

// One frame of the Game scene at 540 x 960 with 60 allies (40 close, 20 distant) fighting
// 60 enemies on the generated level, once the level has begun: every hook, physics, the world drawn
// with its shadows, projectiles and effects, and the swap. worldScale: none for the game's own
// choice (which settles while the lines meet), else the percent the world is drawn at.
void BM_FrameLargestFight(benchmark::State& state, std::optional<int> worldScale) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  // A player past both tutorials: a fight this size comes long after them, and the first
  // run's overlay would darken the whole view.
  bench::ScratchSave save({{game::SaveManager::c_HardCurrencyTutoKey, 1},
                           {game::SaveManager::c_SoftCurrencyTutoKey, 1}});
  app::RunOptions options = bench::HeadlessOptions(save, 1);
  options.headless = false;
  std::unique_ptr<engine::WindowedDriver> driver;
  try {
    engine::WindowOptions window;
    window.worldScalePercent = worldScale;
    driver = std::make_unique<engine::WindowedDriver>(window);
    app::InstallRenderPasses(driver->renderer(), options);
  } catch (const engine::RenderError& error) {
    state.SkipWithError(error.what());
    return;
  }
  if (app::StartGame(options)) {
    state.SkipWithError("the game did not start");
    return;
  }
  driver->UseFixedStep();
  for (int frame = 0; frame < 5; ++frame)
    driver->RunFrame();  // the boot scene hands over to the level
  // Play, as the button does: fights are seen over the level's own screen, not the menu.
  game::FSMManager::Instance()->ChangePhase(game::GamePhase::GAME);
  for (int frame = 0; frame < 30; ++frame)
    driver->RunFrame();

  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  auto* army = scene.FindObjectOfType<game::AllyGroup>();
  if (!army) {
    state.SkipWithError("no army in the game scene");
    return;
  }
  auto tables = bench::EndlessShippedTables();
  army->m_UnitData = tables.get();
  army->Init(kClose, kDistant);
  const engine::Transform* armyAt = army->transform();
  auto* enemies = engine::Instantiate(
      *engine::AssetDatabase::Load<game::EnemyGroup>("templates/groups/enemy_group.json"),
      armyAt->position() + armyAt->forward() * 10.0f, armyAt->rotation());
  enemies->m_UnitData = tables.get();
  enemies->Init(kClose, kDistant);
  army->Attack(enemies);
  enemies->Attack(army);
  for (int warmUp = 0; warmUp < 180; ++warmUp)  // 3 s: the lines have met
    driver->RunFrame();

  std::vector<double> frameSeconds;
  std::vector<double> worldDrawCalls;
  std::vector<double> interfaceDrawCalls;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    driver->RunFrame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    frameSeconds.push_back(took.count());
    worldDrawCalls.push_back(driver->renderer().drawCalls(engine::RenderSlot::World));
    interfaceDrawCalls.push_back(driver->renderer().drawCalls(engine::RenderSlot::Interface));
  }
  // Less bound to the machine's load than wall time: the game's and the rasteriser's threads
  // together (the X server's copy of the picture not included).
  state.counters["cpu_ms_per_frame"] =
      (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(frameSeconds.size()) * 1e3;
  state.counters["median_ms"] = Percentile(frameSeconds, 0.5) * 1e3;
  state.counters["p99_ms"] = Percentile(frameSeconds, 0.99) * 1e3;
  state.counters["world_draw_calls"] = Percentile(worldDrawCalls, 1.0);
  state.counters["interface_draw_calls"] = Percentile(interfaceDrawCalls, 1.0);
  if (auto* world =
          dynamic_cast<engine::WorldPass*>(driver->renderer().pass(engine::RenderSlot::World))) {
    state.counters["instances"] = world->instancesDrawn();
    state.counters["particles"] = world->particlesDrawn();
  }
  state.counters["world_scale_percent"] = driver->worldScalePercent();
  state.counters["allies"] = static_cast<double>(army->GetUnits().size());
  state.counters["enemies"] = static_cast<double>(enemies->GetUnits().size());
  app::StopGame();
}
BENCHMARK_CAPTURE(BM_FrameLargestFight, auto, std::nullopt) -> Unit(benchmark::kMillisecond)
    -> UseManualTime() -> Iterations(600);
BENCHMARK_CAPTURE(BM_FrameLargestFight, full, engine::kFullWorldScalePercent)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
