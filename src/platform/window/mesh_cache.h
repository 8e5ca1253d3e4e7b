#pragma once
// Meshes on the GPU: one upload path for every static mesh (primitives, plants, terrain) and
// the primitive meshes at each level of detail, built once when the window opens.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/render_types.h"

namespace hunt {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    float radius = 0;  ///< m, bounding radius round the mesh's origin
};

/// A float attribute of interleaved vertex data: its location, component count and offset (in floats).
struct VertexAttrib {
    GLuint location;
    GLint components;
    int offset;
};

/// Uploads interleaved float vertices (`stride` floats each) and triangle indices into a new vertex
/// array. The vertex array stays bound, so a caller can add attributes from other buffers.
GpuMesh uploadMesh(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, int stride,
                   std::initializer_list<VertexAttrib> attribs);
void destroyMesh(GpuMesh& mesh);

/// The primitive meshes (box, sphere, ...) at every level of detail.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// Needs the GL context current.
    void init();
    /// The slot of a primitive at a level of detail (clamped).
    static int slot(PrimitiveMesh mesh, int detail);
    const GpuMesh& at(int slot) const { return m_meshes[static_cast<size_t>(slot)]; }

private:
    std::array<GpuMesh, kPrimitiveMeshCount * kMeshDetailLevels> m_meshes{};
};

}  // namespace hunt
