#pragma once

#include <array>

#include "platform/assets/enum_names.h"

namespace engine {

// The shapes a MeshFilter can be given in data. Each is centred on the filter's m_Center and
// fills a box of its m_Size; QUAD is a flat m_Size.x by m_Size.z rectangle facing up.
enum class MeshShape { NONE, BOX, SPHERE, CYLINDER, CAPSULE, CONE, QUAD };

template <>
struct EnumNames<MeshShape> {
  static constexpr std::array names{"NONE", "BOX", "SPHERE", "CYLINDER", "CAPSULE", "CONE", "QUAD"};
};

}  // namespace engine
