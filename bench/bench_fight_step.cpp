#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "bench/box2d_mirror.h"
#include "bench/endless_tables.h"
#include "game/base/fsm_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "game/game_types.h"
#include "packages/custom/point_generator_circle.h"
#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"

namespace {

constexpr float kStep = engine::Time::fixedDeltaTime;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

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

// One physics step of N allies (two thirds close, one third distant) fighting N enemies,
// N the benchmark's argument, in the middle of the fight: every unit picks its nearest foe,
// runs or strikes or shoots, then the physics world steps and reports projectile contacts.
void BM_FightStep(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const int close = side * 2 / 3;
  const int distant = side - close;
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  game::RegisterGameTypes(engine::TypeRegistry::Global());
  engine::AssetDatabase::SetRoot(LT_SOURCE_DIR "/data");
  engine::Time::Reset();
  engine::Random::InitState(1);
  engine::SceneManager::SetActiveScene(std::make_unique<engine::Scene>("Bench", -1));
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();

  auto tables = bench::EndlessShippedTables();
  auto* fsm = scene.CreateGameObject("FSMManager")->AddComponent<game::FSMManager>();
  auto* army = engine::Instantiate(
      *engine::AssetDatabase::Load<game::AllyGroup>("templates/groups/ally_group.json"));
  army->m_UnitData = tables.get();
  army->Init(close, distant);
  auto* enemyTemplate =
      engine::AssetDatabase::Load<game::EnemyGroup>("templates/groups/enemy_group.json");
  // The shipped formation has slots for the largest group the levels field; a larger side
  // gets wider rings.
  auto* formation =
      enemyTemplate->gameObject()->GetComponentInChildren<CustomPackages::PointGeneratorCircle>(
          true);
  while (formation && static_cast<int>(formation->m_Points.size()) < side) {
    formation->m_Radius += formation->m_LineOffset;
    formation->Clear();
    formation->Generate();
  }
  auto* enemies = engine::Instantiate(*enemyTemplate, engine::Vector3(0, 0, 10),
                                      engine::Quaternion::identity());
  enemies->m_UnitData = tables.get();
  enemies->Init(close, distant);
  const auto full = static_cast<std::size_t>(side);
  if (army->GetUnits().size() != full || enemies->GetUnits().size() != full) {
    state.SkipWithError("the groups did not get their units");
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

  // After each step of the fight, a bare Box2D world takes over the fight's bodies as they
  // are and steps them too: the ratio compares the game's whole fixed step with Box2D's share
  // of the same scene.
  bench::Box2dMirror bare;
  const engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
  std::vector<double> stepSeconds;
  std::vector<double> bareSeconds;
  std::vector<double> ownBox2dSeconds;
  for (auto _ : state) {
    const auto box2dBefore = engine::PhysicsWorld::stepTime();
    stepSeconds.push_back(Seconds([&] { scene.RunFixedStep(kStep); }));
    ownBox2dSeconds.push_back(
        std::chrono::duration<double>(engine::PhysicsWorld::stepTime() - box2dBefore).count());
    state.SetIterationTime(stepSeconds.back());
    bare.CopyFrom(physics.box2d());
    bareSeconds.push_back(Seconds([&] { bare.Step(kStep); }));
    RestOfFrame(scene);
  }
  if (army->GetUnits().size() != full || enemies->GetUnits().size() != full)
    state.SkipWithError("units died: the fight shrank while it was measured");
  // Volleys of projectiles make some steps dearer than others: the median step is the goal.
  const double step = Median(stepSeconds);
  const double box2d = Median(bareSeconds);
  state.counters["median_step_us"] = step * 1e6;
  state.counters["median_box2d_us"] = box2d * 1e6;
  state.counters["step_over_box2d"] = step / box2d;
  // Box2D's step inside the game's, to set beside the bare one: the rest is the game's work.
  state.counters["median_game_box2d_us"] = Median(ownBox2dSeconds) * 1e6;
  state.counters["bodies"] = bare.bodyCount();
  engine::SceneManager::SetActiveScene(nullptr);
}
BENCHMARK(BM_FightStep)
    ->Arg(60)
    ->Arg(240)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
