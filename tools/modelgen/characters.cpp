#include "characters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
constexpr float kKeyStep = 1.0f / 15.0f;  // s between keys

quat pitch(float deg) { return glm::angleAxis(deg * kDeg, vec3(1, 0, 0)); }
quat yaw(float deg) { return glm::angleAxis(deg * kDeg, vec3(0, 1, 0)); }
quat roll(float deg) { return glm::angleAxis(deg * kDeg, vec3(0, 0, 1)); }

struct Rig {
    GenModel model;
    std::map<std::string, int> node;
    std::map<std::string, int> slot;

    void add(const std::string& name, const std::string& parent, vec3 global, bool joint = true) {
        const int p = parent.empty() ? -1 : node.at(parent);
        const int n = model.addNode(name, p, global - (p >= 0 ? model.globalPosition(p) : vec3(0)));
        node[name] = n;
        if (joint) slot[name] = jointSlot(model, n);
    }
    std::vector<int> slots(std::initializer_list<std::string> names) const {
        std::vector<int> out;
        for (const std::string& n : names) out.push_back(slot.at(n));
        return out;
    }
};

using Pose = std::map<std::string, quat>;

/// A looping clip: `pose` gives each joint's rotation and the root's offset at time t.
template <class F> GenAnimation clip(Rig& rig, const std::string& name, float length, const std::vector<std::string>& joints, F pose) {
    GenAnimation a;
    a.name = name;
    std::map<std::string, GenChannel> ch;
    GenChannel root;
    root.node = rig.node.at("Root");
    const int steps = std::max(2, static_cast<int>(std::lround(length / kKeyStep)));
    for (int i = 0; i <= steps; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(steps);
        Pose rot;
        vec3 offset(0);
        pose(t, rot, offset);
        for (const std::string& j : joints) {
            GenChannel& c = ch[j];
            c.node = rig.node.at(j);
            c.times.push_back(t);
            const auto it = rot.find(j);
            c.rotations.push_back(it != rot.end() ? it->second : kIdentity);
        }
        root.times.push_back(t);
        root.positions.push_back(offset);
        root.rotations.push_back(kIdentity);
    }
    a.channels.push_back(std::move(root));
    for (const std::string& j : joints) a.channels.push_back(std::move(ch[j]));
    return a;
}

}  // namespace

