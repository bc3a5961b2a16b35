#include "platform/render/world_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/procedural_meshes.h"
#include "platform/render/procedural_pose.h"

namespace engine {
namespace {

// The cofactor matrix of the model's 3 x 3 part: the inverse transpose up to a positive
// factor, which the shader's normalize removes; a mirrored model keeps its normals outward.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  const auto a = [&model](int row, int col) { return model(row, col); };
  float c[9];
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      const int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
      const int c1 = (col + 1) % 3, c2 = (col + 2) % 3;
      c[col * 3 + row] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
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

BlendMode EffectiveBlend(const Material* material) {
  if (!material)
    return BlendMode::OPAQUE;
  if (material->m_Blend == BlendMode::OPAQUE && material->m_Color.a < 0.999f)
    return BlendMode::ALPHA;
  return material->m_Blend;
}

void SetBlend(BlendMode blend) {
  if (blend == BlendMode::OPAQUE) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (blend == BlendMode::ADDITIVE)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

struct Bounds {
  Vector3 min{1e30f, 1e30f, 1e30f};
  Vector3 max{-1e30f, -1e30f, -1e30f};
  void Add(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  void Add(const Bounds& b) {
    Add(b.min);
    Add(b.max);
  }
};

// A vertex array of the corners of a -1..1 quad (attribute 0), bound, with `instances` bound
// for the per-instance attributes that follow.
GLuint QuadInstances(GLuint quadBuffer, GLuint& instances) {
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &instances);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  return vao;
}

// A float attribute that advances once per instance, from the bound array buffer.
void InstanceAttribute(GLuint index, GLint floats, size_t stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(index, 1);
}

// The six planes of what the camera sees, from its view-projection matrix: a point p is
// inside when Dot(plane.xyz, p) + plane.w >= 0 for every plane.
struct Frustum {
  Vector4 planes[6];

  explicit Frustum(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 sums[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
      planes[i] = sums[i];
  }

  // False only when the box is wholly outside one plane.
  bool MaySee(const Bounds& box) const {
    for (const Vector4& p : planes) {
      const Vector3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                        p.z >= 0 ? box.max.z : box.min.z};
      if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0)
        return false;
    }
    return true;
  }
};

// The unit shape's placement inside its object: moved to the centre, scaled to the size. A
// flat size (a quad's height) must not make the normals' matrix singular.
Matrix4x4 UnitShapeMatrix(const MeshFilter& filter) {
  Vector3 size = filter.m_Size;
  for (float* axis : {&size.x, &size.y, &size.z}) {
    if (std::abs(*axis) < 1e-4f)
      *axis = *axis < 0 ? -1e-4f : 1e-4f;
  }
  if (filter.m_Shape == MeshShape::QUAD)
    size.y = 1.0f;
  return Matrix4x4::Translate(filter.m_Center) * Matrix4x4::Scale(size);
}

// How finely a box is worth cutting for the pixels it covers: small things get few triangles.
int DetailFor(const Bounds& bounds, Vector3 cameraPosition, Vector3 cameraForward,
              float pixelsPerUnit) {
  const Vector3 centre = (bounds.min + bounds.max) * 0.5f;
  const float radius = (bounds.max - bounds.min).magnitude() * 0.5f;
  const float depth = Vector3::Dot(centre - cameraPosition, cameraForward);
  if (depth <= radius)
    return 0;
  const float pixels = radius / depth * pixelsPerUnit;
  return pixels < 8.0f ? 2 : pixels < 40.0f ? 1 : 0;
}

Bounds WorldBounds(const Matrix4x4& model, Vector3 lo, Vector3 hi) {
  Bounds bounds;
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    bounds.Add(model.MultiplyPoint3x4(p));
  }
  return bounds;
}

}  // namespace

WorldPass::WorldPass(std::string dataDir)
    : m_DataDir(std::move(dataDir)), m_World("world"), m_Shadow("shadow"), m_Particle("particle") {
  glGenBuffers(1, &m_InstanceBuffer);
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenBuffers(1, &m_QuadBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_QuadBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);

  m_ShadowVao = QuadInstances(m_QuadBuffer, m_ShadowBuffer);
  InstanceAttribute(1, 4, sizeof(Shadow), 0);
  InstanceAttribute(2, 1, sizeof(Shadow), offsetof(Shadow, strength));
  m_ParticleVao = QuadInstances(m_QuadBuffer, m_ParticleBuffer);
  InstanceAttribute(1, 4, sizeof(Billboard), 0);
  InstanceAttribute(2, 4, sizeof(Billboard), offsetof(Billboard, color));
  InstanceAttribute(3, 3, sizeof(Billboard), offsetof(Billboard, right));
  InstanceAttribute(4, 3, sizeof(Billboard), offsetof(Billboard, up));
  glBindVertexArray(0);
}

