#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/pose_source.h"
#include "platform/mesh/material.h"
#include "platform/render/blob_shadows.h"
#include "platform/render/world_meshes.h"
#include "platform/render/world_view.h"

namespace engine {

class Animator;
class Scene;

// One drawn object as the world shader reads it.
struct WorldInstance {
  float rows[12];   // the model matrix's top three rows (the fourth is 0 0 0 1)
  float normal[9];  // columns of the normals' matrix (model's inverse transpose, unscaled)
  float color[4];
  float extra[2];  // flash, unlit
};

// A particle drawn as a square facing along right x up.
struct Billboard {
  float center[4];  // x, y, z and the half size
  float color[4];
  float right[3];
  float up[3];
  float depth;
};

// 0: no texture; otherwise names one material texture file for the whole run.
using TextureId = std::uint32_t;

// Opaque objects of one mesh and texture: one instanced draw.
struct WorldBatch {
  MeshId mesh = 0;
  TextureId texture = 0;
  bool flat = false;
  std::vector<WorldInstance> instances;
};

struct TranslucentDraw {
  MeshId mesh;
  TextureId texture;
  BlendMode blend;
  float depth;  // along the view, for back-to-front order
  WorldInstance instance;
};

// What the world pass draws in a frame, gathered from a scene as a view sees it, with no
// GL: every active MeshRenderer with its MeshFilter's mesh and material, figures posed by
// the game's pose source, and particles. Most of a level lies behind or beyond the camera
// and is left out; what is seen a few pixels wide gets a coarser shape. Opaque objects
// are batched by (mesh, texture) and cast blob shadows; translucent ones and particles come
// back to front.
class WorldDrawList {
 public:
  explicit WorldDrawList(PoseSource poses = {});

  void Build(const Scene& scene, const WorldView& view, WorldMeshes& meshes);
  // Batches keep their place (and their memory) from frame to frame; the ones that stayed
  // empty in the last frame built go here.
  void DropEmptyBatches();

  const std::vector<WorldBatch>& opaque() const { return m_Opaque; }
  const std::vector<TranslucentDraw>& translucent() const { return m_Translucent; }
  const std::vector<BlobShadow>& shadows() const { return m_Shadows; }
  const std::vector<Billboard>& alphaParticles() const { return m_AlphaParticles; }
  const std::vector<Billboard>& additiveParticles() const { return m_AdditiveParticles; }
  // The texture file of a TextureId other than 0, as the material names it.
  const std::string& textureFile(TextureId texture) const { return m_TextureFiles[texture - 1]; }

 private:
  TextureId TextureOf(const Material& material);
  void AddOpaque(const WorldMeshes::Entry& mesh, TextureId texture, const WorldInstance& instance);
  void GatherParticles(const Scene& scene, const WorldView& view);

  PoseSource m_Poses;
  // Each figure's body pose about its root, worked out once a frame for all its parts.
  std::unordered_map<const Animator*, Matrix4x4> m_FigureFrames;
  std::vector<WorldBatch> m_Opaque;
  std::unordered_map<std::uint64_t, std::size_t> m_BatchIndex;
  std::vector<TranslucentDraw> m_Translucent;
  std::vector<BlobShadow> m_Shadows;
  std::vector<Billboard> m_AlphaParticles;
  std::vector<Billboard> m_AdditiveParticles;
  std::vector<std::string> m_TextureFiles;
  std::unordered_map<std::string, TextureId> m_TextureIds;
};

}  // namespace engine
