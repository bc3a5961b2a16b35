#pragma once

#include <string>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/preferences.h"
#include "support/scene_fixture.h"

namespace testsupport {

// A headless world on fresh saved progress, holding either the real game scene or only
// what the screens need (the phase machine, the saved progress and the screens template).
class GameStage {
 public:
  static constexpr const char* c_ScreensTemplate = "templates/ui/screens.json";

  GameStage() { engine::Preferences::Open(save.File("prefs.sqlite")); }
  ~GameStage() {
    engine::SceneManager::SetActiveScene(nullptr);
    engine::Preferences::Close();
  }

  void LoadGame() { world.Load("Game"); }

  // The screens without the level run: nothing there spends or earns.
  void LoadScreens(int startHardCurrency = 0) {
    engine::Scene& scene = world.scene();
    scene.BeginBuild();
    scene.CreateGameObject("FSMManager")->AddComponent<game::FSMManager>();
    scene.CreateGameObject("SaveManager")
        ->AddComponent<game::SaveManager>()
        ->m_StartHardCurrencyValue = startHardCurrency;
    engine::Instantiate(*engine::AssetDatabase::Load<engine::GameObject>(c_ScreensTemplate));
    scene.EndBuild();
  }

  static void SetTutorialsDone() {
    engine::Preferences::SetInt("HardCurrencyTuto", 1);
    engine::Preferences::SetInt("SoftCurrencyTuto", 1);
  }

  TempDir save;
  SceneFixture world;
};

}  // namespace testsupport
