#pragma once

#include <string>

#include "platform/assets/asset.h"
#include "platform/assets/field_visitor.h"
#include "platform/math/color.h"
#include "platform/ui/rect_offset.h"

namespace engine {

// A picture for the interface. m_Svg is artwork in the data folder, drawn in interface
// units (its width and height are the size it was designed at) and rasterised at the
// pixel size it is shown, so it stays sharp on every screen. m_Border, in
// the artwork's own units, makes it nine-slice: the corners keep their size, the edges
// stretch along and the middle fills, so one rounded panel serves every size. m_Color
// tints it; without any picture the colour alone fills the element's rectangle.
class Sprite : public Asset {
 public:
  std::string m_Svg;
  RectOffset m_Border;
  Color m_Color = Color::white();

  void Visit(FieldVisitor& v) override {
    v.Field("m_Svg", m_Svg);
    v.Field("m_Border", m_Border);
    v.Field("m_Color", m_Color);
  }

  bool isSliced() const {
    return m_Border.m_Left > 0 || m_Border.m_Right > 0 || m_Border.m_Top > 0 ||
           m_Border.m_Bottom > 0;
  }
};

}  // namespace engine