WorldPass::~WorldPass() {
  for (auto& [key, mesh] : m_Meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  glDeleteVertexArrays(1, &m_ShadowVao);
  glDeleteVertexArrays(1, &m_ParticleVao);
  GLuint buffers[] = {m_InstanceBuffer, m_QuadBuffer, m_ShadowBuffer, m_ParticleBuffer};
  glDeleteBuffers(4, buffers);
}

WorldPass::GpuMesh* WorldPass::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = m_Meshes.find(mesh.get());
  if (it != m_Meshes.end()) {
    if (it->second.source.lock() == mesh)
      return &it->second;
    // The address was freed and reused by another mesh.
    ForgetBatchesOf(&it->second);
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertexBuffer);
    glDeleteBuffers(1, &it->second.indexBuffer);
    m_Meshes.erase(it);
  }
  if (mesh->triangles().empty())
    return nullptr;
  const Mesh* source = mesh.get();
  Mesh withNormals;
  if (source->normals().size() != source->vertices().size()) {
    withNormals = *source;
    withNormals.RecalculateNormals();
    source = &withNormals;
  }
  const auto& vertices = source->vertices();
  const auto& normals = source->normals();
  const auto& uv = source->uv();
  std::vector<float> data;
  data.reserve(vertices.size() * 8);
  GpuMesh gpu;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = vertices[i];
    const Vector3 n = i < normals.size() ? normals[i] : Vector3::up();
    const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    if (i == 0)
      gpu.boundsMin = gpu.boundsMax = p;
    gpu.boundsMin = {std::min(gpu.boundsMin.x, p.x), std::min(gpu.boundsMin.y, p.y),
                     std::min(gpu.boundsMin.z, p.z)};
    gpu.boundsMax = {std::max(gpu.boundsMax.x, p.x), std::max(gpu.boundsMax.y, p.y),
                     std::max(gpu.boundsMax.z, p.z)};
  }
  std::vector<GLuint> indices(source->triangles().begin(), source->triangles().end());
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  gpu.source = mesh;
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
               indices.data(), GL_STATIC_DRAW);
  for (GLuint attribute = 3; attribute <= 10; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
  return &m_Meshes.emplace(mesh.get(), std::move(gpu)).first->second;
}

GLuint WorldPass::TextureFor(const Material& material) {
  if (material.m_Texture.empty())
    return 0;
  auto it = m_Textures.find(material.m_Texture);
  if (it == m_Textures.end())
    it = m_Textures
             .emplace(material.m_Texture, LoadTextureFile(m_DataDir + "/" + material.m_Texture))
             .first;
  return it->second.id();
}

