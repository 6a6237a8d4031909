/*
 * Builds a linked program from two GLSL sources and describes vertex layouts to GL. BuildProgram
 * compiles both stages through Compile, links them, and returns either a program the caller owns
 * or 0, with the driver's message logged through InfoLog. The attribute helpers record into the
 * vertex array and array buffer bound at the time, so both must be bound before the call.
 */
#include "engine/render/gl/GlProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// The driver's message about a shader or program object.
template <class GetLength, class GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
  GLint length = 0;
  getLength(object, GL_INFO_LOG_LENGTH, &length);
  // One byte at least, so there is a buffer to pass even when the driver has no message.
  std::string message(static_cast<size_t>(length > 0 ? length : 1), '\0');
  getLog(object, length, nullptr, message.data());
  return message;
}

// Gives a shader the caller must delete, or 0 after deleting the failed one.
GLuint Compile(const char* name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  Log::Error("The {} {} shader does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
             InfoLog(shader, glGetShaderiv, glGetShaderInfoLog));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so errors in both are logged in one run. Deleting
  // shader 0 is silently ignored.
  if (vertex == 0 || fragment == 0) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked here; GL frees it along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  Log::Error("The {} shader program does not link: {}", name, InfoLog(program, glGetProgramiv, glGetProgramInfoLog));
  glDeleteProgram(program);
  return 0;
}

namespace {
const void* FloatOffset(int floats) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(floats) * sizeof(float));
}
}  // namespace

// Converts floats to bytes: a stride of 9 and an offset of 7 become 36 and 28.
void FloatAttribute(GLuint index, GLint components, int strideFloats, int offsetFloats) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(strideFloats * sizeof(float)),
                        FloatOffset(offsetFloats));
}

void IntAttribute(GLuint index, GLint components, int strideFloats, int offsetFloats) {
  glEnableVertexAttribArray(index);
  glVertexAttribIPointer(index, components, GL_INT, static_cast<GLsizei>(strideFloats * sizeof(float)),
                         FloatOffset(offsetFloats));
}

}  // namespace engine::gl
