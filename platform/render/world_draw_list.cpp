/*
 * Turns a scene into lists ready to draw: opaque instances batched by mesh and texture,
 * translucent draws and alpha particles sorted from far to near, additive particles, and blob
 * shadows. Build takes each MeshRenderer through posing, culling and the choice of a mesh, then
 * sends it to a batch or to the translucent list, and finishes with the particles. Batches, their
 * index and the texture ids outlive a Build, while everything else is gathered afresh;
 * m_BatchIndex must always match the positions in m_Opaque.
 */
#include "platform/render/world_draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/view_frustum.h"

namespace engine {
namespace {

// Below these sizes on screen (pixels across, one unit in front of the camera's view), a
// round shape is cut coarse, then tiny.
constexpr float kCoarseBelowPixels = 40.0f;
constexpr float kTinyBelowPixels = 8.0f;

// The cofactor matrix of the model's 3 x 3 part: the inverse transpose up to a positive
// factor, which the shader's normalize removes; a mirrored model keeps its normals outward.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  const auto a = [&model](int row, int col) { return model(row, col); };
  float c[9];
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      // Taking the next two rows and columns cyclically gives each cofactor its sign without a
      // separate plus and minus pattern. A scale of (2, 1, 1) yields 1, 2, 2, which is the inverse
      // transpose 0.5, 1, 1 times the determinant 2.
      const int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
      const int c1 = (col + 1) % 3, c2 = (col + 2) % 3;
      c[col * 3 + row] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
  // Expands along the first row, using the cofactors already stored column by column. A negative
  // determinant would turn all the normals around, so its sign is multiplied back in.
  const float det = a(0, 0) * c[0] + a(0, 1) * c[3] + a(0, 2) * c[6];
  const float sign = det < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < 9; ++i)
    out[i] = c[i] * sign;
}

// Shapes whose mesh is the unit shape scaled (a capsule's caps do not scale that way).
bool ScalesLinearly(MeshShape shape) {
  return shape == MeshShape::BOX || shape == MeshShape::SPHERE || shape == MeshShape::CYLINDER ||
         shape == MeshShape::CONE || shape == MeshShape::QUAD;
}

// An opaque material with a see-through colour is drawn as ALPHA, so fading a colour is enough to
// move an object to the sorted translucent list.
BlendMode EffectiveBlend(const Material* material) {
  if (!material)
    return BlendMode::OPAQUE;
  if (material->m_Blend == BlendMode::OPAQUE && material->m_Color.a < 0.999f)
    return BlendMode::ALPHA;
  return material->m_Blend;
}

// The unit shape's placement inside its object: moved to the centre, scaled to the size. A
// flat size (a quad's height) must not make the normals' matrix singular.
Matrix4x4 UnitShapeMatrix(const MeshFilter& filter) {
  Vector3 size = filter.m_Size;
  for (float* axis : {&size.x, &size.y, &size.z}) {
    // With a size of (0, 2, 1) the cofactors would be (2, 0, 0) and normals along y and z would
    // vanish; 1e-4 keeps them non-zero, and the sign keeps mirroring intact.
    if (std::abs(*axis) < 1e-4f)
      *axis = *axis < 0 ? -1e-4f : 1e-4f;
  }
  if (filter.m_Shape == MeshShape::QUAD)
    size.y = 1.0f;
  return Matrix4x4::Translate(filter.m_Center) * Matrix4x4::Scale(size);
}

// How finely a box is worth cutting for the pixels it covers: 0 full, 1 coarse, 2 tiny.
int CoarsenessFor(const WorldBounds& bounds, const WorldView& view) {
  const Vector3 centre = (bounds.min + bounds.max) * 0.5f;
  const float radius = (bounds.max - bounds.min).magnitude() * 0.5f;
  const float depth = Vector3::Dot(centre - view.position, view.forward);
  // The camera is within the box's bounding sphere or has it behind, so full detail is used; past
  // this point depth is above zero and the division is sound.
  if (depth <= radius)
    return 0;
  // With radius 1 and 1000 pixels per unit, depth 20 gives 50 and full detail, depth 50 gives 20
  // and coarse, depth 200 gives 5 and tiny.
  const float pixels = radius / depth * view.pixelsPerUnit;
  return pixels < kTinyBelowPixels ? 2 : pixels < kCoarseBelowPixels ? 1 : 0;
}

