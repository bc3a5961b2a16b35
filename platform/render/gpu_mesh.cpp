/*
 * Interleaves a mesh's vertices into one buffer of eight floats each, uploads it with the indices
 * and records the layout in a vertex array. Construction and destruction both need the GL context
 * to be current.
 */
#include "platform/render/gpu_mesh.h"

#include <vector>

#include "platform/mesh/mesh.h"

namespace engine {

GpuMesh::GpuMesh(const Mesh& mesh) {
  const Mesh* source = &mesh;
  // Declared outside the branch because source may point at it until the upload is done.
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
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = vertices[i];
    const Vector3 n = i < normals.size() ? normals[i] : Vector3::up();
    // Missing texture coordinates get a default, so each vertex still fills its eight floats.
    const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
  }
  // Converted to GLuint, so draws must use GL_UNSIGNED_INT.
  const std::vector<GLuint> indices(source->triangles().begin(), source->triangles().end());
  m_IndexCount = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &m_VertexArray);
  glGenBuffers(1, &m_VertexBuffer);
  glGenBuffers(1, &m_IndexBuffer);
  glBindVertexArray(m_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // 32 bytes per vertex: position at 0, normal at 12, texture coordinate at 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(6 * sizeof(float)));
  // The vertex array remembers this binding, so it must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
               indices.data(), GL_STATIC_DRAW);
  // These advance once per instance but get no pointer here: an instance buffer has to be attached
  // to this vertex array before drawing.
  for (GLuint attribute = 3; attribute <= 10; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  // Unbound so that later attribute or index buffer calls do not alter this mesh's layout.
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &m_VertexArray);
  glDeleteBuffers(1, &m_VertexBuffer);
  glDeleteBuffers(1, &m_IndexBuffer);
}

}  // namespace engine
