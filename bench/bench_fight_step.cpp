#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/endless_tables.h"
#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/flow/fsm_manager.h"
#include "game/game_types.h"
#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"

namespace {

constexpr float kStep = engine::Time::fixedDeltaTime;
constexpr int kClose = 40;
constexpr int kDistant = 20;

// The rest of a frame whose physics step is measured: per-frame hooks, projectile flights,
// animation triggers and removals.
void RestOfFrame(engine::Scene& scene) {
  engine::Time::frameCount++;
  engine::Time::time += kStep;
  engine::Time::deltaTime = kStep;
  scene.RunStarts();
  scene.RunUpdate();
  scene.RunRoutines();
  scene.RunLateUpdate();
  scene.FlushDestroyed();
}

// One physics step of 60 allies (40 close, 20 distant) fighting 60 enemies, in the middle
// of the fight: every unit picks its nearest foe, runs or strikes or shoots, then the
// physics world steps and reports projectile contacts.
void BM_FightStep60v60(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  game::RegisterGameTypes(engine::TypeRegistry::Global());
  engine::AssetDatabase::SetRoot(LT_SOURCE_DIR "/data");
  engine::Time::Reset();
  engine::Random::InitState(1);
  engine::SceneManager::SetActiveScene(std::make_unique<engine::Scene>("Bench", -1));
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();

  auto tables =
      bench::EndlessTables(*engine::AssetDatabase::Load<game::UnitData>("units/unit_data.json"));
  auto* fsm = scene.CreateGameObject("FSMManager")->AddComponent<game::FSMManager>();
  auto* army = engine::Instantiate(
      *engine::AssetDatabase::Load<game::AllyGroup>("templates/groups/ally_group.json"));
  army->m_UnitData = tables.get();
  army->Init(kClose, kDistant);
  auto* enemies = engine::Instantiate(
      *engine::AssetDatabase::Load<game::EnemyGroup>("templates/groups/enemy_group.json"),
      engine::Vector3(0, 0, 10), engine::Quaternion::identity());
  enemies->m_UnitData = tables.get();
  enemies->Init(kClose, kDistant);
  if (army->GetUnits().size() != 60 || enemies->GetUnits().size() != 60) {
    state.SkipWithError("the groups did not get 60 units each");
    return;
  }
  scene.RunStarts();
  fsm->ChangePhase(game::GamePhase::GAME);
  army->Attack(enemies);
  enemies->Attack(army);
  for (int warmUp = 0; warmUp < 150; ++warmUp) {  // 3 s: the lines have met
    scene.RunFixedStep(kStep);
    RestOfFrame(scene);
  }

  std::vector<double> stepSeconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.RunFixedStep(kStep);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    stepSeconds.push_back(took.count());
    RestOfFrame(scene);
  }
  // Volleys of projectiles make some steps dearer than others: the median step is the goal.
  std::nth_element(stepSeconds.begin(), stepSeconds.begin() + stepSeconds.size() / 2,
                   stepSeconds.end());
  state.counters["median_step_us"] = stepSeconds[stepSeconds.size() / 2] * 1e6;
  engine::SceneManager::SetActiveScene(nullptr);
}
BENCHMARK(BM_FightStep60v60)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
