#pragma once
// GPU copies of models' meshes for the scene renderer: one vertex array per
// mesh, made the first time it is drawn and kept while the renderer lives.
// Vertex layout: position (0), normal (1), colour (9), joints (10), weights (11);
// the slots between belong to plant instancing.
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/model.h"
#include "platform/window/mesh_cache.h"

namespace hunt {

/// Joints a skinned mesh may have and still bend; a mesh with more draws in its rest pose.
constexpr int kMaxSkinJoints = 48;
constexpr GLuint kModelColorSlot = 9, kModelJointsSlot = 10, kModelWeightsSlot = 11;

/// GLSL: `uniform int uBoneCount; uniform mat4 uBones[..];` and `mat4 skinMatrix(vec4 joints, vec4 weights)`
/// (the identity while uBoneCount is 0), to paste into a vertex shader after its #version line.
extern const char* const kSkinGlsl;
/// `source` (a whole shader starting with its #version line) with kSkinGlsl pasted after that line.
std::string withSkinning(const char* source);

class ModelMeshes {
public:
    ModelMeshes() = default;
    ~ModelMeshes();
    ModelMeshes(const ModelMeshes&) = delete;
    ModelMeshes& operator=(const ModelMeshes&) = delete;

    /// Mesh `mesh` of `model` on the GPU (uploaded on first use). Needs the GL context current.
    const GpuMesh& get(const Model& model, size_t mesh);
    /// Models uploaded so far.
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        const Model* model = nullptr;
        std::string path;  // with the pointer: a new engine may place another model at the same address
        std::vector<GpuMesh> meshes;
    };
    static GpuMesh upload(const ModelMesh& mesh);
    std::vector<Entry> m_entries;
};

}  // namespace hunt
