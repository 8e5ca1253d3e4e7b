#pragma once
// The lights of a view into the mesh shader: the sun (or none), the other directional lights
// first, then the nearest point and spot lights, at most eight. Each draw gets only those that
// reach it: the shader loops over its lights for every pixel, and one out of range adds nothing.
#include <array>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/math/math.h"

namespace hunt {

class Light;
struct MeshProgram;

class ViewLights {
public:
    static constexpr int kMaxLights = 8;

    /// Chooses the lights seen from `eye` (world m).
    void choose(const std::vector<Light*>& lights, const Light* sun, Vec3 eye);
    /// The sun and every chosen light into the program in use.
    void upload(const MeshProgram& mesh) const;
    /// The chosen lights that give light within the sphere at `center` of `radius` m into the
    /// program in use (the sun stays as upload set it).
    void uploadReaching(const MeshProgram& mesh, Vec3 center, float radius) const;

private:
    struct Slot {
        glm::vec4 position;  // xyz: position, or direction toward the light; w: range, < 0 for directional
        glm::vec4 color;     // rgb × intensity; w: cos of the spot's half cone, -2 for no cone
        glm::vec3 direction; // spot: where it points
    };
    void send(const MeshProgram& mesh, const Slot* const* slots, int count) const;

    const Light* m_sun = nullptr;
    std::array<Slot, kMaxLights> m_slots{};
    int m_count = 0;
};

}  // namespace hunt
