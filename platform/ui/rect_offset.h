#pragma once

#include "platform/assets/field_visitor.h"

namespace engine {

// Inner margins of a rectangle, in interface units.
struct RectOffset {
  float m_Left = 0;
  float m_Right = 0;
  float m_Top = 0;
  float m_Bottom = 0;

  void Visit(FieldVisitor& v) {
    v.Field("m_Left", m_Left);
    v.Field("m_Right", m_Right);
    v.Field("m_Top", m_Top);
    v.Field("m_Bottom", m_Bottom);
  }
};

}  // namespace engine
