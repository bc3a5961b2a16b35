#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector3.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_shape.h"

namespace engine {

// Holds the mesh its object is drawn with: one given in code (such as a built ribbon), or
// else the shared procedural mesh of m_Shape and m_Size around m_Center, as designers
// describe props (a centre above the object's origin stands the shape on the ground).
// A mesh given in code belongs to this object and is not copied by Instantiate.
class MeshFilter : public Component {
 public:
  MeshShape m_Shape = MeshShape::NONE;
  Vector3 m_Size = Vector3::one();
  Vector3 m_Center = Vector3::zero();  // in the object's space

  void Visit(FieldVisitor& v) override;

  // Null when no mesh was given and the shape is NONE.
  std::shared_ptr<const Mesh> sharedMesh() const;
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { m_Mesh = std::move(mesh); }
  // True when the mesh was given in code rather than described by m_Shape.
  bool hasOwnMesh() const { return m_Mesh != nullptr; }

 private:
  std::shared_ptr<const Mesh> m_Mesh;
};

}  // namespace engine
