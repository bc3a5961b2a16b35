#include "platform/mesh/procedural_meshes.h"

#include <map>
#include <tuple>
#include <vector>

#include "platform/math/mathf.h"

namespace engine {
namespace {

struct MeshParts {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

  Mesh Finish(const char* name) {
    Mesh mesh(name);
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetUV(std::move(uv));
    mesh.RecalculateNormals();
    return mesh;
  }
};

// One rectangle facing `Cross(dv, du)`, spanning centre ± du ± dv.
void AddFace(MeshParts& parts, Vector3 centre, Vector3 du, Vector3 dv) {
  const int first = static_cast<int>(parts.vertices.size());
  parts.vertices.insert(parts.vertices.end(),
                        {centre - du - dv, centre - du + dv, centre + du + dv, centre + du - dv});
  parts.uv.insert(parts.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  parts.Triangle(first, first + 1, first + 2);
  parts.Triangle(first, first + 2, first + 3);
}

// A circle of a solid of revolution: its radius as a fraction of the half-size, its height.
struct Ring {
  float radius;
  float y;
};

// Turns a profile about the y axis. The rings run from the bottom over the outside to the top,
// which keeps every face outward; each strip is smooth, strips meet at hard edges.
void AddLathe(MeshParts& parts, Vector3 size, const std::vector<Ring>& strip, int sides) {
  // A full ring doubles its seam vertex so texture coordinates can wrap; a ring of radius 0
  // is a point with one vertex per slice, at the slice's middle.
  std::vector<int> starts;
  for (size_t i = 0; i < strip.size(); ++i) {
    starts.push_back(static_cast<int>(parts.vertices.size()));
    const bool point = strip[i].radius == 0.0f;
    const float v = static_cast<float>(i) / static_cast<float>(strip.size() - 1);
    for (int j = 0; j < (point ? sides : sides + 1); ++j) {
      const float u = (static_cast<float>(j) + (point ? 0.5f : 0.0f)) / sides;
      const float angle = u * 2.0f * Mathf::PI;
      parts.vertices.push_back({strip[i].radius * 0.5f * size.x * std::sin(angle), strip[i].y,
                                strip[i].radius * 0.5f * size.z * std::cos(angle)});
      parts.uv.push_back({u, v});
    }
  }
  for (size_t i = 0; i + 1 < strip.size(); ++i) {
    for (int j = 0; j < sides; ++j) {
      const int low = starts[i] + j;
      const int high = starts[i + 1] + j;
      if (strip[i].radius == 0.0f) {
        parts.Triangle(low, high + 1, high);
      } else if (strip[i + 1].radius == 0.0f) {
        parts.Triangle(low, low + 1, high);
      } else {
        parts.Triangle(low, low + 1, high);
        parts.Triangle(low + 1, high + 1, high);
      }
    }
  }
}

// A quarter circle of `radius` in y about `centreY`, from the equator up (or down, mirrored).
std::vector<Ring> QuarterCircle(float centreY, float radius, bool upwards, int capRings) {
  std::vector<Ring> rings;
  for (int i = 0; i <= capRings; ++i) {
    const float angle = 0.5f * Mathf::PI * static_cast<float>(i) / capRings;
    const float ringRadius = i == capRings ? 0.0f : std::cos(angle);  // an exact pole
    rings.push_back({ringRadius, centreY + (upwards ? 1.0f : -1.0f) * radius * std::sin(angle)});
  }
  return rings;
}

// Half-spheres of `radius` below -halfBody and above +halfBody, joined by the body between
// (none for a sphere): the cap rings shrink towards the poles, the cross-section keeps its size.
std::vector<Ring> RoundedEnds(float halfBody, float radius, int capRings) {
  const std::vector<Ring> bottom = QuarterCircle(-halfBody, radius, false, capRings);
  const std::vector<Ring> top = QuarterCircle(halfBody, radius, true, capRings);
  std::vector<Ring> rings(bottom.rbegin(), bottom.rend());
  // Without a body both halves start on the same equator.
  rings.insert(rings.end(), top.begin() + (halfBody > 0.0f ? 0 : 1), top.end());
  return rings;
}

}  // namespace

Mesh ProceduralMeshes::Box(Vector3 size) {
  MeshParts parts;
  const Vector3 h = size * 0.5f;
  const Vector3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
  AddFace(parts, y, x, z);
  AddFace(parts, -y, z, x);
  AddFace(parts, z, y, x);
  AddFace(parts, -z, x, y);
  AddFace(parts, x, z, y);
  AddFace(parts, -x, y, z);
  return parts.Finish("Box");
}

Mesh ProceduralMeshes::Quad(Vector3 size) {
  MeshParts parts;
  AddFace(parts, Vector3::zero(), {0.5f * size.x, 0, 0}, {0, 0, 0.5f * size.z});
  return parts.Finish("Quad");
}

Mesh ProceduralMeshes::Sphere(Vector3 size, Detail detail) {
  MeshParts parts;
  AddLathe(parts, size, RoundedEnds(0, 0.5f * size.y, detail.capRings), detail.sides);
  return parts.Finish("Sphere");
}

Mesh ProceduralMeshes::Cylinder(Vector3 size, Detail detail) {
  MeshParts parts;
  const float h = 0.5f * size.y;
  AddLathe(parts, size, {{0, -h}, {1, -h}}, detail.sides);
  AddLathe(parts, size, {{1, -h}, {1, h}}, detail.sides);
  AddLathe(parts, size, {{1, h}, {0, h}}, detail.sides);
  return parts.Finish("Cylinder");
}

Mesh ProceduralMeshes::Capsule(Vector3 size, Detail detail) {
  MeshParts parts;
  const float radius = Mathf::Min(0.5f * Mathf::Min(size.x, size.z), 0.5f * size.y);
  AddLathe(parts, size, RoundedEnds(0.5f * size.y - radius, radius, detail.capRings), detail.sides);
  return parts.Finish("Capsule");
}

Mesh ProceduralMeshes::Cone(Vector3 size, Detail detail) {
  MeshParts parts;
  const float h = 0.5f * size.y;
  AddLathe(parts, size, {{0, -h}, {1, -h}}, detail.sides);
  AddLathe(parts, size, {{1, -h}, {0, h}}, detail.sides);
  return parts.Finish("Cone");
}

namespace {

Mesh Centred(MeshShape shape, Vector3 size, ProceduralMeshes::Detail detail) {
  switch (shape) {
    case MeshShape::BOX:
      return ProceduralMeshes::Box(size);
    case MeshShape::SPHERE:
      return ProceduralMeshes::Sphere(size, detail);
    case MeshShape::CYLINDER:
      return ProceduralMeshes::Cylinder(size, detail);
    case MeshShape::CAPSULE:
      return ProceduralMeshes::Capsule(size, detail);
    case MeshShape::CONE:
      return ProceduralMeshes::Cone(size, detail);
    case MeshShape::QUAD:
      return ProceduralMeshes::Quad(size);
    case MeshShape::NONE:
      break;
  }
  return Mesh();
}

}  // namespace

Mesh ProceduralMeshes::Create(MeshShape shape, Vector3 size, Vector3 center, Detail detail) {
  Mesh mesh = Centred(shape, size, detail);
  if (center != Vector3::zero()) {
    std::vector<Vector3> moved = mesh.vertices();
    for (Vector3& vertex : moved)
      vertex += center;
    mesh.SetVertices(std::move(moved));
    mesh.RecalculateNormals();
  }
  return mesh;
}

std::shared_ptr<const Mesh> ProceduralMeshes::Shared(MeshShape shape, Vector3 size,
                                                     Vector3 center) {
  using Key = std::tuple<MeshShape, float, float, float, float, float, float>;
  static std::map<Key, std::shared_ptr<const Mesh>> cache;
  auto& slot = cache[{shape, size.x, size.y, size.z, center.x, center.y, center.z}];
  if (!slot)
    slot = std::make_shared<const Mesh>(Create(shape, size, center));
  return slot;
}

}  // namespace engine
