/*
 * Turns a scene into GL draw calls once a frame. Draw clears the target, has the draw list gather
 * what the camera sees, then draws opaque batches, shadows, translucent objects and particles in
 * that order, each later stage relying on the depth the opaque one wrote. Mesh objects go through
 * DrawInstances, which uploads meshes and loads textures on first use; shadows and particles go
 * through DrawQuads, which streams their records for one shared quad. The stages pass GL state
 * such as culling, blending and the current program from one to the next, so their order matters.
 */
#include "platform/render/world_pass.h"

#include <cstddef>

#include "platform/camera/camera.h"
#include "platform/core/scene_manager.h"
#include "platform/render/hand_over.h"
#include "platform/render/world_view.h"

namespace engine {
namespace {

// Batches and meshes nobody holds any more are let go now and then, not every frame.
constexpr int kFramesBetweenCleanups = 120;

// Handed over every few thousand triangles, so that a software rasteriser draws while the
// rest is still being given, not after.
constexpr int kTrianglesPerHandOver = 4000;

// Sets depth writes along with the blending: blended things are still tested against depth but
// leave no depth behind, so they cannot hide what is drawn after them.
void SetBlend(BlendMode blend) {
  if (blend == BlendMode::OPAQUE) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // The alpha channel gets its own factors so that blending never thins an opaque target: source
  // alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
  // 0.75.
  if (blend == BlendMode::ADDITIVE)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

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
  // Attribute 0 has already recorded the quad buffer, so this binding changes only the attributes
  // set after it. The caller must set those before binding another array buffer or vertex array.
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

// One instanced draw of the quad per record, the records streamed into `instances`.
template <class Record>
void DrawQuads(GLuint vertexArray, GLuint instances, const std::vector<Record>& records,
               RenderContext& context) {
  // The shader program is the caller's to choose. Record must be the struct whose stride and
  // offsets the constructor recorded in this vertex array.
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // Fresh storage each time lets GL keep the old contents for draws still under way. The buffer's
  // name stays the same, so the vertex array's recorded pointers still hold.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(Record)),
               records.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(records.size()));
  context.CountDrawCall();
}

// The sun, the ambient and the haze, the same for every world object of the frame.
void SetWorldUniforms(ShaderProgram& world, const WorldView& view, Color sky) {
  const Vector3 light = Vector3(-0.45f, 0.85f, -0.4f).normalized();
  world.Use();
  glUniformMatrix4fv(world.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(world.Uniform("uLightDirection"), light.x, light.y, light.z);
  glUniform3f(world.Uniform("uLightColor"), 0.78f, 0.70f, 0.58f);
  glUniform3f(world.Uniform("uSkyAmbient"), 0.50f, 0.56f, 0.66f);
  glUniform3f(world.Uniform("uGroundAmbient"), 0.42f, 0.36f, 0.30f);
  glUniform3f(world.Uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
  glUniform3f(world.Uniform("uFogColor"), sky.r, sky.g, sky.b);
  // From 45 to 160 away, up to 0.85 of the sky. The slope is worked out here: a division
  // in the pixel program runs at every pixel of the ground.
  constexpr float kHazeFrom = 45.0f, kHazeFull = 160.0f, kHazeMost = 0.85f;
  // The slope is 0.85 / 115, about 0.0074 per unit of distance: at 100 away the haze is 55 *
  // 0.0074, about 0.41.
  glUniform3f(world.Uniform("uHaze"), kHazeFrom, kHazeMost / (kHazeFull - kHazeFrom), kHazeMost);
  // Unit 0 is the one DrawInstances binds its texture to.
  glUniform1i(world.Uniform("uTexture"), 0);
}

}  // namespace

// Needs a current GL context, as does the destructor.
WorldPass::WorldPass(std::string dataDir, PoseSource poses)
    : m_DataDir(std::move(dataDir)),
      m_World{{ShaderProgram("world"), ShaderProgram("world", {"PIXEL_HAZE"})},
              {ShaderProgram("world", {"TEXTURED"}),
               ShaderProgram("world", {"TEXTURED", "PIXEL_HAZE"})}},
      m_Shadow("shadow"),
      m_Particle("particle"),
      m_List(std::move(poses)) {
  glGenBuffers(1, &m_InstanceBuffer);
  // Two triangles, six corners: the 6 that DrawQuads draws per instance.
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenBuffers(1, &m_QuadBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_QuadBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);

  m_ShadowVao = QuadInstances(m_QuadBuffer, m_ShadowBuffer);
  // Reads the first four floats of BlobShadow, so what stands at the head of that struct matters.
  // The Billboard attributes below likewise take center from offset 0; its depth is not passed to
  // the shader but still counts in the stride.
  InstanceAttribute(1, 4, sizeof(BlobShadow), 0);
  InstanceAttribute(2, 1, sizeof(BlobShadow), offsetof(BlobShadow, strength));
  m_ParticleVao = QuadInstances(m_QuadBuffer, m_ParticleBuffer);
  InstanceAttribute(1, 4, sizeof(Billboard), 0);
  InstanceAttribute(2, 4, sizeof(Billboard), offsetof(Billboard, color));
  InstanceAttribute(3, 3, sizeof(Billboard), offsetof(Billboard, right));
  InstanceAttribute(4, 3, sizeof(Billboard), offsetof(Billboard, up));
  glBindVertexArray(0);
}

WorldPass::~WorldPass() {
  glDeleteVertexArrays(1, &m_ShadowVao);
  glDeleteVertexArrays(1, &m_ParticleVao);
  GLuint buffers[] = {m_InstanceBuffer, m_QuadBuffer, m_ShadowBuffer, m_ParticleBuffer};
  glDeleteBuffers(4, buffers);
}

// Uploads on first use. The pointer stays good while other meshes are added, since unordered_map
// does not move its elements, but not after FreeForgottenMeshes has erased this one.
const GpuMesh* WorldPass::Uploaded(MeshId mesh) {
  auto it = m_Uploaded.find(mesh);
  if (it != m_Uploaded.end())
    return &it->second;
  const std::shared_ptr<const Mesh> source = m_Meshes.Source(mesh);
  if (!source)
    return nullptr;
  return &m_Uploaded.try_emplace(mesh, *source).first->second;
}

// Each file is loaded at its first use and kept as long as the pass, so later frames cost only a
// lookup.
GLuint WorldPass::TextureFor(TextureId texture) {
  if (texture == 0)
    return 0;
  auto it = m_Textures.find(texture);
  if (it == m_Textures.end())
    it = m_Textures.emplace(texture, LoadTextureFile(m_DataDir + "/" + m_List.textureFile(texture)))
             .first;
  return it->second.id();
}

// Ids are never given out twice, so an erased one cannot belong to a newer mesh. An id that was
// never uploaded is simply not found.
void WorldPass::FreeForgottenMeshes() {
  for (MeshId mesh : m_Meshes.TakeForgotten())
    m_Uploaded.erase(mesh);
}

void WorldPass::DrawInstances(MeshId mesh, TextureId texture, const WorldInstance* instances,
                              int count, RenderContext& context) {
  if (count <= 0)
    return;
  const GpuMesh* gpu = Uploaded(mesh);
  if (!gpu)
    return;
  // The program is picked by the GL name, not the TextureId, so a texture whose name is 0 is drawn
  // with the untextured program.
  const GLuint textureName = TextureFor(texture);
  const WorldMeshes::Entry* entry = m_Meshes.Find(mesh);
  m_World[textureName != 0][entry && entry->flat()].Use();
  // The pointers below are recorded in this mesh's own vertex array, while the instance buffer is
  // shared by all meshes. Only pointers are set here: attributes 3 to 10 must already be enabled
  // there and advance once per instance.
  glBindVertexArray(gpu->vertexArray());
  glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(WorldInstance)), instances,
               GL_STREAM_DRAW);
  const GLsizei stride = sizeof(WorldInstance);
  // The byte offsets follow WorldInstance: rows at 0, 16 and 32 (attributes 3 to 5), normal
  // columns at 48, 60 and 72 (8 to 10), color at 84 and extra at 100. A change to the struct must
  // be matched here and in the shader.
  for (int row = 0; row < 3; ++row)
    glVertexAttribPointer(3 + row, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(row * 4 * sizeof(float)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(WorldInstance, color)));
  glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(WorldInstance, extra)));
  for (int column = 0; column < 3; ++column)
    glVertexAttribPointer(
        8 + column, 3, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(offsetof(WorldInstance, normal) + column * 3 * sizeof(float)));
  if (textureName) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureName);
  }
  glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount(), GL_UNSIGNED_INT, nullptr, count);
  context.CountDrawCall();
  m_InstancesDrawn += count;
  // 36 indices are 12 triangles, so 400 instances add 4800 and pass the limit of 4000. The check
  // comes after the draw, so one large batch is never split.
  m_TrianglesNotHandedOver += gpu->indexCount() / 3 * count;
  if (m_TrianglesNotHandedOver >= kTrianglesPerHandOver) {
    HandOverToRasteriser();
    m_TrianglesNotHandedOver = 0;
  }
}

