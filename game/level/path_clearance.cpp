/*
 * Moves a wanted point away from a path until it has the required clearance on the ground.
 * ClearOfPath keeps a point that is far enough out, pushes a closer one away from its nearest path
 * point, and returns nothing if the new place is too close to another stretch.
 */
#include "game/level/path_clearance.h"

#include "platform/path/vertex_path.h"

namespace game {
namespace {

constexpr float kTolerance = 1e-3f;

engine::Vector3 NearestOnPath(const engine::VertexPath& path, const engine::Vector3& point) {
  return path.GetPointAtDistance(path.GetClosestDistanceAlongPath(point));
}

engine::Vector3 OnGround(engine::Vector3 vector) {
  vector.y = 0;
  return vector;
}

}  // namespace

std::optional<engine::Vector3> ClearOfPath(const engine::VertexPath& path,
                                           const engine::Vector3& wanted,
                                           const engine::Vector3& side, float clearance) {
  const engine::Vector3 nearest = NearestOnPath(path, wanted);
  const engine::Vector3 away = OnGround(wanted - nearest);
  const float apart = away.magnitude();
  if (apart >= clearance)
    return wanted;
  // Almost on the line, away has no usable direction and dividing by its length would be unstable,
  // so side decides.
  const engine::Vector3 direction = apart > kTolerance ? away / apart : OnGround(side).normalized();
  // The missing distance is added beyond the limit: a clearance of 5 and a point 2 away give 8.
  // Points that were too close thus stay spread out instead of lining up at the limit.
  engine::Vector3 placed = nearest + direction * (2 * clearance - apart);
  placed.y = wanted.y;
  const float placedApart = OnGround(placed - NearestOnPath(path, placed)).magnitude();
  if (placedApart < clearance - kTolerance)
    return std::nullopt;
  return placed;
}

}  // namespace game
