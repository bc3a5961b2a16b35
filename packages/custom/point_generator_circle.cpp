/*
 * Stores a circle sector's settings and passes them to the shared ring generator, with the line
 * offset also serving as the first radius.
 */
#include "packages/custom/point_generator_circle.h"

#include "platform/assets/field_visitor.h"

namespace CustomPackages {

void PointGeneratorCircle::Visit(engine::FieldVisitor& v) {
  PointGenerator::Visit(v);
  v.Field("m_Radius", m_Radius);
  v.Field("m_PointOffset", m_PointOffset);
  v.Field("m_LineOffset", m_LineOffset);
  v.Field("m_HalfAngle", m_HalfAngle);
  v.Field("m_AngleDirection", m_AngleDirection);
}

void PointGeneratorCircle::Generate() {
  // The defaults give rings at radii 1, 2 and 3, since 4 is not below m_Radius.
  GenerateSectorRings(m_LineOffset, m_Radius, m_PointOffset, m_LineOffset, m_HalfAngle,
                      m_AngleDirection);
}

}  // namespace CustomPackages
