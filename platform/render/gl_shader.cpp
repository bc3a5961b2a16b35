/*
 * Builds GL programs from shader text. A named program reads its two files, adds the defines after
 * the version line and hands both texts to the last constructor; Compile then swaps in the
 * platform's version line and compiles each stage before the two are linked. When compiling or
 * linking fails, the GL objects made so far are deleted and a RenderError carries the driver's
 * log. A finished program belongs to one ShaderProgram at a time, which also remembers its uniform
 * locations.
 */
#include "platform/render/gl_shader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/render/gl_context.h"
#include "platform/render/render_error.h"

#ifndef LT_SHADER_DIR
#define LT_SHADER_DIR "platform/render/shaders"
#endif

namespace engine {
namespace {

std::string ReadShaderFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw RenderError("cannot read shader file " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The driver's log on one line.
std::string OneLine(std::string log) {
  for (char& c : log) {
    if (c == '\n' || c == '\r')
      c = ' ';
  }
  while (!log.empty() && (log.back() == ' ' || log.back() == '\0'))
    log.pop_back();
  return log;
}

// The driver's log of a shader or a program, on one line.
template <class GetParameter, class GetLog>
std::string DriverLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so a reported length of 0 still yields a valid empty string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  getLog(object, length, nullptr, log.data());
  return OneLine(log.data());
}

// The platform's version line (and precisions) instead of the file's own version line.
std::string WithPlatformPreamble(const std::string& source) {
  // Text that does not begin with the version line, even if only a comment or blank line precedes
  // it, passes through unchanged and gets no platform precisions.
  if (source.rfind("#version", 0) != 0)
    return source;
  const std::size_t lineEnd = source.find('\n');
  return ShaderPreamble() +
         (lineEnd == std::string::npos ? std::string() : source.substr(lineEnd + 1));
}

// `#define` lines after the version line, which must stay first.
std::string WithDefines(const std::string& source, const std::vector<std::string>& defines) {
  std::string lines;
  for (const std::string& define : defines)
    lines += "#define " + define + "\n";
  if (source.rfind("#version", 0) != 0)
    return lines + source;
  // A text that is nothing but a version line gets a newline first, or the first define would be
  // glued to it.
  const std::size_t lineEnd = source.find('\n');
  if (lineEnd == std::string::npos)
    return source + "\n" + lines;
  return source.substr(0, lineEnd + 1) + lines + source.substr(lineEnd + 1);
}

GLuint Compile(GLenum stage, const std::string& source, const std::string& label) {
  GLuint shader = glCreateShader(stage);
  const std::string platformSource = WithPlatformPreamble(source);
  const char* text = platformSource.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = DriverLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    throw RenderError("shader " + label + " does not compile: " + log);
  }
  return shader;
}

}  // namespace

std::string ShaderDirectory() {
  // The environment is read on each call and wins over the built-in path; an empty value is
  // ignored.
  if (const char* dir = std::getenv("LT_SHADER_DIR"); dir && *dir)
    return dir;
  return LT_SHADER_DIR;
}

ShaderProgram::ShaderProgram(const std::string& name)
    : ShaderProgram(name, std::vector<std::string>{}) {}

ShaderProgram::ShaderProgram(const std::string& name, const std::vector<std::string>& defines)
    : ShaderProgram(
          name, WithDefines(ReadShaderFile(ShaderDirectory() + "/" + name + ".vert"), defines),
          WithDefines(ReadShaderFile(ShaderDirectory() + "/" + name + ".frag"), defines)) {}

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource)
    : m_Name(name) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name + ".vert");
  GLuint fragment = 0;
  // If the fragment stage fails, the vertex shader must be deleted here: no member holds it, and
  // the destructor does not run for a constructor that throws.
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name + ".frag");
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  m_Program = glCreateProgram();
  glAttachShader(m_Program, vertex);
  glAttachShader(m_Program, fragment);
  glLinkProgram(m_Program);
  // Attached shaders are only marked for deletion; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log has to be read before the program is deleted.
    const std::string log = DriverLog(m_Program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(m_Program);
    m_Program = 0;
    throw RenderError("shader " + name + " does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (m_Program)
    glDeleteProgram(m_Program);
}

// The move constructor also comes through here, with m_Program still 0. Clearing the source's id
// keeps two destructors from deleting the same program.
ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (m_Program)
      glDeleteProgram(m_Program);
    m_Name = std::move(other.m_Name);
    m_Program = other.m_Program;
    m_Uniforms = std::move(other.m_Uniforms);
    other.m_Program = 0;
  }
  return *this;
}

GLint ShaderProgram::Uniform(const char* uniformName) {
  auto it = m_Uniforms.find(uniformName);
  if (it != m_Uniforms.end())
    return it->second;
  // Locations are fixed once a program is linked, so -1 is cached too and a missing name is looked
  // up only once.
  GLint location = glGetUniformLocation(m_Program, uniformName);
  m_Uniforms.emplace(uniformName, location);
  return location;
}

}  // namespace engine
