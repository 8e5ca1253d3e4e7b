#pragma once
// The lights of a view into the mesh shader: the sun (or none), the other directional lights
// first, then the nearest point and spot lights, at most eight.
#include <vector>

#include "platform/math/math.h"

namespace hunt {

class Light;
struct MeshProgram;

void uploadLights(const MeshProgram& mesh, const std::vector<Light*>& lights, const Light* sun, Vec3 eye);

}  // namespace hunt
