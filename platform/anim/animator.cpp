/*
 * Runs a one-layer state machine: Awake picks the starting state, Update moves the normalised time
 * on, and Play or a matching trigger switches state. m_Current is an index into m_States, or -1
 * until a state is entered, and Update and GetCurrentState check for that before indexing.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"

namespace engine {

void Animator::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_States", m_States);
  v.Field("m_DefaultState", m_DefaultState);
  v.Field("m_Transitions", m_Transitions);
  v.Field("m_Speed", m_Speed);
}

void Animator::Awake() {
  // A Play made before Awake has already set m_Current, and the default must not override it.
  if (m_Current >= 0 || m_States.empty())
    return;
  if (m_DefaultState.empty()) {
    m_Current = 0;
    return;
  }
  m_Current = FindState(m_DefaultState);
  if (m_Current < 0) {
    Log::Error("Animator on '" + gameObject()->name() + "': default state '" + m_DefaultState +
               "' is not one of its states");
    m_Current = 0;
  }
}

void Animator::Update() {
  if (m_Current < 0)
    return;
  const AnimatorState& state = m_States[m_Current];
  // Handled apart because the step below divides by the length.
  if (state.m_Length <= 0.0f) {
    // A clip without length is over as soon as it starts.
    m_NormalizedTime = state.m_Loop ? 0.0f : 1.0f;
    return;
  }
  float time = m_NormalizedTime + Time::deltaTime * m_Speed / state.m_Length;
  // Subtracting the floor wraps in both directions: 1.3 becomes 0.3, and -0.2 from backwards play
  // becomes 0.8.
  if (state.m_Loop)
    time -= std::floor(time);
  else
    time = Mathf::Clamp01(time);
  m_NormalizedTime = time;
}

void Animator::SetTrigger(const std::string& name) {
  m_SentTriggers.push_back(name);
  for (const AnimatorTransition& transition : m_Transitions) {
    if (transition.m_Trigger == name) {
      // The first match in list order wins; later transitions with the same trigger are not
      // reached.
      Play(transition.m_To, 0, 0.0f);
      return;
    }
  }
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
  if (layer != -1 && layer != 0) {
    Log::Error("Animator on '" + owner + "': no layer " + std::to_string(layer));
    return;
  }
  int index = FindState(stateName);
  if (index < 0) {
    Log::Error("Animator on '" + owner + "': no state '" + stateName + "'");
    return;
  }
  // Playing the current state again restarts it, as nothing checks for a change. The time is
  // stored as given and is wrapped or clamped only by the next Update.
  m_Current = index;
  m_NormalizedTime = normalizedTime;
}

const std::string& Animator::GetCurrentState() const {
  static const std::string none;
  return m_Current < 0 ? none : m_States[m_Current].m_Name;
}

bool Animator::HasState(const std::string& name) const {
  return FindState(name) >= 0;
}

int Animator::FindState(const std::string& name) const {
  for (size_t i = 0; i < m_States.size(); ++i) {
    if (m_States[i].m_Name == name)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
