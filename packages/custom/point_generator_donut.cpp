/*
 * Stores a donut sector's settings and hands them to the shared ring generator, the range's x and
 * y being the first radius and the outer limit.
 */
#include "packages/custom/point_generator_donut.h"

#include "platform/assets/field_visitor.h"

namespace CustomPackages {

void PointGeneratorDonut::Visit(engine::FieldVisitor& v) {
  PointGenerator::Visit(v);
  v.Field("m_RadiusRange", m_RadiusRange);
  v.Field("m_PointOffset", m_PointOffset);
  v.Field("m_LineOffset", m_LineOffset);
  v.Field("m_HalfAngle", m_HalfAngle);
  v.Field("m_AngleDirection", m_AngleDirection);
}

void PointGeneratorDonut::Generate() {
  // The default range 2 to 4 with line offset 1 gives rings at 2 and 3.
  GenerateSectorRings(m_RadiusRange.x, m_RadiusRange.y, m_PointOffset, m_LineOffset, m_HalfAngle,
                      m_AngleDirection);
}

}  // namespace CustomPackages
