#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace engine {

// The running scene and the build list. Loads requested during a frame happen at its end.
class SceneManager {
 public:
  // Fills a new, already active scene; its components are created (Awake) afterwards.
  using Loader = std::function<void(Scene& scene)>;

  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& BuildList();
  // The application installs the data loader.
  static void SetLoader(Loader loader);

  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  // Replaces the running scene now (the boot step and tests).
  static void LoadSceneNow(const std::string& name);
  static void SetActiveScene(std::unique_ptr<Scene> scene);
  // Applies a requested load; the frame loop calls it last in the frame.
  static void ApplyPendingLoad();
  static bool HasPendingLoad() { return Pending().has_value(); }

  static Scene* GetActiveScene();
  static int sceneCount() { return GetActiveScene() ? 1 : 0; }
  static int BuildIndexOf(const std::string& name);

  // Runs the quit hooks and removes the scene.
  static void Shutdown();

 private:
  static std::optional<std::string>& Pending();
};

}  // namespace engine
