#pragma once

#include <string>

#include "platform/assets/field_visitor.h"

namespace engine {

// One clip of an animation controller: how long it plays and whether it repeats.
struct AnimatorState {
  std::string m_Name;
  float m_Length = 1.0f;  // seconds at speed 1
  bool m_Loop = false;

  void Visit(FieldVisitor& v) {
    v.Field("m_Name", m_Name);
    v.Field("m_Length", m_Length);
    v.Field("m_Loop", m_Loop);
  }
};

// A named trigger that jumps to a state, from whatever state is playing.
struct AnimatorTransition {
  std::string m_Trigger;
  std::string m_To;

  void Visit(FieldVisitor& v) {
    v.Field("m_Trigger", m_Trigger);
    v.Field("m_To", m_To);
  }
};

}  // namespace engine
