/*
 * Evaluates a quadratic curve from the two node positions and a control point, and measures it by
 * adding up short chords.
 */
#include "packages/custom/link_bezier.h"

#include "platform/assets/field_visitor.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"

namespace CustomPackages {

void Link_Bezier::Visit(engine::FieldVisitor& v) {
  Link::Visit(v);
  v.Field("m_ControlTr", m_ControlTr);
}

void Link_Bezier::Awake() {
  // Tested before registering, so that no node offers a link whose points cannot be computed.
  if (!m_ControlTr) {
    engine::Log::Error(
        "Link_Bezier \"" + gameObject()->name() +
        "\": m_ControlTr must name the control point object; the link joins nothing");
    return;
  }
  Link::Awake();
}

engine::Vector3 Link_Bezier::GetPositionByTime(float time) {
  EnsureCache();
  const float rest = 1 - time;
  // The three weights add up to 1: at time 0.5 they are 0.25, 0.5 and 0.25.
  return rest * rest * FromPosition() + 2 * rest * time * m_ControlTr->transform()->position() +
         time * time * ToPosition();
}

engine::Vector3 Link_Bezier::GetPositionByDistance(float distance) {
  EnsureCache();
  // A curve whose three points coincide has no length; every parameter gives that point.
  const float time = m_Length > 0 ? engine::Mathf::Clamp01(distance / m_Length) : 0;
  // On a length of 12, distance 3 gives time 0.25 and distance 15 is held at 1.
  return GetPositionByTime(time);
}

void Link_Bezier::ComputeCache() {
  m_Length = 0;
  engine::Vector3 previous = GetPositionByTime(c_LengthPrecision);
  for (float time = c_LengthPrecision; time < 1; time += c_LengthPrecision) {
    const engine::Vector3 point = GetPositionByTime(time);
    m_Length += engine::Vector3::Distance(point, previous);
    previous = point;
  }
  // The loop stops below 1, so this last chord closes the gap to the exact end.
  m_Length += engine::Vector3::Distance(ToPosition(), previous);
}

}  // namespace CustomPackages
