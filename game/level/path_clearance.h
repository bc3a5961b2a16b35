#pragma once

#include <optional>

#include "platform/math/vector3.h"

namespace engine {
class VertexPath;
}

namespace game {

// Where a prop meant for `wanted` stands so that no stretch of the path, bends included,
// comes nearer on the ground than `clearance`: as wanted when it is clear already, otherwise
// mirrored out past the clearance from the nearest stretch (so pushed props keep their
// scatter instead of lining up on one edge). None when a bend leaves no room there.
// `side` points from the path towards the prop's lane, for a prop wanted on the path's line.
std::optional<engine::Vector3> ClearOfPath(const engine::VertexPath& path,
                                           const engine::Vector3& wanted,
                                           const engine::Vector3& side, float clearance);

}  // namespace game