// What a figure's parts share of their placing: the body's pose about the figure's root.
Matrix4x4 FigureFrame(const Animator& figure, const PoseSource& poses) {
  const Matrix4x4 root = figure.transform()->localToWorldMatrix();
  const Matrix4x4 body = poses.body ? poses.body(figure.GetCurrentState(), figure.normalizedTime())
                                    : Matrix4x4::identity();
  // Carries a world point into the root's space, poses it there and brings it back, so the result
  // can be put in front of any part's world matrix. Without a body pose it amounts to the
  // identity.
  return root * body * root.Inverse();
}

// The model matrix of a renderer's object as drawn: posed by the figure's frame and its
// part's pose when it belongs to a figure.
Matrix4x4 DrawnModel(const GameObject& object, const Animator* figure, const Matrix4x4* frame,
                     const PoseSource& poses) {
  Matrix4x4 model = object.transform()->localToWorldMatrix();
  if (figure) {
    const Matrix4x4 part =
        poses.part ? poses.part(object.name(), figure->GetCurrentState(), figure->normalizedTime())
                   : Matrix4x4::identity();
    // Read from right to left: the part's pose acts in the object's own space, then the object is
    // placed in the world, then the body's pose moves it. The frame must not be null when there is
    // a figure.
    model = *frame * model * part;
  }
  return model;
}

WorldInstance InstanceOf(const Matrix4x4& model, const MeshRenderer& renderer,
                         const Material* material) {
  WorldInstance instance;
  // Three rows are enough, as the last row of an affine matrix is always 0 0 0 1.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col)
      instance.rows[row * 4 + col] = model(row, col);
  }
  NormalMatrix(model, instance.normal);
  // An object without a material shows up in magenta.
  const Color color = material ? material->m_Color : Color(1, 0, 1, 1);
  instance.color[0] = color.r;
  instance.color[1] = color.g;
  instance.color[2] = color.b;
  instance.color[3] = color.a;
  instance.extra[0] = renderer.m_Flash;
  instance.extra[1] = material && material->m_Unlit ? 1.0f : 0.0f;
  return instance;
}

std::uint64_t BatchKey(MeshId mesh, TextureId texture) {
  // The mesh takes the upper 32 bits and the texture the lower, so mesh 3 with texture 5 gives
  // 0x300000005 and no two pairs collide while both ids fit in 32 bits.
  return static_cast<std::uint64_t>(mesh) << 32 | texture;
}

}  // namespace

WorldDrawList::WorldDrawList(PoseSource poses) : m_Poses(std::move(poses)) {}

