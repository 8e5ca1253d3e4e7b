#pragma once
// What one frame of the scene renderer drew, and where the main camera looked.
#include <glm/mat4x4.hpp>

#include "platform/math/math.h"

namespace hunt {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int shadowCascades = 0;  ///< sun shadow maps drawn, each covering a slice of the view
    int trails = 0;  ///< trail ribbons drawn, over all cameras
    int flares = 0;  ///< lens-flare glares drawn, over all cameras
    int plants = 0;         ///< plant instances drawn
    int terrainChunks = 0;  ///< terrain chunks drawn
    int viewWidth = 0, viewHeight = 0;  ///< px the 3D view was drawn at (less than the window at low quality)
};

/// Where the main camera looked in the last frame (for gizmos and flares drawn over it).
struct CameraView {
    bool valid = false;
    glm::mat4 viewProj{1};
    int x = 0, y = 0, width = 0, height = 0;  ///< px, viewport from the bottom left
    Vec3 position{0, 0, 0};
    /// Where the view's depth is: a GL framebuffer drawn at `depthScale` of the window's px (0: the window's own).
    unsigned depthFramebuffer = 0;
    float depthScale = 1;
};

}  // namespace hunt
