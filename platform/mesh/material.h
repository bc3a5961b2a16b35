#pragma once

#include <array>
#include <string>

#include "platform/assets/asset.h"
#include "platform/assets/field_visitor.h"
#include "platform/math/color.h"

namespace engine {

// How a material's colour meets what is behind it.
enum class BlendMode { OPAQUE, ALPHA, ADDITIVE };

template <>
struct EnumNames<BlendMode> {
  static constexpr std::array names{"OPAQUE", "ALPHA", "ADDITIVE"};
};

// How a surface is drawn: a colour, optionally over a texture (a PNG in the data folder),
// opaque (the default), alpha-blended or additive. A material left OPAQUE whose colour has
// alpha below 1 is drawn alpha-blended. m_Unlit skips the light (glows, footprints).
class Material : public Asset {
 public:
  Color m_Color = Color::white();
  std::string m_Texture;
  BlendMode m_Blend = BlendMode::OPAQUE;
  bool m_Unlit = false;

  void Visit(FieldVisitor& v) override {
    v.Field("m_Color", m_Color);
    v.Field("m_Texture", m_Texture);
    v.Field("m_Blend", m_Blend);
    v.Field("m_Unlit", m_Unlit);
  }
};

}  // namespace engine
