/*
 * Fills a box centred on the origin with a grid of points by stepping three nested loops by
 * m_PointOffset.
 */
#include "packages/custom/point_generator_parallelepiped.h"

#include "platform/assets/field_visitor.h"

namespace CustomPackages {

void PointGeneratorParallelepiped::Visit(engine::FieldVisitor& v) {
  PointGenerator::Visit(v);
  v.Field("m_Size", m_Size);
  v.Field("m_PointOffset", m_PointOffset);
  v.Field("m_OnlyBorders", m_OnlyBorders);
}

void PointGeneratorParallelepiped::Generate() {
  // Half a step inside the face: size 3 and offset 0.5 start at -1.25 and end at 1.25, six points
  // per axis.
  float z = (m_PointOffset - m_Size.z) / 2;
  do {
    float y = (m_PointOffset - m_Size.y) / 2;
    do {
      float x = (m_PointOffset - m_Size.x) / 2;
      do {
        GeneratePoint(engine::Vector3(x, y, z));
        x += m_PointOffset;
      } while (x < m_Size.x / 2);
      y += m_PointOffset;
    } while (y < m_Size.y / 2);
    z += m_PointOffset;
  } while (z < m_Size.z / 2);
}

}  // namespace CustomPackages