GenModel makeHunter() {
    Rig r;
    r.add("Root", "", {0, 0, 0}, false);
    r.add("Hips", "Root", {0, 0.95f, 0});
    r.add("Spine", "Hips", {0, 1.12f, 0});
    r.add("Chest", "Spine", {0, 1.34f, 0});
    r.add("Neck", "Chest", {0, 1.52f, 0});
    r.add("Head", "Neck", {0, 1.6f, 0.01f});
    r.add("HeadEnd", "Head", {0, 1.82f, 0.01f}, false);
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float x = side == 0 ? -1.0f : 1.0f;
        r.add("Shoulder" + s, "Chest", {x * 0.21f, 1.46f, 0});
        r.add("Elbow" + s, "Shoulder" + s, {x * 0.25f, 1.18f, 0.0f});
        r.add("Wrist" + s, "Elbow" + s, {x * 0.27f, 0.93f, 0.03f});
        r.add("HandEnd" + s, "Wrist" + s, {x * 0.27f, 0.83f, 0.04f}, false);
        r.add("Thigh" + s, "Hips", {x * 0.1f, 0.92f, 0});
        r.add("Knee" + s, "Thigh" + s, {x * 0.1f, 0.5f, 0.02f});
        r.add("Ankle" + s, "Knee" + s, {x * 0.1f, 0.09f, 0});
        r.add("ToeEnd" + s, "Ankle" + s, {x * 0.1f, 0.03f, 0.16f}, false);
    }

    const vec4 jacket{0.33f, 0.36f, 0.2f, 1}, trousers{0.36f, 0.3f, 0.22f, 1}, boot{0.16f, 0.11f, 0.07f, 1};
    const vec4 skin{0.8f, 0.6f, 0.46f, 1}, hat{0.42f, 0.3f, 0.17f, 1}, metal{0.12f, 0.12f, 0.13f, 1}, wood{0.38f, 0.22f, 0.1f, 1};
    const vec4 belt{0.2f, 0.14f, 0.08f, 1};
    // Cloth a little darker in its folds (facing down) and lighter where the light falls.
    const auto cloth = [](vec4 base) {
        return [base](vec3 p, vec3 n) {
            vec4 c = base * (0.85f + 0.2f * std::clamp(n.y * 0.5f + 0.5f, 0.0f, 1.0f));
            c *= 0.97f + 0.03f * std::sin(p.y * 53.0f + p.x * 17.0f);
            c.a = 1;
            return c;
        };
    };

    MeshBuilder b;
    size_t from = b.vertexCount();
    // Torso in the jacket, from the hips to the collar.
    b.tube({{{0, 0.86f, 0}, 0.34f, 0.22f},
            {{0, 0.98f, 0}, 0.36f, 0.24f},
            {{0, 1.14f, 0.01f}, 0.34f, 0.22f},
            {{0, 1.32f, 0.01f}, 0.4f, 0.25f},
            {{0, 1.46f, 0}, 0.42f, 0.24f},
            {{0, 1.53f, 0}, 0.16f, 0.14f}},
           14, cloth(jacket));
    b.skin(r.model, from, r.slots({"Hips", "Spine", "Chest", "Neck", "ShoulderL", "ShoulderR"}));
    from = b.vertexCount();
    b.tube({{{0, 0.97f, 0}, 0.37f, 0.25f}, {{0, 1.02f, 0}, 0.37f, 0.25f}}, 14, flat(belt));
    b.skin(r.model, from, r.slots({"Hips", "Spine"}));
    // Neck, head, nose, hat with its brim.
    from = b.vertexCount();
    b.tube({{{0, 1.5f, 0}, 0.1f, 0.1f}, {{0, 1.6f, 0.01f}, 0.1f, 0.1f}}, 10, flat(skin));
    b.skin(r.model, from, r.slots({"Neck", "Head"}));
    from = b.vertexCount();
    b.ellipsoid({0, 1.7f, 0.02f}, {0.1f, 0.12f, 0.11f}, 12, flat(skin));
    b.ellipsoid({0, 1.69f, 0.13f}, {0.018f, 0.03f, 0.025f}, 6, flat(skin * 0.92f));
    for (float x : {-0.04f, 0.04f}) b.ellipsoid({x, 1.73f, 0.11f}, {0.012f, 0.01f, 0.008f}, 6, flat({0.1f, 0.08f, 0.06f, 1}));
    b.tube({{{0, 1.79f, 0.01f}, 0.44f, 0.44f}, {{0, 1.8f, 0.01f}, 0.44f, 0.44f}}, 16, flat(hat));
    b.tube({{{0, 1.78f, 0.01f}, 0.22f, 0.23f}, {{0, 1.86f, 0.01f}, 0.21f, 0.22f}, {{0, 1.9f, 0.01f}, 0.17f, 0.18f}}, 12, flat(hat * 0.9f));
    b.bindRigid(from, r.slot.at("Head"));
    // The rifle slung across the back, stock low on the right, barrel over the left shoulder.
    from = b.vertexCount();
    const quat sling = roll(-35);
    b.box({0.02f, 1.2f, -0.17f}, {0.05f, 0.34f, 0.06f}, flat(wood), sling);
    b.tube({{glm::vec3(0.02f, 1.2f, -0.17f) + sling * vec3(0, 0.15f, 0), 0.03f, 0.03f},
            {glm::vec3(0.02f, 1.2f, -0.17f) + sling * vec3(0, 0.62f, 0), 0.022f, 0.022f}},
           6, flat(metal));
    b.bindRigid(from, r.slot.at("Chest"));
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float x = side == 0 ? -1.0f : 1.0f;
        from = b.vertexCount();
        b.tube({{{x * 0.2f, 1.47f, 0}, 0.13f, 0.13f},
                {{x * 0.23f, 1.3f, 0}, 0.11f, 0.11f},
                {{x * 0.25f, 1.18f, 0}, 0.1f, 0.1f},
                {{x * 0.27f, 0.97f, 0.03f}, 0.085f, 0.085f}},
               8, cloth(jacket));
        b.skin(r.model, from, r.slots({"Chest", "Shoulder" + s, "Elbow" + s, "Wrist" + s}));
        from = b.vertexCount();
        b.ellipsoid({x * 0.27f, 0.89f, 0.035f}, {0.04f, 0.06f, 0.035f}, 8, flat(skin));
        b.bindRigid(from, r.slot.at("Wrist" + s));
        from = b.vertexCount();
        b.tube({{{x * 0.1f, 0.95f, 0}, 0.17f, 0.17f},
                {{x * 0.1f, 0.72f, 0.01f}, 0.14f, 0.14f},
                {{x * 0.1f, 0.5f, 0.02f}, 0.12f, 0.12f},
                {{x * 0.1f, 0.2f, 0}, 0.1f, 0.1f}},
               8, cloth(trousers));
        b.skin(r.model, from, r.slots({"Hips", "Thigh" + s, "Knee" + s, "Ankle" + s}));
        from = b.vertexCount();
        b.tube({{{x * 0.1f, 0.24f, -0.01f}, 0.11f, 0.11f}, {{x * 0.1f, 0.08f, 0}, 0.11f, 0.12f}}, 8, flat(boot));
        b.box({x * 0.1f, 0.04f, 0.05f}, {0.11f, 0.08f, 0.26f}, flat(boot));
        b.bindRigid(from, r.slot.at("Ankle" + s));
    }
    for (GenMesh& m : b.lods("Body", -1, {0.4f, 0.15f})) r.model.meshes.push_back(std::move(m));

    const std::vector<std::string> joints = {"Hips", "Spine", "Chest", "Neck", "Head", "ShoulderL", "ElbowL", "WristL", "ShoulderR", "ElbowR",
                                             "WristR", "ThighL", "KneeL", "AnkleL", "ThighR", "KneeR", "AnkleR"};
    // One stride: legs swing opposite, each knee folds as its leg comes forward, the arms swing
    // against the legs, the body rises twice per stride.
    const auto stride = [](float period, float swing, float fold, float armSwing, float bob, float lean) {
        return [=](float t, Pose& rot, vec3& offset) {
            const float w = 2 * kPi * t / period;
            for (int side = 0; side < 2; ++side) {
                const std::string s = side == 0 ? "L" : "R";
                const float a = w + kPi * static_cast<float>(side);
                const float lift = std::max(0.0f, std::cos(a));
                rot["Thigh" + s] = pitch(-swing * std::sin(a) - fold * 0.3f * lift);
                rot["Knee" + s] = pitch(fold * lift);
                rot["Ankle" + s] = pitch(-fold * 0.3f * lift);
                rot["Shoulder" + s] = pitch(armSwing * std::sin(a));
                rot["Elbow" + s] = pitch(-15 - armSwing * 0.5f * std::max(0.0f, std::sin(a)));
            }
            rot["Spine"] = pitch(lean) * yaw(4 * std::sin(w));
            rot["Chest"] = yaw(-6 * std::sin(w));
            rot["Head"] = pitch(-lean * 0.6f);
            offset = vec3(0, -bob * std::cos(2 * w), 0);
        };
    };
    r.model.animations.push_back(clip(r, "walk", 1.1f, joints, stride(1.1f, 24, 40, 22, 0.025f, 3)));
    r.model.animations.push_back(clip(r, "run", 0.68f, joints, stride(0.68f, 38, 75, 40, 0.05f, 10)));
    r.model.animations.push_back(clip(r, "idle", 4.0f, joints, [](float t, Pose& rot, vec3& offset) {
        const float w = 2 * kPi * t / 4.0f;
        // Breathes, shifts the weight a little and looks round.
        rot["Chest"] = pitch(1.5f * std::sin(2 * w));
        rot["Head"] = yaw(14 * std::sin(w)) * pitch(3 * std::sin(2 * w + 1));
        rot["Hips"] = roll(1.5f * std::sin(w));
        for (const char* s : {"L", "R"}) rot[std::string("Elbow") + s] = pitch(-12);
        offset = vec3(0.01f * std::sin(w), 0, 0);
    }));
    return r.model;
}

}  // namespace modelgen
