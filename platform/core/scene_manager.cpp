/*
 * Holds the one active scene, the build list and the loader, and swaps scenes when a pending load
 * is applied. LoadScene only checks a request and stores its name, a later request replacing an
 * earlier one. ApplyPendingLoad hands the name to LoadSceneNow, which throws unless a loader was
 * installed first.
 */
#include "platform/core/scene_manager.h"

#include <stdexcept>

#include "platform/log/log.h"

namespace engine {
namespace {

struct State {
  std::vector<std::string> buildList;
  SceneManager::Loader loader;
  std::unique_ptr<Scene> active;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

std::optional<std::string>& SceneManager::Pending() {
  static std::optional<std::string> pending;
  return pending;
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
  Current().buildList = std::move(names);
}

const std::vector<std::string>& SceneManager::BuildList() {
  return Current().buildList;
}

void SceneManager::SetLoader(Loader loader) {
  Current().loader = std::move(loader);
}

int SceneManager::BuildIndexOf(const std::string& name) {
  const auto& list = Current().buildList;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name)
      return static_cast<int>(i);
  }
  return -1;
}

void SceneManager::LoadScene(int buildIndex) {
  const auto& list = Current().buildList;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  Pending() = list[buildIndex];
}

void SceneManager::LoadScene(const std::string& name) {
  // Checked now: the running scene is torn down before the load could fail.
  if (BuildIndexOf(name) < 0) {
    Log::Error("no scene named \"" + name + "\" in the build list");
    return;
  }
  Pending() = name;
}

void SceneManager::LoadSceneNow(const std::string& name) {
  State& state = Current();
  if (!state.loader)
    throw std::logic_error("no scene loader installed");
  // The old scene's teardown runs before the new one is created, as on a device.
  state.active.reset();
  // Active before the loader runs, so GetActiveScene already returns it there. A name outside the
  // build list gets index -1.
  state.active = std::make_unique<Scene>(name, BuildIndexOf(name));
  Scene& scene = *state.active;
  scene.BeginBuild();
  try {
    state.loader(scene);
  } catch (...) {
    // The build is still open, so the loader's behaviours had no Awake and get no OnDestroy.
    state.active.reset();
    throw;
  }
  scene.EndBuild();
}

void SceneManager::SetActiveScene(std::unique_ptr<Scene> scene) {
  // The old scene finishes its teardown first; meanwhile GetActiveScene returns null, as reset
  // empties the pointer before deleting.
  Current().active.reset();
  Current().active = std::move(scene);
}

void SceneManager::ApplyPendingLoad() {
  if (!Pending())
    return;
  std::string name = std::move(*Pending());
  // Emptied before loading, so a request made by a hook during the load is kept for the next call.
  Pending().reset();
  LoadSceneNow(name);
}

Scene* SceneManager::GetActiveScene() {
  return Current().active.get();
}

void SceneManager::Shutdown() {
  Pending().reset();
  if (Scene* scene = GetActiveScene())
    scene->RunQuit();
  Current().active.reset();
}

}  // namespace engine
