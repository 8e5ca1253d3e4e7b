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
        const auto it = rot.find("Root");
        root.rotations.push_back(it != rot.end() ? it->second : kIdentity);
    }
    a.channels.push_back(std::move(root));
    for (const std::string& j : joints) a.channels.push_back(std::move(ch[j]));
    return a;
}


/// The joints every person shares: spine and head (arms and legs are added per side).
void addTrunk(Rig& r) {
    r.add("Root", "", {0, 0, 0}, false);
    r.add("Hips", "Root", {0, 0.95f, 0});
    r.add("Spine", "Hips", {0, 1.12f, 0});
    r.add("Chest", "Spine", {0, 1.34f, 0});
    r.add("Neck", "Chest", {0, 1.52f, 0});
    r.add("Head", "Neck", {0, 1.6f, 0.01f});
    r.add("HeadEnd", "Head", {0, 1.82f, 0.01f}, false);
}

void addLegJoints(Rig& r, const std::string& s, float x) {
    r.add("Thigh" + s, "Hips", {x * 0.1f, 0.92f, 0});
    r.add("Knee" + s, "Thigh" + s, {x * 0.1f, 0.5f, 0.02f});
    r.add("Ankle" + s, "Knee" + s, {x * 0.1f, 0.09f, 0});
    r.add("ToeEnd" + s, "Ankle" + s, {x * 0.1f, 0.03f, 0.16f}, false);
}

/// Cloth a little darker in its folds (facing down) and lighter where the light falls.
Paint cloth(vec4 base) {
    return [base](vec3 p, vec3 n) {
        vec4 c = base * (0.85f + 0.2f * std::clamp(n.y * 0.5f + 0.5f, 0.0f, 1.0f));
        c *= 0.97f + 0.03f * std::sin(p.y * 53.0f + p.x * 17.0f);
        c.a = 1;
        return c;
    };
}

/// The torso from the hips to the collar, and a belt round it.
void buildTorso(MeshBuilder& b, Rig& r, vec4 jacket, vec4 belt) {
    size_t from = b.vertexCount();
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
}

/// Neck and head with nose and eyes; `hat` adds the headwear, which moves with the head.
template <class Hat> void buildHead(MeshBuilder& b, Rig& r, vec4 skin, Hat hat) {
    size_t from = b.vertexCount();
    b.tube({{{0, 1.5f, 0}, 0.1f, 0.1f}, {{0, 1.6f, 0.01f}, 0.1f, 0.1f}}, 10, flat(skin));
    b.skin(r.model, from, r.slots({"Neck", "Head"}));
    from = b.vertexCount();
    b.ellipsoid({0, 1.7f, 0.02f}, {0.1f, 0.12f, 0.11f}, 12, flat(skin));
    b.ellipsoid({0, 1.69f, 0.13f}, {0.018f, 0.03f, 0.025f}, 6, flat(skin * 0.92f));
    for (float x : {-0.04f, 0.04f}) b.ellipsoid({x, 1.73f, 0.11f}, {0.012f, 0.01f, 0.008f}, 6, flat({0.1f, 0.08f, 0.06f, 1}));
    hat();
    b.bindRigid(from, r.slot.at("Head"));
}

/// One leg in its trousers, and its boot.
void buildLeg(MeshBuilder& b, Rig& r, const std::string& s, float x, vec4 trousers, vec4 boot) {
    size_t from = b.vertexCount();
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

/// The legs at phase `w` of a stride: they swing opposite, and each knee folds as its leg comes forward.
void stepLegs(Pose& rot, float w, float swing, float fold) {
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float a = w + kPi * static_cast<float>(side);
        const float lift = std::max(0.0f, std::cos(a));
        rot["Thigh" + s] = pitch(-swing * std::sin(a) - fold * 0.3f * lift);
        rot["Knee" + s] = pitch(fold * lift);
        rot["Ankle" + s] = pitch(-fold * 0.3f * lift);
    }
}

}  // namespace

