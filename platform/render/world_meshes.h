#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_shape.h"

namespace engine {

// Names one mesh for as long as it lives; never given to another, so whatever keys by it
// (batches, uploaded buffers) can never mistake a newer mesh at the same address for it.
using MeshId = std::uint32_t;

// The meshes the world is drawn with, each under a MeshId, with its local bounds. Procedural
// shapes share one mesh per shape, size, centre and coarseness. Knows no GL: the pass that
// uploads meshes asks here what a MeshId is and which ids are gone.
class WorldMeshes {
 public:
  struct Entry {
    MeshId id = 0;
    std::weak_ptr<const Mesh> source;
    Vector3 boundsMin;
    Vector3 boundsMax;
    // Flat meshes (the ground, the path) are drawn after everything that stands on them.
    bool flat() const { return boundsMax.y - boundsMin.y < 1e-3f; }
  };

  // The entry of a mesh given in code; none for a mesh without triangles.
  const Entry* Add(const std::shared_ptr<const Mesh>& mesh);
  // The entry of a procedural shape at coarseness 0 (full), 1 (coarse) or 2 (tiny).
  const Entry* Shape(MeshShape shape, Vector3 size, Vector3 centre, int coarseness);
  // Null once the mesh is gone.
  const Entry* Find(MeshId id) const;
  std::shared_ptr<const Mesh> Source(MeshId id) const;

  // Forgets the meshes nobody else holds any more.
  void ForgetUnheld();
  // The ids forgotten since the last call (the uploaded copies of these may go).
  std::vector<MeshId> TakeForgotten();

 private:
  void Forget(std::unordered_map<const Mesh*, Entry>::iterator it);

  std::unordered_map<const Mesh*, Entry> m_Entries;
  std::unordered_map<MeshId, const Mesh*> m_ById;
  std::map<std::tuple<MeshShape, int, float, float, float, float, float, float>,
           std::shared_ptr<const Mesh>>
      m_CoarseShapes;
  std::vector<MeshId> m_Forgotten;
  MeshId m_NextId = 1;
};

}  // namespace engine
