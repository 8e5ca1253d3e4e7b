/*
 * Imports a glTF file through assimp and converts the scene into the engine's own Model. A reader
 * walks the node tree first, then builds the meshes with their skins, then the animations, and
 * measures bounds last. That order matters because bones and animation channels are matched to
 * nodes by name, and bounds need the finished tree and meshes. Geometry, rotations and matrices
 * all pass through the same mirroring, so they stay consistent with each other. Input that cannot
 * be used ends in a ModelError.
 */
#include "platform/render/model_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <fmt/format.h>

namespace hunt {

namespace {

// The file's right-handed frame becomes the engine's left-handed one by mirroring X.
Vec3 mirror(const aiVector3D& v) { return {-v.x, v.y, v.z}; }
// Mirroring X keeps turns about X and reverses turns about Y and Z: a quarter turn about Y, (w
// 0.707, y 0.707), becomes (w 0.707, y -0.707).
Quat mirror(const aiQuaternion& q) { return glm::normalize(Quat(q.w, q.x, -q.y, -q.z)); }

glm::mat4 mirror(const aiMatrix4x4& a) {
    // assimp stores rows, GLM columns; S·M·S with S = diag(-1, 1, 1, 1) negates the X row and column once.
    glm::mat4 m;
    const float rows[4][4] = {{a.a1, a.a2, a.a3, a.a4}, {a.b1, a.b2, a.b3, a.b4}, {a.c1, a.c2, a.c3, a.c4}, {a.d1, a.d2, a.d3, a.d4}};
    // Element [0][0] is negated twice and so keeps its sign, while the X translation in row 0,
    // column 3 flips just as mirrored positions do.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[c][r] = rows[r][c] * ((r == 0) != (c == 0) ? -1.0f : 1.0f);
    return m;
}

/// n from a name that ends in "_LOD<n>", else -1.
int lodSuffix(std::string_view name) {
    // The last "_LOD" counts and the digits must run to the end of the name: "Tree_LOD2" gives 2,
    // while "Tree_LOD2b", "Tree_LOD" and "Tree_LOD8" give -1.
    const size_t at = name.rfind("_LOD");
    if (at == std::string_view::npos || at + 4 >= name.size()) return -1;
    int n = -1;
    const char* first = name.data() + at + 4;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    return ec == std::errc() && end == last && n >= 0 && n < 8 ? n : -1;
}

// Converts one scene. It keeps a reference, so the importer that owns the scene must outlive it,
// and read() is meant for one call because it moves the model out and leaves the pending list
// filled.
class Reader {
public:
    explicit Reader(const aiScene& s) : m_scene(s) {}

    std::unique_ptr<Model> read() {
        m_model = std::make_unique<Model>();
        // The root call also builds the meshes before it returns, which is why the check for an
        // empty mesh list can follow directly.
        node(*m_scene.mRootNode, -1, -1);
        if (m_model->meshes.empty()) throw ModelError("a model needs at least one mesh with triangles");
        for (unsigned i = 0; i < m_scene.mNumAnimations; ++i) animation(*m_scene.mAnimations[i]);
        bounds();
        return std::move(m_model);
    }

private:
    // Appends the node before visiting its children, so a parent's index is smaller than its
    // children's, as restGlobals needs. `lod` is inherited from above: nodes under "Body_LOD1" are
    // level 1 unless their own name carries another suffix.
    void node(const aiNode& n, int parent, int lod) {
        const int index = static_cast<int>(m_model->nodes.size());
        ModelNode out;
        out.name = n.mName.C_Str();
        out.parent = parent;
        aiVector3D s, p;
        aiQuaternion r;
        n.mTransformation.Decompose(s, r, p);
        out.position = mirror(p);
        out.rotation = mirror(r);
        // Scale keeps its signs: negating X on both sides of a diagonal matrix cancels out.
        out.scale = {s.x, s.y, s.z};
        m_model->nodes.push_back(std::move(out));
        if (const int l = lodSuffix(n.mName.C_Str()); l >= 0) lod = l;
        // Meshes wait until every node exists: their bones may name nodes further down the tree.
        for (unsigned i = 0; i < n.mNumMeshes; ++i) m_pending.push_back({n.mMeshes[i], index, lod});
        for (unsigned i = 0; i < n.mNumChildren; ++i) node(*n.mChildren[i], index, lod);
        // The root alone has a negative parent, so this runs once, after the whole tree has been
        // stored.
        if (parent < 0)
            for (const Pending& p : m_pending) mesh(p);
    }

    struct Pending {
        unsigned mesh;
        int node;
        int lod;
    };

