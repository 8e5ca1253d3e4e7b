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

namespace {

struct LightSlot {
    glm::vec4 position;  // xyz: position, or direction toward the light; w: range, < 0 for directional
    glm::vec4 color;     // rgb × intensity; w: cos of the spot's half cone, -2 for no cone
    glm::vec3 direction; // spot: where it points
};
constexpr int kMaxLights = 8;

}  // namespace

void uploadLights(const MeshProgram& mesh, const std::vector<Light*>& lights, const Light* sun, Vec3 eye) {
    const auto& u = mesh.u;
    if (sun) {
        const Vec3 toSun = -normalized(sun->transform().forward());
        glUniform3fv(u.sunDir, 1, glm::value_ptr(toSun));
        // Sunlight is several times brighter than the sky's light; the tone curve brings it back to the screen.
        glUniform3fv(u.sunColor, 1, glm::value_ptr(linear(sun->color) * sun->intensity * 2.0f));
    } else {
        glUniform3f(u.sunColor, 0, 0, 0);
        glUniform3f(u.sunDir, 0, 1, 0);
    }
    // The other lights: directional ones first, then the nearest point and spot lights.
    std::array<LightSlot, kMaxLights> slots{};
    int count = 0;
    for (const Light* l : lights)
        if (l != sun && l->lightType == LightType::Directional && count < kMaxLights)
            slots[count++] = {glm::vec4(-normalized(l->transform().forward()), -1), glm::vec4(linear(l->color) * l->intensity, -2),
                              glm::vec3(0)};
    const int directional = count;
    for (const Light* l : lights) {
        if (l->lightType == LightType::Directional || l->range <= 0) continue;
        const Vec3 p = l->transform().position();
        const float cone = l->lightType == LightType::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
        LightSlot s{glm::vec4(p, l->range), glm::vec4(linear(l->color) * l->intensity, cone), normalized(l->transform().forward())};
        if (count < kMaxLights) {
            slots[count++] = s;
            continue;
        }
        // Full: replace the farthest point light when this one is nearer.
        int far = -1;
        float farDist = distance(p, eye);
        for (int i = directional; i < count; ++i) {
            const float d = distance(glm::vec3(slots[i].position), eye);
            if (d > farDist) {
                farDist = d;
                far = i;
            }
        }
        if (far >= 0) slots[far] = s;
    }
    glm::vec4 pos[kMaxLights], col[kMaxLights];
    glm::vec3 dir[kMaxLights];
    for (int i = 0; i < count; ++i) {
        pos[i] = slots[i].position;
        col[i] = slots[i].color;
        dir[i] = slots[i].direction;
    }
    glUniform1i(u.lightCount, count);
    if (count > 0) {
        glUniform4fv(u.lightPos, count, glm::value_ptr(pos[0]));
        glUniform4fv(u.lightColor, count, glm::value_ptr(col[0]));
        glUniform3fv(u.lightDir, count, glm::value_ptr(dir[0]));
    }
}

}  // namespace hunt
