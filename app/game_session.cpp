#include "app/game_session.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "game/game_types.h"
#include "platform/assets/asset_database.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/math/random.h"
#include "platform/prefs/pref_path.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics.h"
#include "platform/services/json_lines_analytics_sink.h"

namespace app {
namespace {

bool OpenSaveFolder(const std::string& requested) {
  std::filesystem::path folder = requested.empty()
                                     ? std::filesystem::path(engine::DefaultPreferenceDirectory())
                                     : std::filesystem::path(requested);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!engine::Preferences::Open((folder / "prefs.sqlite").string()))
    return false;
  engine::Analytics::SetSink(
      std::make_unique<engine::JsonLinesAnalyticsSink>((folder / "analytics.jsonl").string()));
  return true;
}

void InstallScenes() {
  engine::SceneManager::SetBuildList({"Boot", "Game"});
  engine::SceneManager::SetLoader(
      [](engine::Scene& scene) { engine::AssetDatabase::BuildScene(scene, scene.name()); });
}

void RunFrames(const RunOptions& options) {
  engine::HeadlessDriver driver;
  if (options.frames) {
    driver.RunFrames(*options.frames);
  } else {
    for (;;)
      driver.RunFrames(1);
  }
}

void ShutDown() {
  engine::SceneManager::Shutdown();
  engine::Analytics::Shutdown();
  engine::Preferences::Close();
}

}  // namespace

int RunGame(const RunOptions& options) {
  if (!options.headless)
    engine::Log::Warning("the window is not built yet; running headless at a fixed 1/60 s step");
  game::RegisterGameTypes(engine::TypeRegistry::Global());
  if (options.seed)
    engine::Random::InitState(*options.seed);
  if (!OpenSaveFolder(options.saveDir)) {
    std::cerr << "legiontrail: cannot open the save folder\n";
    return 1;
  }
  try {
    engine::AssetDatabase::SetRoot(options.dataDir);
    InstallScenes();
    engine::SceneManager::LoadSceneNow(options.scene);
    RunFrames(options);
  } catch (const engine::DataError& error) {
    std::cerr << "legiontrail: bad data: " << error.what() << '\n';
    ShutDown();
    return 2;
  }
  ShutDown();
  return 0;
}

}  // namespace app
