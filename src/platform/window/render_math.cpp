/*
 * Converts colours for lighting and tests spheres against planes taken from a view-projection
 * matrix.
 */
#include "platform/window/render_math.h"

#include <glm/geometric.hpp>
#include <glm/exponential.hpp>

namespace hunt {

// Negative channels are clamped first, as pow is undefined for them.
glm::vec3 linear(const Color& c) { return glm::pow(glm::max(glm::vec3(c.r, c.g, c.b), glm::vec3(0)), glm::vec3(2.2f)); }

FrustumPlanes frustumPlanes(const glm::mat4& m) {
    // GLM indexes by column, so these gather the rows.
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    FrustumPlanes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Unit normals make plane results true distances, comparable with a radius.
    for (auto& q : p) q /= glm::length(glm::vec3(q));
    return p;
}

bool sphereVisible(const FrustumPlanes& planes, Vec3 c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

}  // namespace hunt
