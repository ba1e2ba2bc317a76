/*
 * Keeps the one shared record of the GL context (present or not, size, generation) and builds
 * shader programs for it. Attach has to run before CompileProgram, since its ES flag picks the
 * prelude put before both stages. A failed stage or link gives 0, with the log in `error` unless
 * that is null.
 */
#include "engine/render/RenderContext.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

const char* RenderContext::shaderPrelude() {
  return gles_ ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
               : "#version 330 core\n";
}

void RenderContext::Attach(bool gles, int w, int h) {
  gles_ = gles;
  width_ = w;
  height_ = h;
  available_ = true;
  // Counting starts at 0, so the first context is 1 and an object still holding 0 counts as stale.
  ++generation_;
}

void RenderContext::Resize(int w, int h) {
  width_ = w;
  height_ = h;
}

void RenderContext::Detach() { available_ = false; }

static unsigned Compile(GLenum type, const char* src, std::string* error) {
  GLuint s = glCreateShader(type);
  // GLSL wants #version ahead of other code, so the prelude goes first and `src` must not bring
  // its own.
  const char* parts[2] = {RenderContext::shaderPrelude(), src};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned RenderContext::CompileProgram(const char* vertex, const char* fragment, std::string* error) {
  if (!available_) {
    if (error) *error = "no GL context";
    return 0;
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are merely flagged here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace engine
