#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/gl.h"

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_shape.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gl_texture.h"
#include "platform/render/render_pass.h"

namespace engine {

class Mesh;
class MeshFilter;

// The world seen from Camera.main: every active MeshRenderer with its MeshFilter's mesh and
// material, lit by one warm sun and a sky/ground ambient, over the camera's background
// colour; soft blob shadows under figures, props and the chest; particles as camera-facing
// billboards. Opaque objects are batched into one instanced draw per (mesh, texture): the
// colour travels per instance, procedural shapes share one unit mesh per shape and meshes
// upload once. Alpha-blended and additive objects follow, back to front.
class WorldPass : public RenderPass {
 public:
  // dataDir: where material textures are read from. Compiles the world shaders (throws
  // RenderError when one fails).
  explicit WorldPass(std::string dataDir);
  ~WorldPass() override;

  const char* name() const override { return "world"; }
  void Draw(RenderContext& context) override;

  // Figures of the last frame drawn (for tests and benchmarks).
  int instancesDrawn() const { return m_InstancesDrawn; }
  int particlesDrawn() const { return m_ParticlesDrawn; }

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    Vector3 boundsMin;
    Vector3 boundsMax;
    std::weak_ptr<const Mesh> source;
  };
  struct Instance {
    float rows[12];   // the model matrix's top three rows (the fourth is 0 0 0 1)
    float normal[9];  // columns of the normals' matrix (model's inverse transpose, unscaled)
    float color[4];
    float extra[2];  // flash, unlit
  };
  struct Batch {
    GpuMesh* mesh = nullptr;
    GLuint texture = 0;
    BlendMode blend = BlendMode::OPAQUE;
    std::vector<Instance> instances;
  };
  struct Transparent {
    GpuMesh* mesh;
    GLuint texture;
    BlendMode blend;
    float depth;
    Instance instance;
  };
  struct Shadow {
    float center[4];
    float strength;
  };
  struct Billboard {
    float center[4];
    float color[4];
    float right[3];
    float up[3];
    float depth;
  };

  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  // The GPU mesh of a filter's procedural shape; round shapes come coarse (1) or tiny (2)
  // on request.
  GpuMesh* ShapeMesh(const MeshFilter& filter, int coarseness);
  static bool IsFlat(const GpuMesh& mesh);
  static unsigned long long BatchKey(const GpuMesh* mesh, GLuint texture);
  // Drops the batches of `mesh` and every empty batch.
  void ForgetBatchesOf(const GpuMesh* mesh);
  GLuint TextureFor(const Material& material);
  void Gather(const Matrix4x4& viewProjection, Vector3 cameraPosition, Quaternion cameraRotation);
  void DrawInstances(GpuMesh& mesh, GLuint texture, const Instance* instances, int count,
                     RenderContext& context);
  void DrawShadows(RenderContext& context);
  void DrawParticles(const std::vector<Billboard>& particles, BlendMode blend,
                     RenderContext& context);

  std::string m_DataDir;
  ShaderProgram m_World;
  ShaderProgram m_Shadow;
  ShaderProgram m_Particle;
  GLuint m_InstanceBuffer = 0;
  GLuint m_QuadBuffer = 0;
  GLuint m_ShadowVao = 0;
  GLuint m_ShadowBuffer = 0;
  GLuint m_ParticleVao = 0;
  GLuint m_ParticleBuffer = 0;
  std::unordered_map<const Mesh*, GpuMesh> m_Meshes;
  std::unordered_map<std::string, Texture> m_Textures;
  std::map<std::tuple<MeshShape, int, float, float, float, float, float, float>,
           std::shared_ptr<const Mesh>>
      m_CoarseMeshes;
  float m_PixelsPerUnit = 1;  // pixels per world unit one unit in front of the camera

  // Rebuilt every frame, kept to reuse their memory.
  std::vector<Batch> m_Opaque;
  std::unordered_map<unsigned long long, size_t> m_BatchIndex;
  std::vector<Transparent> m_Transparent;
  std::vector<Shadow> m_Shadows;
  std::vector<Billboard> m_AlphaParticles;
  std::vector<Billboard> m_AdditiveParticles;
  int m_InstancesDrawn = 0;
  int m_ParticlesDrawn = 0;
  int m_Frame = 0;
};

}  // namespace engine
