#pragma once
// Small helpers the scene's passes share: colours into linear light and frustum culling.
#include <array>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/mat4x4.hpp>

#include "platform/math/math.h"
#include "platform/render/render_types.h"

namespace hunt {

using FrustumPlanes = std::array<glm::vec4, 6>;

/// Content colours are sRGB; lighting adds up in linear light.
glm::vec3 linear(const Color& c);

/// The six planes (ax + by + cz + d ≥ 0 inside) of a view-projection's frustum.
FrustumPlanes frustumPlanes(const glm::mat4& m);

/// False when the sphere lies wholly outside one of the planes.
bool sphereVisible(const FrustumPlanes& planes, Vec3 c, float r);

}  // namespace hunt
