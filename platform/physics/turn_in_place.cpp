#include "platform/physics/turn_in_place.h"

#include <cmath>

#include "platform/math/same_bits.h"

namespace engine {
namespace {

// Box2D keeps where a fixture sits in the broad-phase to itself; a name derived from the
// fixture reaches those members, as Box2D's own friends do.
struct FixtureProxies : b2Fixture {
  static constexpr b2FixtureProxy* b2Fixture::*kProxies = &FixtureProxies::m_proxies;
  static constexpr int32 b2Fixture::*kCount = &FixtureProxies::m_proxyCount;
};

// +0 and normal numbers stay clear of -0 through the solver's sums; -0 and subnormal
// products are where a rotated zero offset could show.
bool IsPlain(float value) {
  return std::isnormal(value) || (value == 0.0f && !std::signbit(value));
}

// b2CircleShape::ComputeAABB for a circle on the origin of a body standing at `position`:
// the rotated zero offset adds nothing to a plain coordinate.
b2AABB BoxAt(b2Vec2 position, float radius) {
  b2AABB box;
  box.lowerBound.Set(position.x - radius, position.y - radius);
  box.upperBound.Set(position.x + radius, position.y + radius);
  return box;
}

// b2DynamicTree::MoveProxy's own test for a proxy that did not move: the tree box still
// holds the new box and is not far larger than its fattened form.
bool TreeKeeps(const b2AABB& tree, const b2AABB& box) {
  const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
  b2AABB fat;
  fat.lowerBound = box.lowerBound - r;
  fat.upperBound = box.upperBound + r;
  b2AABB huge;
  huge.lowerBound = fat.lowerBound - 4.0f * r;
  huge.upperBound = fat.upperBound + 4.0f * r;
  return tree.Contains(box) && huge.Contains(tree);
}

}  // namespace

bool TurnInPlace(b2Body& body, b2Vec2 position) {
  if (!body.IsFixedRotation() || !body.IsEnabled() || !body.IsAwake() ||
      body.GetType() == b2_staticBody)
    return false;
  const b2Vec2 centre = body.GetWorldCenter();
  const b2Vec2 local = body.GetLocalCenter();
  if (!IsPlain(position.x) || !IsPlain(position.y) || !SameBits(position.x, centre.x) ||
      !SameBits(position.y, centre.y) || !SameBits(position.x, body.GetPosition().x) ||
      !SameBits(position.y, body.GetPosition().y) || local.x != 0.0f || local.y != 0.0f)
    return false;
  const b2BroadPhase& broadPhase = body.GetWorld()->GetContactManager().m_broadPhase;
  for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (fixture->GetType() != b2Shape::e_circle || fixture->*FixtureProxies::kCount != 1)
      return false;
    const auto& circle = *static_cast<const b2CircleShape*>(fixture->GetShape());
    if (circle.m_p.x != 0.0f || circle.m_p.y != 0.0f)
      return false;
    const int32 proxyId = (fixture->*FixtureProxies::kProxies)[0].proxyId;
    if (!TreeKeeps(broadPhase.GetFatAABB(proxyId), BoxAt(position, circle.m_radius)))
      return false;
  }
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    (fixture->*FixtureProxies::kProxies)[0].aabb = BoxAt(position, fixture->GetShape()->m_radius);
  return true;
}

}  // namespace engine
