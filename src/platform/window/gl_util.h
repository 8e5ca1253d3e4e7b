#pragma once
// Small OpenGL helpers: shader programs with readable errors.
#include <string>

#include <epoxy/gl.h>

namespace hunt {

/// Compiles and links a program; 0 with `error` naming the stage and the driver's log.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace hunt
