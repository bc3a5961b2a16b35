#pragma once

#include <memory>

#include "platform/math/vector3.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_shape.h"

namespace engine {

// Simple solids built in code, each centred on the origin and filling a box of `size`.
// Round shapes stand along y; their cross-section is an ellipse of size.x by size.z.
// How finely round shapes are cut: slices around y, rings per quarter circle.
struct MeshDetail {
  int sides = 16;
  int capRings = 4;
};

class ProceduralMeshes {
 public:
  using Detail = MeshDetail;
  // Few enough triangles for things seen a few dozen pixels wide, or only a few.
  static constexpr Detail kCoarse{10, 2};
  static constexpr Detail kTiny{6, 1};

  static Mesh Box(Vector3 size);
  static Mesh Sphere(Vector3 size, Detail detail = {});
  static Mesh Cylinder(Vector3 size, Detail detail = {});
  // Half-spheres of radius ½·min(size.x, size.z) (at most ½·size.y) close a cylinder.
  static Mesh Capsule(Vector3 size, Detail detail = {});
  // Base at the bottom, apex at the top.
  static Mesh Cone(Vector3 size, Detail detail = {});
  static Mesh Quad(Vector3 size);

  // The shape moved to `center`; an empty mesh for NONE.
  static Mesh Create(MeshShape shape, Vector3 size, Vector3 center = Vector3::zero(),
                     Detail detail = {});
  // One mesh per shape, size and centre, shared by every filter that asks (props come in
  // hundreds).
  static std::shared_ptr<const Mesh> Shared(MeshShape shape, Vector3 size,
                                            Vector3 center = Vector3::zero());
};

}  // namespace engine
