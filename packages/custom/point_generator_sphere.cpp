/*
 * Walks a cubic grid around the origin and keeps the points within m_Radius.
 */
#include "packages/custom/point_generator_sphere.h"

#include "platform/assets/field_visitor.h"

namespace CustomPackages {

void PointGeneratorSphere::Visit(engine::FieldVisitor& v) {
  PointGenerator::Visit(v);
  v.Field("m_Radius", m_Radius);
  v.Field("m_PointOffset", m_PointOffset);
}

void PointGeneratorSphere::Generate() {
  // Half a step in from the ball's side: radius 4 and offset 1 give -3.5 to 3.5 on each axis.
  const float start = m_PointOffset / 2 - m_Radius;
  engine::Vector3 p(start, start, start);
  do {
    do {
      do {
        if (p.magnitude() <= m_Radius)
          GeneratePoint(p);
        p.x += m_PointOffset;
      } while (p.x < m_Radius);
      // p is shared by the three loops, so x must go back before the next row, as y does before
      // the next layer.
      p.x = start;
      p.y += m_PointOffset;
    } while (p.y < m_Radius);
    p.y = start;
    p.z += m_PointOffset;
  } while (p.z < m_Radius);
}

}  // namespace CustomPackages
