#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/assets/type_registry.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"

namespace game {

// Base of every component the game scene holds exactly once: `Instance` finds it with no
// wiring in the scene, and looks again once the cached one has been removed. `Base` is the
// behaviour it extends, for one that floors below know by an interface.
template <class T, class Base = engine::Behaviour>
class SingletonMB : public Base {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) {
      engine::Scene* scene = engine::SceneManager::GetActiveScene();
      std::vector<T*> found = scene ? scene->FindObjectsOfType<T>() : std::vector<T*>{};
      _instance = found.empty() ? nullptr : found.front();
      if (found.size() > 1)
        engine::Log::Warning("There is more than one manager of this type in this scene : " +
                             engine::TypeName<T>());
    }
    return _instance.get();
  }

  static void SetActive(bool active) {
    if (T* instance = Instance())
      instance->gameObject()->SetActive(active);
  }

  static bool IsQuitting() { return _isQuitting; }

  void OnApplicationQuit() override { _isQuitting = true; }

 protected:
  virtual void OnDestroySpecific() {}
  // A derived class with a teardown of its own replaces this one.
  void OnDestroy() override { OnDestroySpecific(); }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::mutex _lock;
  static inline bool _isQuitting = false;
};

}  // namespace game
