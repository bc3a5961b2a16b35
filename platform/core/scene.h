#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component_index.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_service.h"
#include "platform/routine/routine_scheduler.h"

namespace engine {

// Owns its game objects and runs their components' hooks. A scene that is not running
// (the template store) keeps objects inert: nothing of theirs is ever called.
class Scene {
 public:
  Scene(std::string name, int buildIndex, bool running = true);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_Name; }
  int buildIndex() const { return m_BuildIndex; }
  bool isRunning() const { return m_Running; }

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Marks the object (with its children) or the component; removal happens at the end of
  // the frame, and until then it still exists.
  void Destroy(Object* target);
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_Objects; }

  // Active components, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    ForEachActiveOfType<T>([&](T* component) {
      found.push_back(component);
      return false;
    });
    return found;
  }
  template <class T>
  T* FindObjectOfType() const {
    T* first = nullptr;
    ForEachActiveOfType<T>([&](T* component) {
      first = component;
      return true;
    });
    return first;
  }

  RoutineScheduler& routines() { return m_Routines; }

  template <class S>
  S& Service() {
    auto& slot = m_Services[std::type_index(typeid(S))];
    if (!slot) {
      slot = std::make_unique<S>();
      m_ServiceOrder.push_back(slot.get());
    }
    return static_cast<S&>(*slot);
  }
  template <class S>
  S* FindService() const {
    auto it = m_Services.find(std::type_index(typeid(S)));
    return it == m_Services.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // While a build is open, new components wait for EndBuild to be created (Awake), so
  // that loaders can fill in their fields first. Builds nest.
  void BeginBuild() { ++m_BuildDepth; }
  void EndBuild();

  // Frame stages, called by the frame loop in this order.
  void RunStarts();
  void RunFixedStep(float deltaTime);
  void RunUpdate();
  void RunRoutines() { m_Routines.Tick(); }
  void RunLateUpdate();
  void FlushDestroyed();
  void RunQuit();

  // Engine wiring: components report to their scene when attached or activated.
  void OnComponentAttached(Component& component);
  void OnActivated(GameObject& object);

 private:
  static bool IsActiveComponent(const Component& component);
  // Calls `visit` with each active component of type T in creation order until it returns
  // true.
  template <class T, class Visit>
  void ForEachActiveOfType(Visit visit) const {
    auto active = [](const Component& component) {
      const GameObject& object = *component.gameObject();
      return object.activeInHierarchy() && !object.IsBeingDestroyed() &&
             IsActiveComponent(component);
    };
    if constexpr (ComponentIndex::kIndexable<T>) {
      for (const ComponentIndex::Member& member : m_Index.Of<T>(m_Objects)) {
        if (active(*member.component) && visit(static_cast<T*>(member.typed)))
          return;
      }
    } else {
      for (const auto& object : m_Objects) {
        for (T* component : object->GetComponents<T>()) {
          if (active(*component) && visit(component))
            return;
        }
      }
    }
  }
  template <class Hook>
  static void ForEachRunning(const std::vector<Behaviour*>& behaviours, Hook hook);
  void AwakeIfReady(Behaviour& behaviour);
  void MarkDestroyed(GameObject& object);
  void MarkDestroyed(Component& component);
  // The flush's removals touch only what goes: lists are searched, not walked.
  void RemoveFromLists(std::vector<Behaviour*>& behaviours);
  void RemoveFromObjects(const std::vector<Component*>& dying);
  void TearDown();

  std::string m_Name;
  int m_BuildIndex;
  bool m_Running;
  int m_BuildDepth = 0;
  std::uint64_t m_AttachCount = 0;
  std::vector<std::unique_ptr<GameObject>> m_Objects;
  std::vector<Behaviour*> m_Behaviours;
  // The behaviours whose type has the stage's hook, in creation order like m_Behaviours.
  std::vector<Behaviour*> m_FixedUpdaters;
  std::vector<Behaviour*> m_Updaters;
  std::vector<Behaviour*> m_LateUpdaters;
  std::vector<Behaviour*> m_Unstarted;
  std::vector<Behaviour*> m_AwaitingAwake;
  // Marked for removal since the last flush, in the order they were marked.
  std::vector<Component*> m_Dying;
  mutable ComponentIndex m_Index;
  RoutineScheduler m_Routines;
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> m_Services;
  std::vector<SceneService*> m_ServiceOrder;
};

}  // namespace engine
