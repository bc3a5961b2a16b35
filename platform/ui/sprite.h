#pragma once

#include <string>

#include "platform/assets/asset.h"
#include "platform/assets/field_visitor.h"
#include "platform/math/color.h"

namespace engine {

// A picture for the interface: a PNG in the data folder, tinted; without a texture the
// colour alone fills the element's rectangle.
class Sprite : public Asset {
 public:
  std::string m_Texture;
  Color m_Color = Color::white();

  void Visit(FieldVisitor& v) override {
    v.Field("m_Texture", m_Texture);
    v.Field("m_Color", m_Color);
  }
};

}  // namespace engine
