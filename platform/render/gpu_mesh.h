#pragma once

#include "platform/render/gl.h"

namespace engine {

class Mesh;

// A mesh in GL buffers, laid out as the world shader reads it (position, normal, texture
// coordinate, then the per-instance attributes 3 to 10 of WorldInstance); the buffers go
// with it.
class GpuMesh {
 public:
  // A mesh without one normal per vertex gets its normals computed for the upload.
  explicit GpuMesh(const Mesh& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  GLuint vertexArray() const { return m_VertexArray; }
  GLsizei indexCount() const { return m_IndexCount; }

 private:
  GLuint m_VertexArray = 0;
  GLuint m_VertexBuffer = 0;
  GLuint m_IndexBuffer = 0;
  GLsizei m_IndexCount = 0;
};

}  // namespace engine
