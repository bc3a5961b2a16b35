/*
 * Fills a flat grid row by row along x, with m_Size.y measured along z.
 */
#include "packages/custom/point_generator_rectangle.h"

#include "platform/assets/field_visitor.h"

namespace CustomPackages {

void PointGeneratorRectangle::Visit(engine::FieldVisitor& v) {
  PointGenerator::Visit(v);
  v.Field("m_Size", m_Size);
  v.Field("m_PointOffset", m_PointOffset);
}

void PointGeneratorRectangle::Generate() {
  // The far edge is left out: size 3 and offset 0.5 give six values, from -1.5 to 1.0.
  float z = -m_Size.y / 2;
  do {
    float x = -m_Size.x / 2;
    do {
      GeneratePoint(engine::Vector3(x, 0, z));
      x += m_PointOffset;
    } while (x < m_Size.x / 2);
    z += m_PointOffset;
  } while (z < m_Size.y / 2);
}

}  // namespace CustomPackages