void WorldDrawList::Build(const Scene& scene, const WorldView& view, WorldMeshes& meshes) {
  const ViewFrustum frustum(view.viewProjection);
  // Only the instances go; the batches stay where they are, so the positions in m_BatchIndex
  // remain valid for this Build.
  for (WorldBatch& batch : m_Opaque)
    batch.instances.clear();
  m_Translucent.clear();
  m_Shadows.clear();
  m_FigureFrames.clear();

  // Figures cast one shadow each: the bounds of all their parts.
  std::unordered_map<const Animator*, WorldBounds> figureBounds;
  // Keeps the figures in the order they were first met, so the shadows do not follow the hash
  // order of pointers.
  std::vector<const Animator*> figures;

  for (MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
    const GameObject* object = renderer->gameObject();
    const MeshFilter* filter = object->GetComponent<MeshFilter>();
    if (!filter)
      continue;
    const Material* material = renderer->m_Material.get();
    const bool ownMesh = filter->hasOwnMesh();
    if (!ownMesh && filter->m_Shape == MeshShape::NONE)
      continue;
    const Animator* figure = object->GetComponentInParent<Animator>();
    // Under a disabled animator the object is treated as a plain prop: unposed, and with a shadow
    // of its own.
    if (figure && !figure->isActiveAndEnabled())
      figure = nullptr;
    const Matrix4x4* frame = nullptr;
    if (figure) {
      auto [entry, first] = m_FigureFrames.try_emplace(figure);
      // The frame is worked out once per figure and Build, then shared by all its parts.
      if (first)
        entry->second = FigureFrame(*figure, m_Poses);
      frame = &entry->second;
    }
    Matrix4x4 model = DrawnModel(*object, figure, frame, m_Poses);
    // Multiplied on the right, the scale acts about the object's own origin; done before the
    // bounds, so culling and shadows take it into account.
    if (renderer->m_DrawScale != 1.0f)
      model = model * Matrix4x4::Scale(Vector3::one() * renderer->m_DrawScale);

    WorldBounds bounds;
    const WorldMeshes::Entry* mesh = nullptr;
    if (ownMesh) {
      // An own mesh has to be fetched before the frustum test because its bounds come from the
      // entry. A built-in shape's box is known from its size, so its mesh is chosen only after it
      // passes.
      mesh = meshes.Add(filter->sharedMesh());
      if (!mesh)
        continue;
      bounds = WorldBounds::Of(model, mesh->boundsMin, mesh->boundsMax);
      if (!frustum.MaySee(bounds))
        continue;
    } else {
      // Shapes that scale linearly share one unit mesh and carry their size in the matrix; the
      // others ask for a mesh made for their size and centre.
      const bool unit = ScalesLinearly(filter->m_Shape);
      if (unit)
        model = model * UnitShapeMatrix(*filter);
      const Vector3 half = unit ? Vector3(0.5f, filter->m_Shape == MeshShape::QUAD ? 0 : 0.5f, 0.5f)
                                : filter->m_Size * 0.5f;
      // For a unit shape the matrix already holds the centre, so using it here again would shift
      // the box twice. A box of size (2, 4, 2) centred at (0, 2, 0) reaches from y = 0 to 4 in its
      // object.
      const Vector3 centre = unit ? Vector3::zero() : filter->m_Center;
      bounds = WorldBounds::Of(model, centre - half, centre + half);
      if (!frustum.MaySee(bounds))
        continue;
      mesh = meshes.Shape(filter->m_Shape, unit ? Vector3::one() : filter->m_Size, centre,
                          CoarsenessFor(bounds, view));
      if (!mesh)
        continue;
    }

    const WorldInstance instance = InstanceOf(model, *renderer, material);
    const TextureId texture = material ? TextureOf(*material) : 0;
    const BlendMode blend = EffectiveBlend(material);
    if (blend != BlendMode::OPAQUE) {
      const float depth = Vector3::Dot(model.GetPosition() - view.position, view.forward);
      m_Translucent.push_back({mesh->id, texture, blend, depth, instance});
      // Leaves before the shadow code, so translucent objects cast none.
      continue;
    }
    AddOpaque(*mesh, texture, instance);
    if (figure) {
      auto [entry, first] = figureBounds.try_emplace(figure);
      if (first)
        figures.push_back(figure);
      entry->second.Add(bounds);
    } else if (std::optional<BlobShadow> shadow = PropShadow(bounds)) {
      m_Shadows.push_back(*shadow);
    }
  }
  for (const Animator* figure : figures) {
    if (std::optional<BlobShadow> shadow = FigureShadow(figureBounds[figure]))
      m_Shadows.push_back(*shadow);
  }
  // The furthest come first so that nearer ones blend over them; the stable sort keeps equal
  // depths in the order they were gathered, which stops them from swapping between frames.
  std::stable_sort(
      m_Translucent.begin(), m_Translucent.end(),
      [](const TranslucentDraw& a, const TranslucentDraw& b) { return a.depth > b.depth; });
  GatherParticles(scene, view);
}

