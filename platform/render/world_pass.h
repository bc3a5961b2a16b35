#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl.h"

#include "platform/anim/pose_source.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gl_texture.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/render_pass.h"
#include "platform/render/world_draw_list.h"
#include "platform/render/world_meshes.h"

namespace engine {

// Draws the world's draw list as seen from Camera.main, lit by one warm sun and a
// sky/ground ambient, over the camera's background colour: opaque batches as one instanced
// draw each (flat ones last), then the blob shadows, the translucent objects back to front
// and the particles as billboards. Meshes upload once each and go once nobody holds them.
class WorldPass : public RenderPass {
 public:
  // dataDir: where material textures are read from; poses: how figures move. Compiles the
  // world shaders (throws RenderError when one fails).
  explicit WorldPass(std::string dataDir, PoseSource poses = {});
  ~WorldPass() override;
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  const char* name() const override { return "world"; }
  void Draw(RenderContext& context) override;

  // Figures of the last frame drawn (for tests and benchmarks).
  int instancesDrawn() const { return m_InstancesDrawn; }
  int particlesDrawn() const { return m_ParticlesDrawn; }

 private:
  // Null when the mesh is gone.
  const GpuMesh* Uploaded(MeshId mesh);
  GLuint TextureFor(TextureId texture);
  void FreeForgottenMeshes();
  void DrawOpaque(RenderContext& context);
  void DrawShadows(const Matrix4x4& viewProjection, RenderContext& context);
  void DrawTranslucent(RenderContext& context);
  void DrawInstances(MeshId mesh, TextureId texture, const WorldInstance* instances, int count,
                     RenderContext& context);
  void DrawParticles(const std::vector<Billboard>& particles, BlendMode blend,
                     RenderContext& context);

  std::string m_DataDir;
  // By [textured][hazed per pixel]: flat meshes (the ground, the path) have triangles too
  // big for the haze to be mixed in at their corners.
  ShaderProgram m_World[2][2];
  ShaderProgram m_Shadow;
  ShaderProgram m_Particle;
  GLuint m_InstanceBuffer = 0;
  GLuint m_QuadBuffer = 0;
  GLuint m_ShadowVao = 0;
  GLuint m_ShadowBuffer = 0;
  GLuint m_ParticleVao = 0;
  GLuint m_ParticleBuffer = 0;
  WorldMeshes m_Meshes;
  WorldDrawList m_List;
  std::unordered_map<MeshId, GpuMesh> m_Uploaded;
  std::unordered_map<TextureId, Texture> m_Textures;
  std::vector<WorldInstance> m_Run;  // neighbouring translucent objects drawn together
  int m_InstancesDrawn = 0;
  int m_ParticlesDrawn = 0;
  int m_TrianglesNotHandedOver = 0;  // drawn since the last hand-over this frame
  int m_Frame = 0;
};

}  // namespace engine
