/*
 * Moves mesh data into GL buffers and keeps a table of primitives, one entry for each shape and
 * detail level. init fills the table through uploadMesh, and slot computes the index that at
 * expects. Creating and destroying meshes both need the GL context current.
 */
#include "platform/window/mesh_cache.h"

#include <algorithm>

#include "platform/window/meshes.h"

namespace hunt {

GpuMesh uploadMesh(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, int stride,
                   std::initializer_list<VertexAttrib> attribs) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to the bound vertex array, so the array must be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    // stride and offset count floats while GL wants bytes: an offset of 3 becomes byte 12.
    const auto bytes = static_cast<GLsizei>(stride * sizeof(float));
    for (const VertexAttrib& a : attribs) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, bytes,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(a.offset) * sizeof(float)));
    }
    m.indexCount = static_cast<GLsizei>(indices.size());
    return m;
}

void destroyMesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    // Zeroed names make a second call harmless, as GL ignores deleting 0.
    m = {};
}

MeshCache::~MeshCache() {
    if (!m_meshes[0].vao) return;  // never initialised (or no context)
    for (GpuMesh& m : m_meshes) destroyMesh(m);
}

void MeshCache::init() {
    for (int i = 0; i < static_cast<int>(m_meshes.size()); ++i) {
        // Reverses slot(): the quotient is the shape, the remainder its detail level.
        const MeshData data = buildPrimitive(static_cast<PrimitiveMesh>(i / kMeshDetailLevels), i % kMeshDetailLevels);
        GpuMesh& m = m_meshes[static_cast<size_t>(i)];
        m = uploadMesh(data.vertices, data.indices, MeshData::kStride, {{0, 3, 0}, {1, 3, 3}});
        m.radius = data.boundingRadius;
    }
    // Keeps later element buffer bindings from altering the last mesh.
    glBindVertexArray(0);
}

int MeshCache::slot(PrimitiveMesh mesh, int detail) {
    return static_cast<int>(mesh) * kMeshDetailLevels + std::clamp(detail, 0, kMeshDetailLevels - 1);
}

}  // namespace hunt
