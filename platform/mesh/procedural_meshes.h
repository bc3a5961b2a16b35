#pragma once

#include <memory>

#include "platform/math/vector3.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_shape.h"

namespace engine {

// Simple solids built in code, each centred on the origin and filling a box of `size`.
// Round shapes stand along y; their cross-section is an ellipse of size.x by size.z.
class ProceduralMeshes {
 public:
  static Mesh Box(Vector3 size);
  static Mesh Sphere(Vector3 size);
  static Mesh Cylinder(Vector3 size);
  // Half-spheres of radius ½·min(size.x, size.z) (at most ½·size.y) close a cylinder.
  static Mesh Capsule(Vector3 size);
  // Base at the bottom, apex at the top.
  static Mesh Cone(Vector3 size);
  static Mesh Quad(Vector3 size);

  // The shape moved to `center`; an empty mesh for NONE.
  static Mesh Create(MeshShape shape, Vector3 size, Vector3 center = Vector3::zero());
  // One mesh per shape, size and centre, shared by every filter that asks (props come in
  // hundreds).
  static std::shared_ptr<const Mesh> Shared(MeshShape shape, Vector3 size,
                                            Vector3 center = Vector3::zero());
};

}  // namespace engine
