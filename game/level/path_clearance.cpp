#include "game/level/path_clearance.h"

#include "platform/path/vertex_path.h"

namespace game {
namespace {

constexpr float kTolerance = 1e-3f;

engine::Vector3 NearestOnPath(const engine::VertexPath& _Path, const engine::Vector3& _Point) {
  return _Path.GetPointAtDistance(_Path.GetClosestDistanceAlongPath(_Point));
}

engine::Vector3 OnGround(engine::Vector3 _Vector) {
  _Vector.y = 0;
  return _Vector;
}

}  // namespace

std::optional<engine::Vector3> ClearOfPath(const engine::VertexPath& _Path,
                                           const engine::Vector3& _Wanted,
                                           const engine::Vector3& _Side, float _Clearance) {
  const engine::Vector3 nearest = NearestOnPath(_Path, _Wanted);
  const engine::Vector3 away = OnGround(_Wanted - nearest);
  const float apart = away.magnitude();
  if (apart >= _Clearance)
    return _Wanted;
  const engine::Vector3 direction =
      apart > kTolerance ? away / apart : OnGround(_Side).normalized();
  engine::Vector3 placed = nearest + direction * (2 * _Clearance - apart);
  placed.y = _Wanted.y;
  const float placedApart = OnGround(placed - NearestOnPath(_Path, placed)).magnitude();
  if (placedApart < _Clearance - kTolerance)
    return std::nullopt;
  return placed;
}

}  // namespace game
