#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/routine/routine.h"

namespace engine {

class Collider;

// A component with the game's hooks. The scene calls them in the frame order of the loop:
// creation (Awake, once, when created active), Start (before the first frame it takes
// part in), FixedUpdate per physics step, Update per frame, LateUpdate after the frame's
// routines, OnTriggerEnter on contacts, OnDestroy at removal, OnApplicationQuit at exit.
class Behaviour : public Component {
 public:
  Behaviour() : Component(Kind::Behaviour) {}
  bool enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled) { m_Enabled = enabled; }
  // Enabled, on an object that is active with all its parents.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  void Visit(FieldVisitor& visitor) override;

  // The per-frame hooks a behaviour type overrides. The scene calls a behaviour only in
  // the stages its type has a hook for; the base's empty ones would do nothing.
  struct FrameHooks {
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;
  };
  template <class T>
  static constexpr FrameHooks FrameHooksOf() {
    return {!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>,
            !std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>,
            !std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>};
  }

  // Runs the routine at once up to its first wait; it then belongs to this component.
  int StartCoroutine(Routine routine);
  void StopCoroutine(int id);
  void StopAllCoroutines();

 private:
  friend class Scene;
  template <class T>
  friend std::unique_ptr<T> NewComponent();
  FrameHooks m_Hooks;  // all of them for a behaviour made without NewComponent
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
};

}  // namespace engine
