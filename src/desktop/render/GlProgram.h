#pragma once
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

// A linked vertex and fragment shader pair with its uniform locations looked up once.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource, const char* name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return mn_Program != 0; }
  void use() const { glUseProgram(mn_Program); }
  GLint uniform(const char* name);

 private:
  GLuint mn_Program = 0;
  std::unordered_map<std::string, GLint> mlst_Uniforms;
};
