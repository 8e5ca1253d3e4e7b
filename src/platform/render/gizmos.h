#pragma once
// Debug lines that behaviours draw from onDrawGizmos (and the renderer adds for
// lights, cameras and renderers) while debug drawing is on. Headless nothing
// records them; the window draws them over the scene with the main camera.
#include <vector>

#include "platform/math/math.h"

namespace hunt {

class Gizmos {
public:
    struct Line {
        Vec3 a, b;
        Color color;
    };

    /// Colour of the following calls.
    static Color color;

    static void drawLine(Vec3 from, Vec3 to);
    static void drawRay(Vec3 from, Vec3 direction);
    /// Axis-aligned box of `size` (m) around `center`.
    static void drawWireCube(Vec3 center, Vec3 size);
    /// Three great circles of `radius` (m) around `center`.
    static void drawWireSphere(Vec3 center, float radius);

    // ---- the window ----
    /// Starts a frame's recording (clears the lines, colour back to white); calls outside a recording do nothing.
    static void begin();
    static void end();
    static const std::vector<Line>& lines();

private:
    static bool s_recording;
};

}  // namespace hunt
