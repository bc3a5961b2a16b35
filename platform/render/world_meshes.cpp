/*
 * Keeps a table of meshes keyed by address, giving each an id and its local bounds. Add does the
 * registering, and Shape goes through it with a shared or coarser procedural mesh. Entries hold
 * their mesh weakly. Forget takes one out of both maps together and queues its id, which
 * TakeForgotten passes on so that copies made under that id can be released.
 */
#include "platform/render/world_meshes.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/mesh/procedural_meshes.h"

namespace engine {

const WorldMeshes::Entry* WorldMeshes::Add(const std::shared_ptr<const Mesh>& mesh) {
  auto it = m_Entries.find(mesh.get());
  if (it != m_Entries.end()) {
    // An expired source locks to null, so a new mesh at an old address fails this test and gets a
    // fresh id.
    if (it->second.source.lock() == mesh)
      return &it->second;
    // The address was freed and reused by another mesh.
    Forget(it);
  }
  if (mesh->triangles().empty())
    return nullptr;
  Entry entry;
  entry.id = m_NextId++;
  entry.source = mesh;
  const std::vector<Vector3>& vertices = mesh->vertices();
  // Starting from a real vertex keeps the origin out: heights from 2 to 3 stay 2 to 3, not 0 to 3.
  if (!vertices.empty())
    entry.boundsMin = entry.boundsMax = vertices.front();
  for (const Vector3& p : vertices) {
    entry.boundsMin = {std::min(entry.boundsMin.x, p.x), std::min(entry.boundsMin.y, p.y),
                       std::min(entry.boundsMin.z, p.z)};
    entry.boundsMax = {std::max(entry.boundsMax.x, p.x), std::max(entry.boundsMax.y, p.y),
                       std::max(entry.boundsMax.z, p.z)};
  }
  m_ById[entry.id] = mesh.get();
  return &m_Entries.emplace(mesh.get(), std::move(entry)).first->second;
}

const WorldMeshes::Entry* WorldMeshes::Shape(MeshShape shape, Vector3 size, Vector3 centre,
                                             int coarseness) {
  if (coarseness == 0)
    return Add(ProceduralMeshes::Shared(shape, size, centre));
  // The map owns its coarse meshes, so ForgetUnheld never finds them expired.
  auto& slot =
      m_CoarseShapes[{shape, coarseness, size.x, size.y, size.z, centre.x, centre.y, centre.z}];
  if (!slot)
    slot = std::make_shared<const Mesh>(ProceduralMeshes::Create(
        shape, size, centre,
        coarseness == 1 ? ProceduralMeshes::kCoarse : ProceduralMeshes::kTiny));
  return Add(slot);
}

const WorldMeshes::Entry* WorldMeshes::Find(MeshId id) const {
  const auto byId = m_ById.find(id);
  return byId == m_ById.end() ? nullptr : &m_Entries.at(byId->second);
}

std::shared_ptr<const Mesh> WorldMeshes::Source(MeshId id) const {
  const Entry* entry = Find(id);
  return entry ? entry->source.lock() : nullptr;
}

void WorldMeshes::ForgetUnheld() {
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    // Forget erases the element and so invalidates its iterator; the next one has to be taken
    // first.
    auto next = std::next(it);
    if (it->second.source.expired())
      Forget(it);
    it = next;
  }
}

std::vector<MeshId> WorldMeshes::TakeForgotten() {
  return std::exchange(m_Forgotten, {});
}

void WorldMeshes::Forget(std::unordered_map<const Mesh*, Entry>::iterator it) {
  m_Forgotten.push_back(it->second.id);
  m_ById.erase(it->second.id);
  m_Entries.erase(it);
}

}  // namespace engine
