#pragma once

#include <string>

#include "platform/assets/asset.h"
#include "platform/assets/field_visitor.h"
#include "platform/math/color.h"

namespace engine {

// How a surface is drawn: a colour, optionally over a texture (a PNG in the data folder).
class Material : public Asset {
 public:
  Color m_Color = Color::white();
  std::string m_Texture;

  void Visit(FieldVisitor& v) override {
    v.Field("m_Color", m_Color);
    v.Field("m_Texture", m_Texture);
  }
};

}  // namespace engine
