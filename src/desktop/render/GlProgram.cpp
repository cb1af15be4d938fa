/*
 * Builds a shader program in the constructor and remembers its uniform locations as they are asked
 * for. A failed compile or link is logged and leaves the program name at 0, which valid() reports,
 * so callers check that before use().
 */
#include "desktop/render/GlProgram.h"

#include <spdlog/spdlog.h>

namespace {
GLuint compile(GLenum kind, const char* source, const char* name) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    spdlog::error("shader {} ({}) does not compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (vs == 0 || fs == 0) {
    // One of the two may be 0 here; OpenGL ignores deleting shader 0.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return;
  }
  mn_Program = glCreateProgram();
  glAttachShader(mn_Program, vs);
  glAttachShader(mn_Program, fs);
  glLinkProgram(mn_Program);
  // The shaders are still attached, so this only marks them: they go when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(mn_Program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetProgramInfoLog(mn_Program, sizeof log, nullptr, log);
    spdlog::error("shader {} does not link: {}", name, log);
    glDeleteProgram(mn_Program);
    mn_Program = 0;
  }
}

GlProgram::~GlProgram() {
  if (mn_Program != 0) {
    glDeleteProgram(mn_Program);
  }
}

// A name the linked program does not use gives -1, which is remembered too; the glUniform calls
// silently ignore that location.
GLint GlProgram::uniform(const char* name) {
  const auto it = mlst_Uniforms.find(name);
  if (it != mlst_Uniforms.end()) {
    return it->second;
  }
  const GLint location = glGetUniformLocation(mn_Program, name);
  mlst_Uniforms.emplace(name, location);
  return location;
}
