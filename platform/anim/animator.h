#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator_state.h"
#include "platform/core/behaviour.h"

namespace engine {

// Animation controller with one layer: a current state and its normalised time (0 at the
// start of the clip, 1 at its end), advanced every frame by deltaTime × speed ÷ length.
// Looping states wrap, others hold at their end (or at 0 when played backwards). Triggers
// jump to the state of the matching transition; a trigger with no transition is only
// recorded. The renderer reads the state and the time.
class Animator : public Behaviour {
 public:
  std::vector<AnimatorState> m_States;
  std::string m_DefaultState;  // empty: the first state
  std::vector<AnimatorTransition> m_Transitions;
  float m_Speed = 1.0f;

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  float speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = speed; }

  void SetTrigger(const std::string& name);
  // Jumps to the state at the given normalised time. Only layer 0 exists; -1 means it too.
  // An unknown state or layer is logged as an error and changes nothing.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);

  // Empty before any state has been entered (no states at all).
  const std::string& GetCurrentState() const;
  float normalizedTime() const { return m_NormalizedTime; }
  bool HasState(const std::string& name) const;
  // Every trigger sent so far, in order.
  const std::vector<std::string>& sentTriggers() const { return m_SentTriggers; }

 private:
  int FindState(const std::string& name) const;

  int m_Current = -1;
  float m_NormalizedTime = 0.0f;
  std::vector<std::string> m_SentTriggers;
};

}  // namespace engine