void WorldPass::Gather(const Matrix4x4& viewProjection, Vector3 cameraPosition,
                       Quaternion cameraRotation) {
  const Vector3 cameraForward = cameraRotation * Vector3::forward();
  const Frustum frustum(viewProjection);
  for (Batch& batch : m_Opaque)
    batch.instances.clear();
  m_Transparent.clear();
  m_Shadows.clear();
  m_AlphaParticles.clear();
  m_AdditiveParticles.clear();
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene)
    return;

  // Figures cast one shadow each: the bounds of all their parts.
  std::unordered_map<const Animator*, Bounds> figureBounds;
  std::vector<const Animator*> figures;

  for (MeshRenderer* renderer : scene->FindObjectsOfType<MeshRenderer>()) {
    GameObject* object = renderer->gameObject();
    MeshFilter* filter = object->GetComponent<MeshFilter>();
    if (!filter)
      continue;
    const Material* material = renderer->m_Material.get();
    const bool ownMesh = filter->hasOwnMesh();
    if (!ownMesh && filter->m_Shape == MeshShape::NONE)
      continue;
    Transform* transform = object->transform();
    Matrix4x4 model = transform->localToWorldMatrix();
    const Animator* animator = object->GetComponentInParent<Animator>();
    if (animator && animator->isActiveAndEnabled()) {
      const std::string& state = animator->GetCurrentState();
      const float t = animator->normalizedTime();
      const Matrix4x4 root = animator->transform()->localToWorldMatrix();
      const Matrix4x4 body = ProceduralPose::Body(state, t);
      model = root * body * root.Inverse() * model * ProceduralPose::Part(object->name(), state, t);
    } else {
      animator = nullptr;
    }
    if (renderer->m_DrawScale != 1.0f)
      model = model * Matrix4x4::Scale(Vector3::one() * renderer->m_DrawScale);
    // Most of a level lies behind or beyond the camera: it costs nothing. What is seen a
    // few pixels wide is drawn with fewer triangles.
    Bounds bounds;
    GpuMesh* gpu = nullptr;
    if (ownMesh) {
      gpu = Upload(filter->sharedMesh());
      if (!gpu)
        continue;
      bounds = WorldBounds(model, gpu->boundsMin, gpu->boundsMax);
      if (!frustum.MaySee(bounds))
        continue;
    } else {
      const bool unit = ScalesLinearly(filter->m_Shape);
      if (unit)
        model = model * UnitShapeMatrix(*filter);
      const Vector3 half = unit ? Vector3(0.5f, filter->m_Shape == MeshShape::QUAD ? 0 : 0.5f, 0.5f)
                                : filter->m_Size * 0.5f;
      const Vector3 centre = unit ? Vector3::zero() : filter->m_Center;
      bounds = WorldBounds(model, centre - half, centre + half);
      if (!frustum.MaySee(bounds))
        continue;
      gpu = ShapeMesh(*filter, DetailFor(bounds, cameraPosition, cameraForward, m_PixelsPerUnit));
      if (!gpu)
        continue;
    }

    Instance instance;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 4; ++col)
        instance.rows[row * 4 + col] = model(row, col);
    }
    NormalMatrix(model, instance.normal);
    const Color color = material ? material->m_Color : Color(1, 0, 1, 1);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    instance.extra[0] = renderer->m_Flash;
    instance.extra[1] = material && material->m_Unlit ? 1.0f : 0.0f;
    const GLuint texture = material ? TextureFor(*material) : 0;
    const BlendMode blend = EffectiveBlend(material);

    if (blend == BlendMode::OPAQUE) {
      const unsigned long long key = BatchKey(gpu, texture);
      auto [slot, added] = m_BatchIndex.emplace(key, m_Opaque.size());
      if (added) {
        Batch batch;
        batch.mesh = gpu;
        batch.texture = texture;
        m_Opaque.push_back(std::move(batch));
      }
      m_Opaque[slot->second].instances.push_back(instance);

      // A shadow under whatever stands near the ground and is not itself ground.
      if (animator) {
        auto [entry, first] = figureBounds.try_emplace(animator);
        if (first)
          figures.push_back(animator);
        entry->second.Add(bounds);
      } else {
        const float height = bounds.max.y - bounds.min.y;
        const float extent = std::max(bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z);
        // Specks (blooms, eyes of statues) cast nothing worth its pixels.
        if (height > 0.15f && extent > 0.4f && extent < 6.0f && bounds.min.y < 3.5f) {
          Shadow shadow{{(bounds.min.x + bounds.max.x) * 0.5f, 0.03f,
                         (bounds.min.z + bounds.max.z) * 0.5f, extent * 0.62f + 0.1f},
                        0.42f * (1.0f - std::max(bounds.min.y, 0.0f) / 3.5f)};
          m_Shadows.push_back(shadow);
        }
      }
    } else {
      const float depth = Vector3::Dot(model.GetPosition() - cameraPosition, cameraForward);
      m_Transparent.push_back({gpu, texture, blend, depth, instance});
    }
  }
  for (const Animator* figure : figures) {
    const Bounds& bounds = figureBounds[figure];
    const float extent = std::max(bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z);
    if (bounds.max.y - bounds.min.y < 0.05f)
      continue;
    const float lift = std::max(bounds.min.y, 0.0f);
    Shadow shadow{{(bounds.min.x + bounds.max.x) * 0.5f, 0.03f,
                   (bounds.min.z + bounds.max.z) * 0.5f, extent * 0.55f + 0.1f},
                  0.42f * std::max(0.2f, 1.0f - lift / 2.0f)};
    m_Shadows.push_back(shadow);
  }
  std::stable_sort(m_Transparent.begin(), m_Transparent.end(),
                   [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });

  for (ParticleSystem* system : scene->FindObjectsOfType<ParticleSystem>()) {
    if (system->particles().empty())
      continue;
    const Material* material = system->material().get();
    const Color tint = material ? material->m_Color : Color::white();
    const BlendMode blend = material && material->m_Blend == BlendMode::ADDITIVE
                                ? BlendMode::ADDITIVE
                                : BlendMode::ALPHA;
    auto& list = blend == BlendMode::ADDITIVE ? m_AdditiveParticles : m_AlphaParticles;
    const bool lying = system->m_RenderAlignment == ParticleRenderAlignment::LOCAL;
    const Quaternion facing = lying ? system->transform()->rotation() : cameraRotation;
    for (const Particle& particle : system->particles()) {
      const float life =
          particle.lifetime > 0 ? particle.remainingLifetime() / particle.lifetime : 0;
      // Particles fade out over the last quarter of their lives and pop in quickly.
      const float fade =
          std::clamp(life / 0.25f, 0.0f, 1.0f) * std::clamp(particle.age / 0.05f, 0.0f, 1.0f);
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
           Vector3::Dot(particle.position - cameraPosition, cameraForward)});
    }
  }
  std::sort(m_AlphaParticles.begin(), m_AlphaParticles.end(),
            [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
}

void WorldPass::DrawInstances(GpuMesh& mesh, GLuint texture, const Instance* instances, int count,
                              RenderContext& context) {
  if (count <= 0)
    return;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), instances,
               GL_STREAM_DRAW);
  const GLsizei stride = sizeof(Instance);
  for (int row = 0; row < 3; ++row)
    glVertexAttribPointer(3 + row, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(row * 4 * sizeof(float)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Instance, extra)));
  for (int column = 0; column < 3; ++column)
    glVertexAttribPointer(
        8 + column, 3, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(offsetof(Instance, normal) + column * 3 * sizeof(float)));
  glUniform1i(m_World.Uniform("uUseTexture"), texture ? 1 : 0);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
  context.CountDrawCall();
  m_InstancesDrawn += count;
}