void WorldDrawList::AddOpaque(const WorldMeshes::Entry& mesh, TextureId texture,
                              const WorldInstance& instance) {
  // The current size is the position a new batch is about to take. If the key is already there,
  // emplace changes nothing and slot points to the existing batch.
  auto [slot, added] = m_BatchIndex.emplace(BatchKey(mesh.id, texture), m_Opaque.size());
  if (added)
    m_Opaque.push_back({mesh.id, texture, mesh.flat(), {}});
  m_Opaque[slot->second].instances.push_back(instance);
}

void WorldDrawList::GatherParticles(const Scene& scene, const WorldView& view) {
  m_AlphaParticles.clear();
  m_AdditiveParticles.clear();
  for (ParticleSystem* system : scene.FindObjectsOfType<ParticleSystem>()) {
    if (system->particles().empty())
      continue;
    const Material* material = system->material().get();
    const Color tint = material ? material->m_Color : Color::white();
    // Particles are never drawn opaque: whatever is not ADDITIVE counts as ALPHA.
    const BlendMode blend = material && material->m_Blend == BlendMode::ADDITIVE
                                ? BlendMode::ADDITIVE
                                : BlendMode::ALPHA;
    auto& list = blend == BlendMode::ADDITIVE ? m_AdditiveParticles : m_AlphaParticles;
    const bool lying = system->m_RenderAlignment == ParticleRenderAlignment::LOCAL;
    // LOCAL particles lie in the plane of their system, while the others take the camera's
    // rotation and so face the view.
    const Quaternion facing = lying ? system->transform()->rotation() : view.rotation;
    for (const Particle& particle : system->particles()) {
      // Runs from 1 at birth to 0 at the end; a lifetime of 0 counts as over and makes the
      // particle invisible. With 0.25 left of 2, life is 0.125 and the fade-out factor 0.5.
      const float life =
          particle.lifetime > 0 ? particle.remainingLifetime() / particle.lifetime : 0;
      // Particles fade out over the last quarter of their lives and pop in quickly.
      const float fade =
          std::clamp(life / 0.25f, 0.0f, 1.0f) * std::clamp(particle.age / 0.05f, 0.0f, 1.0f);
      // The particle's own turn is applied first, about its forward axis, so it spins within its
      // plane whichever way that faces.
      const Quaternion spin =
          facing * Quaternion::AngleAxis(particle.rotation3D.z, Vector3::forward());
      const Vector3 right = spin * Vector3::right();
      const Vector3 up = spin * Vector3::up();
      const Color color = particle.color * tint;
      list.push_back(
          {{particle.position.x, particle.position.y, particle.position.z, particle.size},
           {color.r, color.g, color.b, color.a * fade},
           {right.x, right.y, right.z},
           {up.x, up.y, up.z},
           Vector3::Dot(particle.position - view.position, view.forward)});
    }
  }
  // Additive particles need no sorting, since a sum does not depend on its order.
  std::sort(m_AlphaParticles.begin(), m_AlphaParticles.end(),
            [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
}

// Batches that got no instances in the last Build stay in m_Opaque until this removes them.
// Erasing shifts those behind, so the whole index is built again.
void WorldDrawList::DropEmptyBatches() {
  std::erase_if(m_Opaque, [](const WorldBatch& batch) { return batch.instances.empty(); });
  m_BatchIndex.clear();
  for (std::size_t i = 0; i < m_Opaque.size(); ++i)
    m_BatchIndex[BatchKey(m_Opaque[i].mesh, m_Opaque[i].texture)] = i;
}

TextureId WorldDrawList::TextureOf(const Material& material) {
  if (material.m_Texture.empty())
    return 0;
  // Ids count from 1 because 0 means no texture: the file with id n is at m_TextureFiles[n - 1].
  // The id is taken before the file is appended, so the first one gets 0 + 1.
  auto [entry, added] = m_TextureIds.try_emplace(material.m_Texture,
                                                 static_cast<TextureId>(m_TextureFiles.size() + 1));
  if (added)
    m_TextureFiles.push_back(material.m_Texture);
  return entry->second;
}

}  // namespace engine
