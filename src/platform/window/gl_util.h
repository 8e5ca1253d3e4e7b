#pragma once
// Small OpenGL helpers: shader programs with readable errors, image textures.
#include <string>

#include <epoxy/gl.h>

namespace hunt {

/// Compiles and links a program; 0 with `error` naming the stage and the driver's log.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

/// A linear-filtered, edge-clamped 2D texture of `w` × `h` RGBA8 pixels (rows tightly packed); the
/// caller keeps its pixels.
GLuint uploadRgbaTexture(const unsigned char* pixels, int w, int h);

}  // namespace hunt
