/*
 * Sets up the engine's global state for a test and takes the scene down afterwards. The
 * constructor registers types, resets clock, input and random numbers, points the assets at the
 * data folder and installs an empty scene. The other methods work on whichever scene is active at
 * the time of the call.
 */
#include "support/scene_fixture.h"

#include <cstdlib>

#include "platform/assets/asset_database.h"
#include "platform/core/scene_manager.h"
#include "platform/engine_types.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"

namespace testsupport {

std::filesystem::path DataDir() {
  // The environment variable wins over the folder in the source tree.
  if (const char* dir = std::getenv("LT_DATA_DIR"))
    return dir;
  return std::filesystem::path(LT_SOURCE_DIR) / "data";
}

SceneFixture::SceneFixture(std::uint32_t seed) {
  engine::RegisterEngineTypes(engine::TypeRegistry::Global());
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Random::InitState(seed);
  // Fixtures that follow in the same process skip this while the folder stays the same.
  if (engine::AssetDatabase::Root() != DataDir())
    engine::AssetDatabase::SetRoot(DataDir());
  engine::SceneManager::SetBuildList({"Boot", "Game"});
  engine::SceneManager::SetLoader(
      [](engine::Scene& scene) { engine::AssetDatabase::BuildScene(scene, scene.name()); });
  engine::SceneManager::SetActiveScene(std::make_unique<engine::Scene>("Test", -1));
}

SceneFixture::~SceneFixture() {
  engine::SceneManager::SetActiveScene(nullptr);
}

engine::Scene& SceneFixture::scene() {
  return *engine::SceneManager::GetActiveScene();
}

engine::GameObject* SceneFixture::Create(const std::string& name, engine::Transform* parent) {
  return scene().CreateGameObject(name, parent);
}

void SceneFixture::TapOutside() {
  const engine::Vector2 outside{-100, -100};
  engine::Input::QueuePointerDown(outside);
  engine::Input::QueuePointerUp(outside);
  Step();
}

void SceneFixture::Load(const std::string& name) {
  engine::SceneManager::LoadSceneNow(name);
}

}  // namespace testsupport
