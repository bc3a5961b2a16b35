#pragma once

#include "game/base/singleton_mb.h"

namespace game {

// The boot scene's only component: starts the platform services and loads the game scene.
class Preload : public SingletonMB<Preload> {
 public:
  static constexpr int kGameSceneBuildIndex = 1;

  void Start() override;
  void Launch();
};

}  // namespace game