void WorldPass::DrawShadows(RenderContext& context) {
  if (m_Shadows.empty())
    return;
  m_Shadow.Use();
  glBindVertexArray(m_ShadowVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_ShadowBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Shadows.size() * sizeof(Shadow)),
               m_Shadows.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(m_Shadows.size()));
  context.CountDrawCall();
}

void WorldPass::DrawParticles(const std::vector<Billboard>& particles, BlendMode blend,
                              RenderContext& context) {
  if (particles.empty())
    return;
  SetBlend(blend);
  glBindVertexArray(m_ParticleVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_ParticleBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(Billboard)),
               particles.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
  context.CountDrawCall();
  m_ParticlesDrawn += static_cast<int>(particles.size());
}

void WorldPass::Draw(RenderContext& context) {
  m_InstancesDrawn = 0;
  m_ParticlesDrawn = 0;
  ++m_Frame;
  Camera* camera = Camera::main();
  const Color sky = camera ? camera->m_BackgroundColor : Color(0.55f, 0.78f, 0.95f, 1);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera)
    return;

  Transform* eye = camera->transform();
  const Vector3 cameraPosition = eye->position() + camera->m_DrawOffset;
  const Quaternion rotation = eye->rotation();
  const Matrix4x4 view = Matrix4x4::TRS(cameraPosition, rotation, Vector3::one()).Inverse();
  const Matrix4x4 viewProjection = camera->projectionMatrix() * view;
  m_PixelsPerUnit = static_cast<float>(context.viewport.height) * 0.5f /
                    std::tan(camera->m_FieldOfView * 0.5f * 0.0174532925f);
  Gather(viewProjection, cameraPosition, rotation);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // front faces run clockwise (see Mesh)

  const Vector3 light = Vector3(-0.45f, 0.85f, -0.4f).normalized();
  m_World.Use();
  glUniformMatrix4fv(m_World.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  glUniform3f(m_World.Uniform("uLightDirection"), light.x, light.y, light.z);
  glUniform3f(m_World.Uniform("uLightColor"), 0.78f, 0.70f, 0.58f);
  glUniform3f(m_World.Uniform("uSkyAmbient"), 0.50f, 0.56f, 0.66f);
  glUniform3f(m_World.Uniform("uGroundAmbient"), 0.42f, 0.36f, 0.30f);
  glUniform3f(m_World.Uniform("uCameraPosition"), cameraPosition.x, cameraPosition.y,
              cameraPosition.z);
  glUniform3f(m_World.Uniform("uFogColor"), sky.r, sky.g, sky.b);
  glUniform2f(m_World.Uniform("uFogRange"), 45.0f, 160.0f);
  glUniform1i(m_World.Uniform("uTexture"), 0);

  // Opaque: one instanced draw per (mesh, texture). Flat meshes (the ground, the path) go
  // last: they lie behind everything, so the depth test spares most of their pixels.
  SetBlend(BlendMode::OPAQUE);
  for (bool flat : {false, true}) {
    for (Batch& batch : m_Opaque) {
      if (IsFlat(*batch.mesh) == flat)
        DrawInstances(*batch.mesh, batch.texture, batch.instances.data(),
                      static_cast<int>(batch.instances.size()), context);
    }
  }

  // Shadows lie on the ground, under everything translucent.
  glDisable(GL_CULL_FACE);
  SetBlend(BlendMode::ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  m_Shadow.Use();
  glUniformMatrix4fv(m_Shadow.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  glUniform3f(m_Shadow.Uniform("uShadowColor"), 0.16f, 0.12f, 0.16f);
  DrawShadows(context);
  glDisable(GL_POLYGON_OFFSET_FILL);

  // Translucent world, back to front; neighbours with the same look share a draw.
  if (!m_Transparent.empty()) {
    m_World.Use();
    glEnable(GL_CULL_FACE);
    std::vector<Instance> run;
    size_t start = 0;
    while (start < m_Transparent.size()) {
      const Transparent& first = m_Transparent[start];
      run.clear();
      size_t end = start;
      while (end < m_Transparent.size() && m_Transparent[end].mesh == first.mesh &&
             m_Transparent[end].texture == first.texture &&
             m_Transparent[end].blend == first.blend) {
        run.push_back(m_Transparent[end].instance);
        ++end;
      }
      SetBlend(first.blend);
      DrawInstances(*first.mesh, first.texture, run.data(), static_cast<int>(run.size()), context);
      start = end;
    }
    glDisable(GL_CULL_FACE);
  }

  // Particles face the camera.
  if (!m_AlphaParticles.empty() || !m_AdditiveParticles.empty()) {
    m_Particle.Use();
    glUniformMatrix4fv(m_Particle.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    DrawParticles(m_AlphaParticles, BlendMode::ALPHA, context);
    DrawParticles(m_AdditiveParticles, BlendMode::ADDITIVE, context);
  }

  SetBlend(BlendMode::OPAQUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  // Batches that were empty this frame and meshes nobody holds any more go now and then.
  if (m_Frame % 120 == 0) {
    ForgetBatchesOf(nullptr);
    for (auto it = m_Meshes.begin(); it != m_Meshes.end();) {
      if (it->second.source.expired()) {
        ForgetBatchesOf(&it->second);
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vertexBuffer);
        glDeleteBuffers(1, &it->second.indexBuffer);
        it = m_Meshes.erase(it);
      } else {
        ++it;
      }
    }
  }
}

bool WorldPass::IsFlat(const GpuMesh& mesh) {
  return mesh.boundsMax.y - mesh.boundsMin.y < 1e-3f;
}

WorldPass::GpuMesh* WorldPass::ShapeMesh(const MeshFilter& filter, int coarseness) {
  const bool unit = ScalesLinearly(filter.m_Shape);
  const Vector3 size = unit ? Vector3::one() : filter.m_Size;
  const Vector3 centre = unit ? Vector3::zero() : filter.m_Center;
  if (coarseness == 0)
    return Upload(ProceduralMeshes::Shared(filter.m_Shape, size, centre));
  auto& slot = m_CoarseMeshes[{filter.m_Shape, coarseness, size.x, size.y, size.z, centre.x,
                               centre.y, centre.z}];
  if (!slot)
    slot = std::make_shared<const Mesh>(ProceduralMeshes::Create(
        filter.m_Shape, size, centre,
        coarseness == 1 ? ProceduralMeshes::kCoarse : ProceduralMeshes::kTiny));
  return Upload(slot);
}

unsigned long long WorldPass::BatchKey(const GpuMesh* mesh, GLuint texture) {
  return (static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(mesh)) << 16) ^ texture;
}

void WorldPass::ForgetBatchesOf(const GpuMesh* mesh) {
  m_Opaque.erase(
      std::remove_if(m_Opaque.begin(), m_Opaque.end(),
                     [mesh](const Batch& b) { return b.mesh == mesh || b.instances.empty(); }),
      m_Opaque.end());
  m_BatchIndex.clear();
  for (size_t i = 0; i < m_Opaque.size(); ++i)
    m_BatchIndex[BatchKey(m_Opaque[i].mesh, m_Opaque[i].texture)] = i;
}

}  // namespace engine
