#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl.h"

namespace engine {

// The folder the renderer's shader files are kept in (platform/render/shaders/ of the
// source tree unless LT_SHADER_DIR says otherwise at run time).
std::string ShaderDirectory();

// A linked GL program from <name>.vert and <name>.frag in ShaderDirectory(). Construction
// throws RenderError naming the file and the driver's log when a file is missing or the
// shader does not compile or link.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  explicit ShaderProgram(const std::string& name);
  // The same files with `#define D` for each of `defines` after their version line: one
  // file, several programs, each without the work of the others' branches.
  ShaderProgram(const std::string& name, const std::vector<std::string>& defines);
  ShaderProgram(const std::string& name, const std::string& vertexSource,
                const std::string& fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ShaderProgram(ShaderProgram&& other) noexcept { *this = std::move(other); }
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;

  GLuint id() const { return m_Program; }
  const std::string& name() const { return m_Name; }
  void Use() const { glUseProgram(m_Program); }
  // -1 when the program has no such active uniform (the GL calls then do nothing).
  GLint Uniform(const char* uniformName);

 private:
  std::string m_Name;
  GLuint m_Program = 0;
  std::unordered_map<std::string, GLint> m_Uniforms;
};

}  // namespace engine