GenModel makeHunter() {
    Rig r;
    addTrunk(r);
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float x = side == 0 ? -1.0f : 1.0f;
        r.add("Shoulder" + s, "Chest", {x * 0.21f, 1.46f, 0});
        r.add("Elbow" + s, "Shoulder" + s, {x * 0.25f, 1.18f, 0.0f});
        r.add("Wrist" + s, "Elbow" + s, {x * 0.27f, 0.93f, 0.03f});
        r.add("HandEnd" + s, "Wrist" + s, {x * 0.27f, 0.83f, 0.04f}, false);
        addLegJoints(r, s, x);
    }

    const vec4 jacket{0.33f, 0.36f, 0.2f, 1}, trousers{0.36f, 0.3f, 0.22f, 1}, boot{0.16f, 0.11f, 0.07f, 1};
    const vec4 skin{0.8f, 0.6f, 0.46f, 1}, hat{0.42f, 0.3f, 0.17f, 1}, metal{0.12f, 0.12f, 0.13f, 1}, wood{0.38f, 0.22f, 0.1f, 1};
    const vec4 belt{0.2f, 0.14f, 0.08f, 1};

    MeshBuilder b;
    buildTorso(b, r, jacket, belt);
    buildHead(b, r, skin, [&] {
        // A round crown with a brim all round.
        b.tube({{{0, 1.79f, 0.01f}, 0.44f, 0.44f}, {{0, 1.8f, 0.01f}, 0.44f, 0.44f}}, 16, flat(hat));
        b.tube({{{0, 1.78f, 0.01f}, 0.22f, 0.23f}, {{0, 1.86f, 0.01f}, 0.21f, 0.22f}, {{0, 1.9f, 0.01f}, 0.17f, 0.18f}}, 12, flat(hat * 0.9f));
    });
    // The rifle slung across the back, stock low on the right, barrel over the left shoulder.
    size_t from = b.vertexCount();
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
        buildLeg(b, r, s, x, trousers, boot);
    }
    for (GenMesh& m : b.lods("Body", -1, {0.4f, 0.15f})) r.model.meshes.push_back(std::move(m));

    const std::vector<std::string> joints = {"Hips", "Spine", "Chest", "Neck", "Head", "ShoulderL", "ElbowL", "WristL", "ShoulderR", "ElbowR",
                                             "WristR", "ThighL", "KneeL", "AnkleL", "ThighR", "KneeR", "AnkleR"};
    // One stride: legs swing opposite, each knee folds as its leg comes forward, the arms swing
    // against the legs, the body rises twice per stride.
    const auto stride = [](float period, float swing, float fold, float armSwing, float bob, float lean) {
        return [=](float t, Pose& rot, vec3& offset) {
            const float w = 2 * kPi * t / period;
            stepLegs(rot, w, swing, fold);
            for (int side = 0; side < 2; ++side) {
                const std::string s = side == 0 ? "L" : "R";
                const float a = w + kPi * static_cast<float>(side);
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

namespace modelgen {

GenModel makeRanger() {
    Rig r;
    addTrunk(r);
    // The arms rest bent, holding the rifle level at the chest, muzzle forward: the right hand on the
    // grip with the stock under the arm, the left hand under the fore-end.
    r.add("ShoulderL", "Chest", {-0.21f, 1.46f, 0});
    r.add("ElbowL", "ShoulderL", {-0.2f, 1.2f, 0.13f});
    r.add("WristL", "ElbowL", {0.02f, 1.15f, 0.34f});
    r.add("HandEndL", "WristL", {0.07f, 1.14f, 0.41f}, false);
    r.add("ThighL", "Hips", {-0.1f, 0.92f, 0});
    r.add("KneeL", "ThighL", {-0.1f, 0.5f, 0.02f});
    r.add("AnkleL", "KneeL", {-0.1f, 0.09f, 0});
    r.add("ToeEndL", "AnkleL", {-0.1f, 0.03f, 0.16f}, false);
    r.add("ShoulderR", "Chest", {0.21f, 1.46f, 0});
    r.add("ElbowR", "ShoulderR", {0.25f, 1.22f, -0.08f});
    r.add("WristR", "ElbowR", {0.15f, 1.13f, 0.13f});
    r.add("HandEndR", "WristR", {0.12f, 1.12f, 0.21f}, false);
    addLegJoints(r, "R", 1.0f);

    const vec4 shirt{0.56f, 0.5f, 0.34f, 1}, trousers{0.2f, 0.26f, 0.17f, 1}, boot{0.09f, 0.07f, 0.05f, 1};
    const vec4 skin{0.66f, 0.47f, 0.34f, 1}, hat{0.6f, 0.5f, 0.32f, 1}, band{0.18f, 0.13f, 0.08f, 1};
    const vec4 metal{0.1f, 0.1f, 0.11f, 1}, wood{0.3f, 0.17f, 0.08f, 1}, badge{0.85f, 0.66f, 0.2f, 1}, patch{0.18f, 0.3f, 0.16f, 1};

    MeshBuilder b;
    buildTorso(b, r, shirt, {0.12f, 0.09f, 0.06f, 1});
    // A badge over the left breast and a breast pocket on each side, on the chest.
    size_t from = b.vertexCount();
    b.ellipsoid({-0.1f, 1.36f, 0.125f}, {0.028f, 0.032f, 0.01f}, 8, flat(badge));
    for (float x : {-0.1f, 0.1f}) b.box({x, 1.29f, 0.118f}, {0.09f, 0.08f, 0.012f}, flat(shirt * 0.85f));
    b.bindRigid(from, r.slot.at("Chest"));
    buildHead(b, r, skin, [&] {
        // A campaign hat: a wide flat brim, a dark band, a tall crown drawn up to a peak.
        b.tube({{{0, 1.795f, 0.01f}, 0.5f, 0.5f}, {{0, 1.805f, 0.01f}, 0.5f, 0.5f}}, 18, flat(hat));
        b.tube({{{0, 1.8f, 0.01f}, 0.225f, 0.235f}, {{0, 1.84f, 0.01f}, 0.225f, 0.235f}}, 14, flat(band));
        b.tube({{{0, 1.84f, 0.01f}, 0.22f, 0.23f}, {{0, 1.925f, 0.01f}, 0.2f, 0.21f}, {{0, 1.955f, 0.01f}, 0.13f, 0.14f}, {{0, 1.975f, 0.01f}, 0.03f, 0.03f}},
               12, flat(hat * 0.92f));
    });
    // The rifle in the right hand: stock, receiver, barrel and scope, pointing along +Z.
    from = b.vertexCount();
    const float rx = 0.1f, ry = 1.17f;
    b.box({rx, ry - 0.02f, -0.08f}, {0.045f, 0.1f, 0.34f}, flat(wood));
    b.box({rx, ry, 0.2f}, {0.05f, 0.07f, 0.24f}, flat(metal));
    b.box({rx, ry - 0.015f, 0.42f}, {0.045f, 0.045f, 0.22f}, flat(wood));
    b.tube({{{rx, ry + 0.01f, 0.3f}, 0.024f, 0.024f}, {{rx, ry + 0.01f, 0.86f}, 0.018f, 0.018f}}, 8, flat(metal));
    b.tube({{{rx, ry + 0.07f, 0.1f}, 0.04f, 0.04f}, {{rx, ry + 0.07f, 0.16f}, 0.03f, 0.03f}, {{rx, ry + 0.07f, 0.34f}, 0.03f, 0.03f},
            {{rx, ry + 0.07f, 0.39f}, 0.042f, 0.042f}},
           8, flat(metal));
    b.bindRigid(from, r.slot.at("WristR"));
    for (const char* s : {"L", "R"}) {
        const auto at = [&](const std::string& n) { return r.model.globalPosition(r.node.at(n + s)); };
        const vec3 sh = at("Shoulder"), el = at("Elbow"), wr = at("Wrist"), end = at("HandEnd");
        from = b.vertexCount();
        b.tube({{sh + vec3(0, 0.01f, 0), 0.13f, 0.13f}, {glm::mix(sh, el, 0.55f), 0.11f, 0.11f}, {el, 0.1f, 0.1f}, {glm::mix(el, wr, 0.85f), 0.085f, 0.085f}},
               8, cloth(shirt));
        b.skin(r.model, from, r.slots({"Chest", std::string("Shoulder") + s, std::string("Elbow") + s, std::string("Wrist") + s}));
        // A patch on each upper sleeve.
        from = b.vertexCount();
        const float out = sh.x < 0 ? -1.0f : 1.0f;
        b.ellipsoid(glm::mix(sh, el, 0.3f) + vec3(out * 0.055f, 0, 0), {0.012f, 0.045f, 0.04f}, 8, flat(patch));
        b.bindRigid(from, r.slot.at(std::string("Shoulder") + s));
        from = b.vertexCount();
        b.ellipsoid(glm::mix(wr, end, 0.45f), {0.04f, 0.035f, 0.06f}, 8, flat(skin));
        b.bindRigid(from, r.slot.at(std::string("Wrist") + s));
        buildLeg(b, r, s, out, trousers, boot);
    }
    for (GenMesh& m : b.lods("Body", -1, {0.4f, 0.15f})) r.model.meshes.push_back(std::move(m));

    const std::vector<std::string> joints = {"Hips", "Spine", "Chest", "Neck", "Head", "ShoulderL", "ElbowL", "WristL", "ShoulderR",
                                             "ElbowR", "WristR", "ThighL", "KneeL", "AnkleL", "ThighR", "KneeR", "AnkleR"};
    // The arms keep the rifle; the body carries it with the stride, swaying a little less when running.
    const auto stride = [](float period, float swing, float fold, float bob, float lean) {
        return [=](float t, Pose& rot, vec3& offset) {
            const float w = 2 * kPi * t / period;
            stepLegs(rot, w, swing, fold);
            rot["Spine"] = pitch(lean) * yaw(5 * std::sin(w));
            rot["Chest"] = yaw(-4 * std::sin(w)) * pitch(1.5f * std::cos(2 * w));
            rot["Head"] = pitch(-lean * 0.7f) * yaw(-2 * std::sin(w));
            rot["ShoulderL"] = rot["ShoulderR"] = pitch(2 * std::cos(2 * w));
            offset = vec3(0, -bob * std::cos(2 * w), 0);
        };
    };
    r.model.animations.push_back(clip(r, "walk", 1.1f, joints, stride(1.1f, 24, 40, 0.025f, 3)));
    r.model.animations.push_back(clip(r, "run", 0.68f, joints, stride(0.68f, 38, 75, 0.05f, 12)));
    r.model.animations.push_back(clip(r, "idle", 4.0f, joints, [](float t, Pose& rot, vec3& offset) {
        const float w = 2 * kPi * t / 4.0f;
        // Breathes, shifts the weight and scans round, the muzzle low.
        rot["Chest"] = pitch(1.5f * std::sin(2 * w) + 4);
        rot["Neck"] = pitch(-3);
        rot["Head"] = yaw(18 * std::sin(w)) * pitch(2 * std::sin(2 * w + 1));
        rot["Hips"] = roll(1.5f * std::sin(w));
        rot["Spine"] = yaw(6 * std::sin(w));
        offset = vec3(0.01f * std::sin(w), 0, 0);
    }));
    r.model.animations.push_back(clip(r, "shoot", 0.8f, joints, [](float t, Pose& rot, vec3& offset) {
        // Aimed from the shoulder, cheek down to the scope; each round kicks the muzzle up and rocks the
        // body back, and it settles on the aim again before the next. The arms lift the rifle from the
        // chest to the shoulder, the wrists keeping it level.
        const float kick = t < 0.06f ? t / 0.06f : std::exp(-(t - 0.06f) * 11.0f);
        rot["Spine"] = pitch(-1 - 2 * kick) * yaw(-8);
        rot["Chest"] = pitch(-3 * kick) * yaw(6);
        rot["Neck"] = pitch(10);
        rot["Head"] = pitch(8) * yaw(4);
        rot["ShoulderR"] = pitch(-29 - 4 * kick);
        rot["ElbowR"] = pitch(-60);
        rot["WristR"] = pitch(89);
        rot["ShoulderL"] = pitch(-22 - 4 * kick);
        rot["ElbowL"] = pitch(-44);
        rot["WristL"] = pitch(66);
        rot["ThighL"] = pitch(-12);
        rot["KneeL"] = pitch(10);
        rot["ThighR"] = pitch(8);
        offset = vec3(0, -0.02f, -0.02f * kick);
    }));
    r.model.animations.push_back(clip(r, "die", 1.3f, joints, [](float t, Pose& rot, vec3& offset) {
        // The knees give and the body falls back, the arms fall out to the sides and the rifle lies flat beside him.
        const float buckle = std::clamp(t / 0.45f, 0.0f, 1.0f);
        const float f = std::clamp((t - 0.2f) / 0.8f, 0.0f, 1.0f);
        const float s = f * f * (3 - 2 * f);
        rot["Root"] = pitch(-84 * s);
        rot["ThighL"] = pitch(-35 * buckle * (1 - 0.6f * s));
        rot["ThighR"] = pitch(-20 * buckle * (1 - 0.6f * s));
        rot["KneeL"] = pitch(55 * buckle * (1 - 0.5f * s));
        rot["KneeR"] = pitch(40 * buckle * (1 - 0.5f * s));
        rot["Spine"] = pitch(12 * buckle * (1 - s));
        rot["Head"] = pitch(-25 * s) * yaw(20 * s);
        rot["ShoulderL"] = roll(-50 * s) * pitch(30 * s);
        rot["ShoulderR"] = roll(50 * s);
        rot["WristR"] = yaw(80 * s);  // the rifle falls flat beside the body
        rot["ElbowL"] = pitch(25 * s);
        offset = vec3(0, 0.14f * s - 0.28f * buckle * (1 - s), -0.35f * s);
    }));
    return r.model;
}

}  // namespace modelgen
