/*
 * Starts the services before asking for the game scene, and loads that scene only while a single
 * scene is present.
 */
#include "game/flow/preload.h"

#include "platform/loop/time.h"
#include "platform/services/analytics.h"
#include "platform/services/social_service.h"

namespace game {

void Preload::Start() {
  engine::SocialService::Initialize();
  engine::Analytics::Initialize();
  Launch();
}

void Preload::Launch() {
  engine::Application::targetFrameRate = 60;
  if (engine::SceneManager::sceneCount() == 1)
    engine::SceneManager::LoadScene(kGameSceneBuildIndex);
}

}  // namespace game
