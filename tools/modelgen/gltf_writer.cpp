#include "gltf_writer.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace modelgen {

namespace {

using nlohmann::json;

vec3 mirror(vec3 v) { return {-v.x, v.y, v.z}; }
quat mirror(quat q) { return quat(q.w, q.x, -q.y, -q.z); }

class Writer {
public:
    /// Appends `count` elements and returns the accessor's index.
    template <class T>
    int accessor(const std::vector<T>& data, int componentType, const char* type, int components, json extra = json::object()) {
        while (m_bin.size() % 4) m_bin.push_back(0);
        const size_t offset = m_bin.size();
        const size_t bytes = data.size() * sizeof(T);
        m_bin.resize(offset + bytes);
        if (bytes) std::memcpy(m_bin.data() + offset, data.data(), bytes);
        m_views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        json a = {{"bufferView", m_views.size() - 1}, {"componentType", componentType}, {"count", data.size() * sizeof(T) / (components * componentSize(componentType))},
                  {"type", type}};
        for (auto& [k, v] : extra.items()) a[k] = v;
        m_accessors.push_back(std::move(a));
        return static_cast<int>(m_accessors.size()) - 1;
    }
    static size_t componentSize(int type) { return type == 5123 ? 2 : 4; }

    std::vector<uint8_t> m_bin;
    json m_views = json::array();
    json m_accessors = json::array();
};

}  // namespace

