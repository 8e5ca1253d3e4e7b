/*
 * Turns a model's meshes into GPU meshes with one fixed vertex layout, and supplies the GLSL that
 * bends them by their joints. get() uploads all of a model's meshes on first request and serves
 * later requests from the stored entries, which the destructor frees.
 */
#include "platform/window/model_meshes.h"

#include <cstdint>
#include <string>

namespace hunt {

// MAX_BONES is a placeholder that withSkinning fills in. A bone count of 0 gives the identity, so
// unskinned meshes can share the shader.
const char* const kSkinGlsl = R"(
uniform int uBoneCount;
uniform mat4 uBones[MAX_BONES];
// A skinned vertex moves with up to four joints, each by its weight.
mat4 skinMatrix(vec4 joints, vec4 weights) {
    if (uBoneCount <= 0) return mat4(1.0);
    return weights.x * uBones[int(joints.x)] + weights.y * uBones[int(joints.y)] + weights.z * uBones[int(joints.z)] +
           weights.w * uBones[int(joints.w)];
}
)";

std::string withSkinning(const char* source) {
    std::string skin(kSkinGlsl);
    const std::string key = "MAX_BONES";
    skin.replace(skin.find(key), key.size(), std::to_string(kMaxSkinJoints));
    std::string s(source);
    const size_t line = s.find('\n');
    // Goes after the first line, which is where the callers' version directive stands; a source
    // without a newline gets it at the end.
    s.insert(line == std::string::npos ? s.size() : line + 1, skin);
    return s;
}

ModelMeshes::~ModelMeshes() {
    for (Entry& e : m_entries)
        for (GpuMesh& m : e.meshes) destroyMesh(m);
}

const GpuMesh& ModelMeshes::get(const Model& model, size_t mesh) {
    for (Entry& e : m_entries)
        if (e.model == &model && e.path == model.path && e.meshes.size() == model.meshes.size()) return e.meshes[mesh];
    Entry e{&model, model.path, {}};
    e.meshes.reserve(model.meshes.size());
    for (const ModelMesh& m : model.meshes) e.meshes.push_back(upload(m));
    m_entries.push_back(std::move(e));
    return m_entries.back().meshes[mesh];
}

GpuMesh ModelMeshes::upload(const ModelMesh& mesh) {
    // Must match the offsets passed to uploadMesh below.
    constexpr int kStride = 18;  // position 3, normal 3, colour 4, joints 4, weights 4
    std::vector<float> v;
    v.reserve(mesh.positions.size() * kStride);
    const glm::vec4 base(mesh.baseColor.r, mesh.baseColor.g, mesh.baseColor.b, mesh.baseColor.a);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = mesh.positions[i];
        const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const glm::vec4 c = (i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1)) * base;
        const bool skin = mesh.skinned() && i < mesh.joints.size() && i < mesh.weights.size();
        const glm::vec4 j = skin ? glm::vec4(mesh.joints[i]) : glm::vec4(0);
        // Without joint data the full weight goes to joint 0, so the weights still sum to 1 and
        // the vertex does not collapse.
        const glm::vec4 w = skin ? mesh.weights[i] : glm::vec4(1, 0, 0, 0);
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, j.x, j.y, j.z, j.w, w.x, w.y, w.z, w.w});
    }
    GpuMesh g = uploadMesh(v, mesh.indices, kStride,
                           {{0, 3, 0}, {1, 3, 3}, {kModelColorSlot, 4, 6}, {kModelJointsSlot, 4, 10}, {kModelWeightsSlot, 4, 14}});
    // Unbinds the vertex array so that later buffer bindings cannot alter it.
    glBindVertexArray(0);
    return g;
}

}  // namespace hunt
