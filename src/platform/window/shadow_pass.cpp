/*
 * Draws the depth of shadow casters as seen from the sun, for the mesh shader to compare surfaces
 * against. render fits a sphere round each slice of the camera's view, points an orthographic
 * projection at it and keeps the resulting matrices, offsets and slice ends in members, which
 * apply later uploads. init has to succeed before render, and render has to run before apply, or
 * apply sends the values of an earlier frame. The texture and framebuffer are made on the first
 * render and again when the tile size or cascade count changes.
 */
#include "platform/window/shadow_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/window/gl_util.h"
#include "platform/window/mesh_cache.h"
#include "platform/window/model_items.h"
#include "platform/window/model_meshes.h"
#include "platform/window/mesh_program.h"
#include "platform/window/plant_renderer.h"
#include "platform/window/render_collect.h"
#include "platform/window/render_math.h"
#include "platform/window/render_stats.h"

namespace hunt {

namespace {

// skinMatrix is not defined here: withSkinning adds it in init, along with the bone uniforms
// looked up there. aInstance is a mat4 and so takes locations 3 to 6, which the instance buffers
// must match.
const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aInstance;
layout(location = 10) in vec4 aJoints;
layout(location = 11) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform int uInstanced;
void main() {
    if (uInstanced == 1) gl_Position = uViewProj * aInstance * vec4(aPos, 1.0);
    else gl_Position = uViewProj * uModel * (skinMatrix(aJoints, aWeights) * vec4(aPos, 1.0));
}
)";

// Empty because the target has no colour attachment; the depth is written without any shader
// output.
const char* kDepthFs = R"(#version 330 core
void main() {}
)";

}  // namespace

// Deleting needs the GL context current. The texture and framebuffer come from render, so they may
// still be 0 when the program exists.
ShadowPass::~ShadowPass() {
    if (!m_program) return;  // never initialised (or no context)
    if (m_tex) glDeleteTextures(1, &m_tex);
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    glDeleteProgram(m_program);
}

bool ShadowPass::init(std::string& error) {
    m_program = buildProgram("shadow", withSkinning(kDepthVs).c_str(), kDepthFs, error);
    if (!m_program) return false;
    m_model = glGetUniformLocation(m_program, "uModel");
    m_viewProj = glGetUniformLocation(m_program, "uViewProj");
    m_instanced = glGetUniformLocation(m_program, "uInstanced");
    m_boneCount = glGetUniformLocation(m_program, "uBoneCount");
    m_bones = glGetUniformLocation(m_program, "uBones");
    return true;
}