void writeGlb(const GenModel& model, const std::filesystem::path& file) {
    Writer w;
    json nodes = json::array();
    std::vector<std::vector<int>> children(model.nodes.size());
    std::vector<int> roots;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const GenNode& n = model.nodes[i];
        const vec3 p = mirror(n.position);
        const quat r = mirror(n.rotation);
        json j = {{"name", n.name}, {"translation", {p.x, p.y, p.z}}};
        if (r != kIdentity) j["rotation"] = {r.x, r.y, r.z, r.w};
        nodes.push_back(std::move(j));
        if (n.parent >= 0) children[static_cast<size_t>(n.parent)].push_back(static_cast<int>(i));
        else roots.push_back(static_cast<int>(i));
    }
    json meshes = json::array();
    for (const GenMesh& m : model.meshes) {
        std::vector<float> pos, nrm, col, wts;
        std::vector<uint16_t> jts;
        vec3 lo(1e30f), hi(-1e30f);
        for (size_t v = 0; v < m.positions.size(); ++v) {
            const vec3 p = mirror(m.positions[v]), n = mirror(m.normals[v]);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            pos.insert(pos.end(), {p.x, p.y, p.z});
            nrm.insert(nrm.end(), {n.x, n.y, n.z});
            // The generator picks colours as a painter would (sRGB); glTF vertex colours are linear.
            const vec4 c = m.colors[v];
            col.insert(col.end(), {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f), c.a});
            if (!m.joints.empty()) {
                jts.insert(jts.end(), {m.joints[v].x, m.joints[v].y, m.joints[v].z, m.joints[v].w});
                wts.insert(wts.end(), {m.weights[v].x, m.weights[v].y, m.weights[v].z, m.weights[v].w});
            }
        }
        // Mirroring turns triangles inside out: two corners swap back.
        std::vector<uint32_t> idx;
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) idx.insert(idx.end(), {m.indices[t], m.indices[t + 2], m.indices[t + 1]});
        json attrs = {{"POSITION", w.accessor(pos, 5126, "VEC3", 3, {{"min", {lo.x, lo.y, lo.z}}, {"max", {hi.x, hi.y, hi.z}}})},
                      {"NORMAL", w.accessor(nrm, 5126, "VEC3", 3)},
                      {"COLOR_0", w.accessor(col, 5126, "VEC4", 4)}};
        if (!jts.empty()) {
            attrs["JOINTS_0"] = w.accessor(jts, 5123, "VEC4", 4);
            attrs["WEIGHTS_0"] = w.accessor(wts, 5126, "VEC4", 4);
        }
        meshes.push_back({{"name", m.name}, {"primitives", {{{"attributes", attrs}, {"indices", w.accessor(idx, 5125, "SCALAR", 1)}, {"material", 0}}}}});
        json node = {{"name", m.name}, {"mesh", meshes.size() - 1}};
        const int index = static_cast<int>(nodes.size());
        if (!m.joints.empty()) node["skin"] = 0;
        nodes.push_back(std::move(node));
        // A skinned mesh follows its joints, wherever its node is; a rigid one hangs from its node.
        if (m.joints.empty() && m.node >= 0) children[static_cast<size_t>(m.node)].push_back(index);
        else roots.push_back(index);
    }
    for (size_t i = 0; i < children.size(); ++i)
        if (!children[i].empty()) nodes[i]["children"] = children[i];

    json material = {{"name", "vertex colour"}};
    material["pbrMetallicRoughness"] = {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0}, {"roughnessFactor", 0.9}};
    json scene = {{"nodes", roots}};
    json gltf = json::object();
    gltf["asset"] = {{"version", "2.0"}, {"generator", "hunt modelgen"}};
    gltf["scene"] = 0;
    gltf["scenes"] = json::array({scene});
    gltf["materials"] = json::array({material});
    gltf["meshes"] = meshes;
    if (!model.joints.empty()) {
        std::vector<float> ibm;
        for (int j : model.joints) {
            // Joints carry no rest rotation: the inverse bind is a translation back to the origin.
            const vec3 p = mirror(model.globalPosition(j));
            const glm::mat4 m = glm::translate(glm::mat4(1), -p);
            const float* f = &m[0][0];
            ibm.insert(ibm.end(), f, f + 16);
        }
        gltf["skins"] = {{{"joints", model.joints}, {"inverseBindMatrices", w.accessor(ibm, 5126, "MAT4", 16)}}};
    }
    json anims = json::array();
    for (const GenAnimation& a : model.animations) {
        json channels = json::array(), samplers = json::array();
        for (const GenChannel& c : a.channels) {
            const int input = w.accessor(c.times, 5126, "SCALAR", 1, {{"min", {c.times.front()}}, {"max", {c.times.back()}}});
            if (!c.rotations.empty()) {
                std::vector<float> out;
                for (quat q : c.rotations) {
                    const quat m = mirror(q);
                    out.insert(out.end(), {m.x, m.y, m.z, m.w});
                }
                samplers.push_back({{"input", input}, {"output", w.accessor(out, 5126, "VEC4", 4)}, {"interpolation", "LINEAR"}});
                channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", c.node}, {"path", "rotation"}}}});
            }
            if (!c.positions.empty()) {
                std::vector<float> out;
                for (vec3 p : c.positions) {
                    const vec3 m = mirror(p);
                    out.insert(out.end(), {m.x, m.y, m.z});
                }
                samplers.push_back({{"input", input}, {"output", w.accessor(out, 5126, "VEC3", 3)}, {"interpolation", "LINEAR"}});
                channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", c.node}, {"path", "translation"}}}});
            }
        }
        anims.push_back({{"name", a.name}, {"channels", channels}, {"samplers", samplers}});
    }
    if (!anims.empty()) gltf["animations"] = anims;
    gltf["nodes"] = nodes;
    while (w.m_bin.size() % 4) w.m_bin.push_back(0);
    gltf["buffers"] = {{{"byteLength", w.m_bin.size()}}};
    gltf["bufferViews"] = w.m_views;
    gltf["accessors"] = w.m_accessors;

    std::string text = gltf.dump();
    while (text.size() % 4) text.push_back(' ');
    const uint32_t total = 12 + 8 + static_cast<uint32_t>(text.size()) + 8 + static_cast<uint32_t>(w.m_bin.size());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    u32(0x46546C67);  // "glTF"
    u32(2);
    u32(total);
    u32(static_cast<uint32_t>(text.size()));
    u32(0x4E4F534A);  // "JSON"
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    u32(static_cast<uint32_t>(w.m_bin.size()));
    u32(0x004E4942);  // "BIN"
    out.write(reinterpret_cast<const char*>(w.m_bin.data()), static_cast<std::streamsize>(w.m_bin.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace modelgen
