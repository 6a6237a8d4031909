#pragma once
// Compiling and linking a GLSL 330 program (a failure logs the driver's message and gives program 0),
// and describing interleaved vertex streams.

#include <epoxy/gl.h>

namespace engine::gl {

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// Enables vertex attribute `index`: `components` values at `offsetFloats` floats into vertices of
// `strideFloats` floats each (ints travel bit for bit in float slots).
void FloatAttribute(GLuint index, GLint components, int strideFloats, int offsetFloats);
void IntAttribute(GLuint index, GLint components, int strideFloats, int offsetFloats);

}  // namespace engine::gl