// cascades must lie between 1 and kMaxCascades, which sizes the slice ends and the per-cascade
// arrays. On success the viewport is left on the last tile and face culling is off, so the caller
// sets both as it needs them.
bool ShadowPass::render(const Camera& camera, float aspect, float farPlane, float distanceLimit, int size, int cascades,
                        const Light& sun, const std::vector<RenderItem>& items, const MeshCache& meshes, PlantRenderer& plants,
                        const MeshProgram& mesh, RenderStats& stats) {
    if (size != m_size || cascades != m_cascades) {
        if (!m_fbo) glGenFramebuffers(1, &m_fbo);
        if (m_tex) glDeleteTextures(1, &m_tex);
        glGenTextures(1, &m_tex);
        glBindTexture(GL_TEXTURE_2D, m_tex);
        // One tile per cascade, side by side.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size * cascades, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Lookups return the result of a depth comparison instead of the depth: 1 where the
        // reference is no farther from the sun than the stored caster.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_tex, 0);
        // With depth alone attached, the colour buffers are switched off; GL 3.3 may otherwise
        // report the framebuffer as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        m_size = size;
        m_cascades = cascades;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // No shadows rather than a broken picture.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    const Transform& t = camera.transform();
    const float dist = std::min(distanceLimit, farPlane);
    const float nearest = std::max(0.001f, camera.nearClipPlane);
    // Half the view's height at distance 1. A 60 degree field of view gives 0.577, so a slice end
    // at z = 10 reaches 5.77 up and down. The clamp keeps the tangent finite and positive.
    const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // Each cascade covers a slice of the view; the near ones are small, so close shadows get
    // the finest texels and the far ones still reach the shadow distance.
    float ends[kMaxCascades + 1] = {nearest, dist, dist, dist};
    // With dist = 100, two cascades split at 25, and three split at 12 and 35. A single cascade
    // keeps the initial values and runs from nearest to 100.
    if (cascades == 2) ends[1] = dist * 0.25f;
    if (cascades == 3) {
        ends[1] = dist * 0.12f;
        ends[2] = dist * 0.35f;
    }
    ends[cascades] = dist;
    m_cascadeEnds = {ends[1], ends[2]};
    m_distance = dist;

    const Vec3 dir = normalized(sun.transform().forward());
    // lookAt needs an up vector that is not parallel to the view direction, so a sun almost
    // straight overhead uses z instead of y.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    constexpr float kBehind = 100;  // casters this far up-sun of a covered sphere still cast into it

    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, size * cascades, size);
    // glClear obeys the depth mask, so writing is enabled first. One clear covers the tiles
    // together, because the viewport does not limit it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // planes and open shapes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the sun, more on steep slopes, so that a lit surface does not
    // shadow itself.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(m_program);
    for (int c = 0; c < cascades; ++c) {
        // A sphere round the slice, seen from the sun.
        Vec3 corners[8];
        int n = 0;
        for (float z : {ends[c], ends[c + 1]})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) corners[n++] = t.position() + t.rotation() * Vec3(sx * z * tanHalf * aspect, sy * z * tanHalf, z);
        Vec3 center{0, 0, 0};
        for (const Vec3& k : corners) center += k / 8.0f;
        float radius = 0;
        for (const Vec3& k : corners) radius = std::max(radius, distance(k, center));
        // A whole number hides small rounding differences in the corners, which would otherwise
        // alter the texel size from frame to frame.
        radius = std::ceil(radius);
        glm::mat4 view = glm::lookAt(center - dir * (radius + kBehind), center, up);
        // Moving the map only in whole texels keeps shadow edges from crawling as the camera moves.
        const float texel = 2 * radius / static_cast<float>(size);
        const glm::vec4 origin = view * glm::vec4(center, 1);
        const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
        view = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * view;
        // The eye stands radius + kBehind up-sun of the centre, so the far side of the sphere is
        // at 2 * radius + kBehind: 140 for a radius of 20.
        const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2 * radius + kBehind);
        const glm::mat4 lightViewProj = proj * view;
        m_lightViewProj[static_cast<size_t>(c)] = lightViewProj;
        // One and a half texels in world units: a radius of 20 on 2048 texels gives about 0.029.
        m_normalOffset[static_cast<size_t>(c)] = texel * 1.5f;

        glViewport(c * size, 0, size, size);
        glUniform1i(m_instanced, 0);
        glUniformMatrix4fv(m_viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        const auto planes = frustumPlanes(lightViewProj);
        for (const RenderItem& it : items) {
            // Culled against this cascade's own box. An item that reaches into two cascades is
            // drawn, and counted, twice.
            if (!it.casts || !sphereVisible(planes, it.center, it.radius)) continue;
            glUniformMatrix4fv(m_model, 1, GL_FALSE, glm::value_ptr(it.model));
            // bindRenderItem runs before the draw because it is an argument of it; its result is
            // the index count.
            glDrawElements(GL_TRIANGLES, bindRenderItem(it, meshes, m_boneCount, m_bones), GL_UNSIGNED_INT, nullptr);
            ++stats.shadowCasters;
        }
        // The last item may have left its bone count set, so it is cleared before other draws.
        glUniform1i(m_boneCount, 0);
        // Trees and rocks cast too, with their coarsest mesh.
        glUniform1i(m_instanced, 1);
        plants.draw(mesh, nullptr, planes, center, radius, 0, 1, stats);
    }
    glUniform1i(m_instanced, 0);
    stats.shadowCascades = cascades;
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void ShadowPass::apply(const MeshProgram& mesh, bool on) const {
    const auto& u = mesh.u;
    glUniformMatrix4fv(u.lightViewProj, kMaxCascades, GL_FALSE, glm::value_ptr(m_lightViewProj[0]));
    glUniform1f(u.shadowTexel, m_size > 0 ? 1.0f / static_cast<float>(m_size) : 0);
    glUniform1fv(u.shadowOffset, kMaxCascades, m_normalOffset.data());
    glUniform2f(u.cascadeEnds, m_cascadeEnds[0], m_cascadeEnds[1]);
    // Zero cascades is how the shader is told to draw no shadows.
    glUniform1i(u.cascades, on ? m_cascades : 0);
    // Start and end of the fade: from 80 to 100 for a shadow distance of 100.
    glUniform2f(u.shadowFade, m_distance * 0.8f, m_distance);
    // The shader samples texture unit 0, so the caller has to bind texture() there.
    glUniform1i(u.shadowMap, 0);
}

}  // namespace hunt
