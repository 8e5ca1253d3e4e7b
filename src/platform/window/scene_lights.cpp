/*
 * Picks at most kMaxLights lights for one view and writes them to the mesh shader's uniforms.
 * choose fills the slots once per view, upload then sends the sun and every slot, and
 * uploadReaching narrows the list for one draw without touching the sun. Both uploads go through
 * send and write to whichever program is in use, so it must be the one whose locations are passed.
 */
#include "platform/window/scene_lights.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/window/mesh_program.h"
#include "platform/window/render_math.h"

namespace hunt {

void ViewLights::choose(const std::vector<Light*>& lights, const Light* sun, Vec3 eye) {
    m_sun = sun;
    // Directional ones first, then the nearest point and spot lights.
    int count = 0;
    for (const Light* l : lights)
        if (l != sun && l->lightType == LightType::Directional && count < kMaxLights)
            m_slots[count++] = {glm::vec4(-normalized(l->transform().forward()), -1), glm::vec4(linear(l->color) * l->intensity, -2),
                                glm::vec3(0)};
    // Slots below this index hold directional lights, which the replacement loop never evicts.
    const int directional = count;
    for (const Light* l : lights) {
        if (l->lightType == LightType::Directional || l->range <= 0) continue;
        const Vec3 p = l->transform().position();
        // The cosine of half the angle: a 60 degree spot stores cos 30, about 0.866. The -2 of
        // other lights lies below every cosine.
        const float cone = l->lightType == LightType::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
        const Slot s{glm::vec4(p, l->range), glm::vec4(linear(l->color) * l->intensity, cone), normalized(l->transform().forward())};
        if (count < kMaxLights) {
            m_slots[count++] = s;
            continue;
        }
        // Full: replace the farthest point light when this one is nearer.
        int far = -1;
        // Starting from the new light's own distance means only a farther slot can lose its place.
        // With slots at 10, 40 and 25 m, a light at 20 m replaces the one at 40, while one at 50 m
        // leaves far at -1 and is dropped.
        float farDist = distance(p, eye);
        for (int i = directional; i < count; ++i) {
            const float d = distance(glm::vec3(m_slots[i].position), eye);
            if (d > farDist) {
                farDist = d;
                far = i;
            }
        }
        if (far >= 0) m_slots[far] = s;
    }
    m_count = count;
}

void ViewLights::upload(const MeshProgram& mesh) const {
    const auto& u = mesh.u;
    if (m_sun) {
        const Vec3 toSun = -normalized(m_sun->transform().forward());
        glUniform3fv(u.sunDir, 1, glm::value_ptr(toSun));
        // Sunlight is several times brighter than the sky's light; the tone curve brings it back to the screen.
        glUniform3fv(u.sunColor, 1, glm::value_ptr(linear(m_sun->color) * m_sun->intensity * 2.0f));
    } else {
        // Black removes the sun's light, and the direction is still a unit vector.
        glUniform3f(u.sunColor, 0, 0, 0);
        glUniform3f(u.sunDir, 0, 1, 0);
    }
    const Slot* all[kMaxLights];
    for (int i = 0; i < m_count; ++i) all[i] = &m_slots[static_cast<size_t>(i)];
    send(mesh, all, m_count);
}

void ViewLights::uploadReaching(const MeshProgram& mesh, Vec3 center, float radius) const {
    const Slot* reaching[kMaxLights];
    int count = 0;
    for (int i = 0; i < m_count; ++i) {
        const Slot& s = m_slots[static_cast<size_t>(i)];
        if (s.color.r == 0 && s.color.g == 0 && s.color.b == 0) continue;  // switched down to nothing
        // The shader lights nothing at or past the range.
        if (s.position.w >= 0 && distance(glm::vec3(s.position), center) >= s.position.w + radius) continue;
        reaching[count++] = &s;
    }
    send(mesh, reaching, count);
}

// Gathers the scattered slots into contiguous arrays, as glUniform*v reads them. With no lights
// only the count is written, and older array values stay behind it.
void ViewLights::send(const MeshProgram& mesh, const Slot* const* slots, int count) const {
    const auto& u = mesh.u;
    glm::vec4 pos[kMaxLights], col[kMaxLights];
    glm::vec3 dir[kMaxLights];
    for (int i = 0; i < count; ++i) {
        pos[i] = slots[i]->position;
        col[i] = slots[i]->color;
        dir[i] = slots[i]->direction;
    }
    glUniform1i(u.lightCount, count);
    if (count > 0) {
        glUniform4fv(u.lightPos, count, glm::value_ptr(pos[0]));
        glUniform4fv(u.lightColor, count, glm::value_ptr(col[0]));
        glUniform3fv(u.lightDir, count, glm::value_ptr(dir[0]));
    }
}

}  // namespace hunt
