#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/base/save_manager.h"
#include "game/game_types.h"
#include "game/level/level_generator.h"
#include "platform/assets/asset_database.h"
#include "platform/core/scene_manager.h"
#include "platform/engine_types.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/prefs/preferences.h"

namespace {

constexpr int kLevel = 50;

// The shipped data with level 50 saved, in a preferences file of its own.
void PrepareShippedGame() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::RegisterEngineTypes(engine::TypeRegistry::Global());
  game::RegisterGameTypes(engine::TypeRegistry::Global());
  engine::AssetDatabase::SetRoot(LT_SOURCE_DIR "/data");
  const std::filesystem::path prefs =
      std::filesystem::temp_directory_path() / "legiontrail-bench-level.sqlite";
  std::filesystem::remove(prefs);
  engine::Preferences::Open(prefs.string());
  engine::Preferences::SetInt(game::SaveManager::c_LevelSaveKey, kLevel);
  engine::SceneManager::SetBuildList({"Boot", "Game"});
  engine::SceneManager::SetLoader(
      [](engine::Scene& scene) { engine::AssetDatabase::BuildScene(scene, scene.name()); });
  engine::Time::Reset();
  engine::Random::InitState(1);
}

void CloseShippedGame() {
  engine::SceneManager::SetActiveScene(nullptr);
  engine::Preferences::Close();
}

// The game scene as shipped, with the generator held back (inactive) so that its creation,
// which generates the level, can be timed on its own.
engine::GameObject* LoadGameWithGeneratorHeldBack() {
  engine::GameObject* held = nullptr;
  engine::SceneManager::SetLoader([&held](engine::Scene& scene) {
    engine::AssetDatabase::BuildScene(scene, scene.name());
    for (engine::GameObject* object : scene.GetRootGameObjects()) {
      if (object->GetComponent<game::LevelGenerator>()) {
        object->SetActive(false);
        held = object;
      }
    }
  });
  engine::SceneManager::LoadSceneNow("Game");
  return held;
}

// The whole level of the game scene: path, enemy groups with their units, ribbon, props and
// chest, built at the generator's creation in a freshly loaded scene (the load is not timed).
void BM_GenerateLevel50(benchmark::State& state) {
  PrepareShippedGame();
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* generator = LoadGameWithGeneratorHeldBack();
    state.ResumeTiming();
    generator->SetActive(true);
  }
  const game::LevelGenerator* built = game::LevelGenerator::Instance();
  if (!built || !built->GetPath())
    state.SkipWithError("the game scene built no level");
  CloseShippedGame();
}
BENCHMARK(BM_GenerateLevel50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The army's query while fighting: the nearest path point to a spot somewhere beside the
// level-50 path, over a fixed spread of spots.
void BM_GetNearestDistance(benchmark::State& state) {
  PrepareShippedGame();
  engine::SceneManager::LoadSceneNow("Game");
  const game::LevelGenerator* generator = game::LevelGenerator::Instance();
  const float length = generator->GetPath()->vertexPath().length();
  std::vector<engine::Vector3> spots;
  for (int i = 0; i < 1024; ++i) {
    engine::Vector3 position;
    engine::Quaternion rotation;
    bool done = false;
    generator->MoveAlongPath(0, engine::Random::Range(0.0f, length), position, rotation, done);
    spots.push_back(position + engine::Vector3(engine::Random::Range(-12.0f, 12.0f), 0,
                                               engine::Random::Range(-12.0f, 12.0f)));
  }
  size_t next = 0;
  for (auto _ : state) {
    engine::Vector3 position;
    engine::Quaternion rotation;
    benchmark::DoNotOptimize(generator->GetNearestDistance(spots[next], position, rotation));
    next = (next + 1) % spots.size();
  }
  CloseShippedGame();
}
BENCHMARK(BM_GetNearestDistance)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