    // Converts one mesh for one node; a mesh placed by several nodes is converted again for each.
    // Meshes without triangles are skipped without an error.
    void mesh(const Pending& p) {
        if (p.mesh >= m_scene.mNumMeshes) throw ModelError(fmt::format("node {} names mesh {} of {}", p.node, p.mesh, m_scene.mNumMeshes));
        const aiMesh& m = *m_scene.mMeshes[p.mesh];
        if (!(m.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || m.mNumFaces == 0) return;
        ModelMesh out;
        out.name = m.mName.C_Str();
        out.node = p.node;
        // A level from the node's name or its ancestors wins, then a suffix on the mesh's own
        // name, then level 0.
        out.lod = p.lod >= 0 ? p.lod : std::max(lodSuffix(out.name), 0);
        const unsigned nv = m.mNumVertices;
        out.positions.reserve(nv);
        out.normals.reserve(nv);
        out.colors.reserve(nv);
        for (unsigned v = 0; v < nv; ++v) {
            out.positions.push_back(mirror(m.mVertices[v]));
            const Vec3 nrm = m.HasNormals() ? mirror(m.mNormals[v]) : Vec3(0, 1, 0);
            const float len = glm::length(nrm);
            // Zero, NaN and infinite lengths all fall back to straight up, so that the normals
            // stay unit length.
            out.normals.push_back(len > 1e-6f && std::isfinite(len) ? nrm / len : Vec3(0, 1, 0));
            if (m.HasVertexColors(0)) {
                const aiColor4D& c = m.mColors[0][v];
                out.colors.emplace_back(c.r, c.g, c.b, c.a);
            } else {
                out.colors.emplace_back(1, 1, 1, 1);
            }
            if (m.HasTextureCoords(0)) out.uvs.emplace_back(m.mTextureCoords[0][v].x, m.mTextureCoords[0][v].y);
        }
        for (unsigned f = 0; f < m.mNumFaces; ++f) {
            const aiFace& face = m.mFaces[f];
            if (face.mNumIndices != 3) continue;
            // Checked before the indices are stored, so later code can use them on `positions`
            // without testing again.
            for (unsigned k = 0; k < 3; ++k)
                if (face.mIndices[k] >= nv) throw ModelError(fmt::format("mesh {}: triangle {} indexes past its {} vertices", out.name, f, nv));
            // Mirroring turns a triangle inside out: swapping two corners turns it back.
            out.indices.insert(out.indices.end(), {face.mIndices[0], face.mIndices[2], face.mIndices[1]});
        }
        if (out.indices.empty()) return;
        if (m.mNumBones > 0) skin(m, out);
        if (m.mMaterialIndex < m_scene.mNumMaterials) {
            const aiMaterial* mat = m_scene.mMaterials[m.mMaterialIndex];
            aiColor4D c(1, 1, 1, 1);
            // The glTF base colour is tried first and the older diffuse colour second; if neither
            // is set, baseColor stays white.
            if (aiGetMaterialColor(mat, AI_MATKEY_BASE_COLOR, &c) == AI_SUCCESS || aiGetMaterialColor(mat, AI_MATKEY_COLOR_DIFFUSE, &c) == AI_SUCCESS)
                out.baseColor = {c.r, c.g, c.b, c.a};
        }
        // One past the highest level seen: a mesh at level 2 raises the count to at least 3.
        m_model->lodCount = std::max(m_model->lodCount, out.lod + 1);
        m_model->meshes.push_back(std::move(out));
    }

    // Fills the joint indices and weights of each vertex. Bone b is pushed as entry b of both
    // jointNodes and inverseBind, which is what lets the loop store b itself as the joint index;
    // skipping a bone would shift every later one.
    void skin(const aiMesh& m, ModelMesh& out) {
        const size_t nv = out.positions.size();
        out.joints.assign(nv, glm::u16vec4(0));
        out.weights.assign(nv, glm::vec4(0));
        for (unsigned b = 0; b < m.mNumBones; ++b) {
            const aiBone& bone = *m.mBones[b];
            const int node = m_model->findNode(bone.mName.C_Str());
            if (node < 0) throw ModelError(fmt::format("mesh {}: bone {} names no node", out.name, bone.mName.C_Str()));
            out.jointNodes.push_back(node);
            out.inverseBind.push_back(mirror(bone.mOffsetMatrix));
            for (unsigned w = 0; w < bone.mNumWeights; ++w) {
                const aiVertexWeight& vw = bone.mWeights[w];
                // Written as a negated comparison so that a NaN weight is dropped along with zero
                // and negative ones.
                if (vw.mVertexId >= nv || !(vw.mWeight > 0)) continue;
                glm::vec4& weights = out.weights[vw.mVertexId];
                // Keep the four strongest influences.
                int slot = 0;
                // Finds the weakest slot, which the new weight must beat. With 0.4, 0.3, 0.2 and
                // 0.1 held, 0.15 replaces the 0.1 and 0.05 is ignored. Unused slots hold 0, so
                // they fill first.
                for (int k = 1; k < 4; ++k)
                    if (weights[k] < weights[slot]) slot = k;
                if (vw.mWeight <= weights[slot]) continue;
                weights[slot] = vw.mWeight;
                out.joints[vw.mVertexId][slot] = static_cast<uint16_t>(b);
            }
        }
        // Dropped influences can leave a sum below 1, so the rest are scaled up: 0.5 and 0.3
        // become 0.625 and 0.375.
        for (size_t v = 0; v < nv; ++v) {
            glm::vec4& w = out.weights[v];
            const float sum = w.x + w.y + w.z + w.w;
            // A vertex no joint claims follows the first joint rather than collapsing to the origin.
            w = sum > 0 ? w / sum : glm::vec4(1, 0, 0, 0);
        }
    }

    // Converts one clip from ticks to seconds. Position, rotation and scale keys keep separate
    // time lists, since each may have its own number of keys.
    void animation(const aiAnimation& a) {
        ModelAnimation out;
        out.name = a.mName.C_Str();
        // The number is the clip's index in the model, so the first clip, if unnamed, becomes
        // "animation0".
        if (out.name.empty()) out.name = fmt::format("animation{}", m_model->animations.size());
        // A rate of zero means the file gave none; 25 ticks per second is then assumed, so 50
        // ticks last 2 s.
        const double tps = a.mTicksPerSecond > 0 ? a.mTicksPerSecond : 25.0;
        out.duration = static_cast<float>(a.mDuration / tps);
        for (unsigned c = 0; c < a.mNumChannels; ++c) {
            const aiNodeAnim& ch = *a.mChannels[c];
            NodeChannel nc;
            nc.node = m_model->findNode(ch.mNodeName.C_Str());
            if (nc.node < 0) throw ModelError(fmt::format("animation {}: channel {} names no node", out.name, ch.mNodeName.C_Str()));
            auto seconds = [&](double t) { return static_cast<float>(t / tps); };
            for (unsigned k = 0; k < ch.mNumPositionKeys; ++k) {
                nc.positionTimes.push_back(seconds(ch.mPositionKeys[k].mTime));
                nc.positions.push_back(mirror(ch.mPositionKeys[k].mValue));
            }
            for (unsigned k = 0; k < ch.mNumRotationKeys; ++k) {
                nc.rotationTimes.push_back(seconds(ch.mRotationKeys[k].mTime));
                nc.rotations.push_back(mirror(ch.mRotationKeys[k].mValue));
            }
            for (unsigned k = 0; k < ch.mNumScalingKeys; ++k) {
                nc.scaleTimes.push_back(seconds(ch.mScalingKeys[k].mTime));
                const aiVector3D& s = ch.mScalingKeys[k].mValue;
                nc.scales.emplace_back(s.x, s.y, s.z);
            }
            // Equal neighbouring times pass; a step backwards is refused.
            for (const auto* times : {&nc.positionTimes, &nc.rotationTimes, &nc.scaleTimes})
                if (!std::is_sorted(times->begin(), times->end()))
                    throw ModelError(fmt::format("animation {}: keys of {} go back in time", out.name, ch.mNodeName.C_Str()));
            // The times are sorted by now, so back() is the latest key. The clip is lengthened to
            // reach it: a stated 2 s with a last key at 2.5 s becomes 2.5 s.
            for (const auto* times : {&nc.positionTimes, &nc.rotationTimes, &nc.scaleTimes})
                if (!times->empty()) out.duration = std::max(out.duration, times->back());
            out.channels.push_back(std::move(nc));
        }
        m_model->animations.push_back(std::move(out));
    }

    void bounds() {
        const std::vector<glm::mat4> globals = m_model->restGlobals();
        Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (ModelMesh& mesh : m_model->meshes) {
            Vec3 mlo(std::numeric_limits<float>::max()), mhi(-std::numeric_limits<float>::max());
            // A skinned mesh follows its joints rather than its node, so its vertices count as
            // they stand; a rigid one is moved by its node's rest transform.
            const glm::mat4 place = mesh.skinned() ? glm::mat4(1) : globals[static_cast<size_t>(mesh.node)];
            for (const Vec3& p : mesh.positions) {
                const Vec3 q = Vec3(place * glm::vec4(p, 1));
                mlo = glm::min(mlo, p);
                mhi = glm::max(mhi, p);
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
            mesh.boundsMin = mlo;
            mesh.boundsMax = mhi;
        }
        // read() has refused a model without meshes, and each stored mesh has a triangle with
        // checked indices, so at least one vertex has been measured.
        m_model->boundsMin = lo;
        m_model->boundsMax = hi;
    }

    const aiScene& m_scene;
    std::unique_ptr<Model> m_model;
    std::vector<Pending> m_pending;
};

}  // namespace

// The importer owns the scene and frees it on return; the reader copies what it needs, so the
// returned model does not depend on it.
std::unique_ptr<Model> loadModelFile(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext != ".glb" && ext != ".gltf") throw ModelError(fmt::format("models are glTF 2.0 files (.glb or .gltf), not {}", ext));
    Assimp::Importer importer;
    // Makes the sort by primitive type discard points and lines instead of splitting them into
    // meshes of their own.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    // Matches the four joint slots a vertex has in ModelMesh.
    importer.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 4);
    const unsigned flags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals | aiProcess_LimitBoneWeights |
                           aiProcess_SortByPType | aiProcess_ValidateDataStructure;
    const aiScene* scene = importer.ReadFile(file.string(), flags);
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
        throw ModelError(fmt::format("not a readable glTF model: {}", importer.GetErrorString()));
    return Reader(*scene).read();
}

}  // namespace hunt