void WorldPass::DrawOpaque(RenderContext& context) {
  // Flat meshes (the ground, the path) go last: they lie behind everything, so the depth
  // test spares most of their pixels.
  SetBlend(BlendMode::OPAQUE);
  // Batches left empty this frame are still in the list; DrawInstances returns at once for their
  // count of 0.
  for (bool flat : {false, true}) {
    for (const WorldBatch& batch : m_List.opaque()) {
      if (batch.flat == flat)
        DrawInstances(batch.mesh, batch.texture, batch.instances.data(),
                      static_cast<int>(batch.instances.size()), context);
    }
  }
}

// Leaves culling off, which the particles rely on, so they show whichever way they face.
void WorldPass::DrawShadows(const Matrix4x4& viewProjection, RenderContext& context) {
  // Shadows lie on the ground, under everything translucent.
  glDisable(GL_CULL_FACE);
  SetBlend(BlendMode::ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the shadows towards the viewer in depth, so they win against the ground
  // they lie on instead of flickering with it.
  glPolygonOffset(-1.0f, -4.0f);
  m_Shadow.Use();
  glUniformMatrix4fv(m_Shadow.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  glUniform3f(m_Shadow.Uniform("uShadowColor"), 0.16f, 0.12f, 0.16f);
  const std::vector<BlobShadow>& shadows = m_List.shadows();
  if (!shadows.empty()) {
    DrawQuads(m_ShadowVao, m_ShadowBuffer, shadows, context);
  }
  // Left on, the offset would shift the translucent objects and particles too.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldPass::DrawTranslucent(RenderContext& context) {
  // Back to front; neighbours with the same look share a draw.
  const std::vector<TranslucentDraw>& translucent = m_List.translucent();
  if (translucent.empty())
    return;
  glEnable(GL_CULL_FACE);
  size_t start = 0;
  while (start < translucent.size()) {
    const TranslucentDraw& first = translucent[start];
    m_Run.clear();
    size_t end = start;
    // Only neighbours are joined, to keep the order: looks A A B A make three draws, because
    // moving the last A to the first pair would put it behind B. The first object always matches
    // itself, so each run holds at least one and the outer loop moves on.
    while (end < translucent.size() && translucent[end].mesh == first.mesh &&
           translucent[end].texture == first.texture && translucent[end].blend == first.blend) {
      m_Run.push_back(translucent[end].instance);
      ++end;
    }
    SetBlend(first.blend);
    DrawInstances(first.mesh, first.texture, m_Run.data(), static_cast<int>(m_Run.size()), context);
    start = end;
  }
  glDisable(GL_CULL_FACE);
}

// Expects m_Particle to be in use with its view projection set, which Draw does just before.
void WorldPass::DrawParticles(const std::vector<Billboard>& particles, BlendMode blend,
                              RenderContext& context) {
  if (particles.empty())
    return;
  SetBlend(blend);
  DrawQuads(m_ParticleVao, m_ParticleBuffer, particles, context);
  m_ParticlesDrawn += static_cast<int>(particles.size());
}

void WorldPass::Draw(RenderContext& context) {
  // Reset before the early return below, so a frame without a camera or scene reports nothing
  // drawn.
  m_InstancesDrawn = 0;
  m_ParticlesDrawn = 0;
  m_TrianglesNotHandedOver = 0;
  ++m_Frame;
  Camera* camera = Camera::main();
  const Color sky = camera ? camera->m_BackgroundColor : Color(0.55f, 0.78f, 0.95f, 1);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Scene* scene = SceneManager::GetActiveScene();
  if (!camera || !scene)
    return;

  const WorldView view = WorldView::Of(*camera, context.viewport.height);
  m_List.Build(*scene, view, m_Meshes);
  // Gathering can register meshes, and a new mesh at a reused address forgets the old one; its
  // upload goes before anything is drawn.
  FreeForgottenMeshes();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // front faces run clockwise (see Mesh)

  // Uniforms belong to a program, so each of the four variants needs its own copy; DrawInstances
  // then only switches between them.
  for (auto& byHaze : m_World) {
    for (ShaderProgram& world : byHaze)
      SetWorldUniforms(world, view, sky);
  }

  DrawOpaque(context);
  DrawShadows(view.viewProjection, context);
  DrawTranslucent(context);
  if (!m_List.alphaParticles().empty() || !m_List.additiveParticles().empty()) {
    // Has to come after DrawTranslucent, whose DrawInstances calls switch to a world program.
    m_Particle.Use();
    glUniformMatrix4fv(m_Particle.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
    DrawParticles(m_List.alphaParticles(), BlendMode::ALPHA, context);
    DrawParticles(m_List.additiveParticles(), BlendMode::ADDITIVE, context);
  }

  // Also turns depth writes back on. glClear obeys the depth mask, so without this the next frame
  // would start with this frame's depth.
  SetBlend(BlendMode::OPAQUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  if (m_Frame % kFramesBetweenCleanups == 0) {
    m_List.DropEmptyBatches();
    // Must run before the freeing below: it queues the ids whose uploads are then erased.
    m_Meshes.ForgetUnheld();
    FreeForgottenMeshes();
  }
}

}  // namespace engine
