/*
 * Answers name lookups on a loaded model and derives its rest-pose transforms and bounding radius.
 * Lookups scan in order, so the first of several equal names wins.
 */
#include "platform/render/model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace hunt {

int Model::findNode(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result points into `animations`, so it dangles once that vector reallocates.
const ModelAnimation* Model::findAnimation(std::string_view name) const {
    for (const ModelAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

std::vector<glm::mat4> Model::restGlobals() const {
    std::vector<glm::mat4> g(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        const glm::mat4 local = composeTransform(n.position, n.rotation, n.scale);
        // One forward pass is enough because a parent precedes its children, so its global is
        // already final here.
        g[i] = n.parent >= 0 ? g[static_cast<size_t>(n.parent)] * local : local;
    }
    return g;
}

float Model::radius() const {
    const Vec3 far = glm::max(glm::abs(boundsMin), glm::abs(boundsMax));
    return glm::length(far);
}

glm::mat4 composeTransform(Vec3 position, Quat rotation, Vec3 scale) {
    // Scaling the rotation's columns and setting the last one gives translation · rotation · scale
    // without multiplying matrices.
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1);
    return m;
}

}  // namespace hunt
