#include "creatures.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
constexpr float kKeyStep = 1.0f / 15.0f;  // s between keys: smooth enough for linear blending

quat pitch(float deg) { return glm::angleAxis(deg * kDeg, vec3(1, 0, 0)); }
quat yaw(float deg) { return glm::angleAxis(deg * kDeg, vec3(0, 1, 0)); }
quat roll(float deg) { return glm::angleAxis(deg * kDeg, vec3(0, 0, 1)); }

vec4 mix(vec4 a, vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

/// A rig built from rest positions given relative to the root.
struct Rig {
    GenModel model;
    std::map<std::string, int> node;  // name → node
    std::map<std::string, int> slot;  // name → joint slot

    int add(const std::string& name, const std::string& parent, vec3 global, bool joint = true) {
        const int p = parent.empty() ? -1 : node.at(parent);
        const vec3 local = global - (p >= 0 ? model.globalPosition(p) : vec3(0));
        const int n = model.addNode(name, p, local);
        node[name] = n;
        if (joint) slot[name] = jointSlot(model, n);
        return n;
    }
    std::vector<int> slots(std::initializer_list<const char*> names) const {
        std::vector<int> out;
        for (const char* n : names) out.push_back(slot.at(n));
        return out;
    }
};

/// A clip sampled from a pose function: for each time, each joint's rotation (and the root's offset).
using PoseFn = std::function<void(float t, std::map<std::string, quat>& rot, vec3& rootOffset)>;

GenAnimation sample(Rig& rig, const std::string& name, float length, const PoseFn& pose, const std::vector<std::string>& joints) {
    GenAnimation a;
    a.name = name;
    std::map<std::string, GenChannel> ch;
    GenChannel root;
    root.node = rig.node.at("Root");
    const int steps = std::max(2, static_cast<int>(std::lround(length / kKeyStep)));
    for (int i = 0; i <= steps; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(steps);
        std::map<std::string, quat> rot;
        vec3 offset(0);
        pose(t, rot, offset);
        for (const std::string& j : joints) {
            GenChannel& c = ch[j];
            c.node = rig.node.at(j);
            c.times.push_back(t);
            auto it = rot.find(j);
            c.rotations.push_back(it != rot.end() ? it->second : kIdentity);
        }
        root.times.push_back(t);
        root.positions.push_back(offset);
        auto it = rot.find("Root");
        root.rotations.push_back(it != rot.end() ? it->second : kIdentity);
    }
    a.channels.push_back(std::move(root));
    for (const std::string& j : joints) a.channels.push_back(std::move(ch[j]));
    return a;
}

void finish(Rig& rig, MeshBuilder& body) {
    for (GenMesh& m : body.lods("Body", -1, {0.4f, 0.15f})) rig.model.meshes.push_back(std::move(m));
}

}  // namespace

GenModel makeDeer(bool stag) {
    Rig r;
    r.add("Root", "", {0, 0, 0}, false);
    r.add("Hips", "Root", {0, 1.0f, -0.4f});
    r.add("Spine", "Hips", {0, 1.04f, 0.05f});
    r.add("Chest", "Spine", {0, 1.08f, 0.42f});
    r.add("Neck", "Chest", {0, 1.2f, 0.6f});
    r.add("Head", "Neck", {0, 1.55f, 0.82f});
    r.add("HeadEnd", "Head", {0, 1.47f, 1.12f}, false);
    r.add("Tail", "Hips", {0, 1.1f, -0.7f});
    r.add("TailEnd", "Tail", {0, 0.95f, -0.82f}, false);
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float x = side == 0 ? -0.16f : 0.16f;
        r.add("Shoulder" + s, "Chest", {x, 1.0f, 0.45f});
        r.add("Elbow" + s, "Shoulder" + s, {x, 0.62f, 0.47f});
        r.add("Wrist" + s, "Elbow" + s, {x, 0.28f, 0.44f});
        r.add("FrontHoof" + s, "Wrist" + s, {x, 0.03f, 0.47f}, false);
        r.add("Thigh" + s, "Hips", {x, 0.98f, -0.45f});
        r.add("Knee" + s, "Thigh" + s, {x, 0.6f, -0.34f});
        r.add("Hock" + s, "Knee" + s, {x, 0.36f, -0.52f});
        r.add("HindHoof" + s, "Hock" + s, {x, 0.03f, -0.47f}, false);
    }

    const vec4 coat{0.42f, 0.27f, 0.15f, 1}, belly{0.78f, 0.68f, 0.52f, 1}, dark{0.08f, 0.06f, 0.05f, 1}, white{0.92f, 0.9f, 0.85f, 1};
    const Paint fur = [=](vec3 p, vec3 n) {
        // Darker along the back, pale underneath, a touch of grain along the body.
        vec4 c = mix(coat, belly, (-n.y - 0.2f) * 1.6f);
        c = mix(c, coat * 0.75f, (n.y - 0.6f) * 2.0f);
        c *= 0.94f + 0.06f * std::sin(p.z * 37.0f + p.y * 11.0f);
        c.a = 1;
        return c;
    };
    MeshBuilder b;
    size_t from = b.vertexCount();
    b.tube({{{0, 1.05f, -0.74f}, 0.2f, 0.24f},
            {{0, 1.04f, -0.58f}, 0.36f, 0.44f},
            {{0, 1.02f, -0.3f}, 0.4f, 0.5f},
            {{0, 1.0f, 0.0f}, 0.4f, 0.5f},
            {{0, 1.04f, 0.3f}, 0.4f, 0.54f},
            {{0, 1.08f, 0.5f}, 0.34f, 0.48f},
            {{0, 1.12f, 0.64f}, 0.22f, 0.3f}},
           14, fur);
    b.skin(r.model, from, r.slots({"Hips", "Spine", "Chest", "ThighL", "ThighR", "ShoulderL", "ShoulderR", "Tail"}));
    from = b.vertexCount();
    b.tube({{{0, 1.12f, 0.52f}, 0.24f, 0.3f}, {{0, 1.32f, 0.68f}, 0.17f, 0.2f}, {{0, 1.5f, 0.8f}, 0.14f, 0.16f}}, 10, fur);
    b.skin(r.model, from, r.slots({"Chest", "Neck", "Head"}));
    from = b.vertexCount();
    b.tube({{{0, 1.6f, 0.74f}, 0.15f, 0.17f}, {{0, 1.6f, 0.84f}, 0.17f, 0.18f}, {{0, 1.54f, 0.98f}, 0.12f, 0.12f}, {{0, 1.48f, 1.12f}, 0.07f, 0.08f}}, 10, fur);
    b.ellipsoid({0, 1.48f, 1.14f}, {0.035f, 0.03f, 0.03f}, 8, flat(dark));
    for (float x : {-0.065f, 0.065f}) {
        b.ellipsoid({x, 1.62f, 0.9f}, {0.02f, 0.022f, 0.022f}, 8, flat(dark));
        b.ellipsoid({x * 1.7f, 1.72f, 0.76f}, {0.05f, 0.09f, 0.025f}, 8, fur, roll(x < 0 ? 35.0f : -35.0f));
    }
    if (stag) {
        const Paint bone = flat({0.78f, 0.72f, 0.58f, 1});
        for (float sx : {-1.0f, 1.0f}) {
            const vec3 base{sx * 0.06f, 1.68f, 0.78f};
            const vec3 mid = base + vec3(sx * 0.14f, 0.22f, -0.05f);
            const vec3 top = mid + vec3(sx * 0.08f, 0.26f, 0.04f);
            b.tube({{base, 0.045f, 0.045f}, {mid, 0.035f, 0.035f}, {top, 0.02f, 0.02f}}, 6, bone);
            for (float f : {0.35f, 0.75f}) {
                const vec3 at = f < 0.5f ? glm::mix(base, mid, f * 2) : glm::mix(mid, top, (f - 0.5f) * 2);
                b.tube({{at, 0.025f, 0.025f}, {at + vec3(sx * 0.02f, 0.12f, 0.1f), 0.012f, 0.012f}}, 5, bone);
            }
        }
    }
    b.bindRigid(from, r.slot.at("Head"));
    from = b.vertexCount();
    b.ellipsoid({0, 1.03f, -0.79f}, {0.07f, 0.11f, 0.05f}, 8, [=](vec3, vec3 n) { return n.z < -0.2f ? white : coat; });
    b.bindRigid(from, r.slot.at("Tail"));
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float x = side == 0 ? -0.16f : 0.16f;
        from = b.vertexCount();
        b.tube({{{x, 1.02f, 0.45f}, 0.15f, 0.2f}, {{x, 0.62f, 0.47f}, 0.09f, 0.1f}, {{x, 0.28f, 0.44f}, 0.055f, 0.06f}, {{x, 0.08f, 0.47f}, 0.05f, 0.055f}}, 8, fur);
        b.skin(r.model, from, r.slots({"Chest", ("Shoulder" + s).c_str(), ("Elbow" + s).c_str(), ("Wrist" + s).c_str()}));
        from = b.vertexCount();
        b.ellipsoid({x, 0.04f, 0.48f}, {0.045f, 0.045f, 0.06f}, 8, flat(dark));
        b.bindRigid(from, r.slot.at("Wrist" + s));
        from = b.vertexCount();
        b.tube({{{x, 1.0f, -0.45f}, 0.17f, 0.3f}, {{x, 0.6f, -0.34f}, 0.1f, 0.13f}, {{x, 0.36f, -0.52f}, 0.06f, 0.07f}, {{x, 0.08f, -0.47f}, 0.05f, 0.055f}}, 8, fur);
        b.skin(r.model, from, r.slots({"Hips", ("Thigh" + s).c_str(), ("Knee" + s).c_str(), ("Hock" + s).c_str()}));
        from = b.vertexCount();
        b.ellipsoid({x, 0.04f, -0.46f}, {0.045f, 0.045f, 0.06f}, 8, flat(dark));
        b.bindRigid(from, r.slot.at("Hock" + s));
    }
    finish(r, b);

    const std::vector<std::string> joints = {"Hips", "Spine", "Chest", "Neck", "Head", "Tail", "ShoulderL", "ElbowL", "WristL", "ShoulderR", "ElbowR",
                                             "WristR", "ThighL", "KneeL", "HockL", "ThighR", "KneeR", "HockR"};
    // One stride: each leg swings with its phase and folds its lower joints while it comes forward.
    auto gait = [](float period, float swing, float fold, float bob, std::map<std::string, float> phase) {
        return [=](float t, std::map<std::string, quat>& rot, vec3& offset) {
            const float w = 2 * kPi * t / period;
            for (const auto& [leg, ph] : phase) {
                const float a = w + 2 * kPi * ph;
                const float lift = std::max(0.0f, std::cos(a));
                const bool front = leg.back() == 'F';
                const std::string s(1, leg[0]);
                if (front) {
                    rot["Shoulder" + s] = pitch(swing * std::sin(a));
                    rot["Elbow" + s] = pitch(fold * 0.3f * lift);
                    rot["Wrist" + s] = pitch(fold * lift);
                } else {
                    rot["Thigh" + s] = pitch(swing * std::sin(a));
                    rot["Knee" + s] = pitch(-fold * 0.6f * lift);
                    rot["Hock" + s] = pitch(fold * lift);
                }
            }
            rot["Head"] = pitch(3 * std::sin(2 * w));
            rot["Tail"] = pitch(-10 + 5 * std::sin(w));
            offset = vec3(0, -bob * std::cos(2 * w), 0);
        };
    };
    r.model.animations.push_back(sample(r, "walk", 1.0f, gait(1.0f, 20, 45, 0.02f, {{"LH", 0.0f}, {"LF", 0.25f}, {"RH", 0.5f}, {"RF", 0.75f}}), joints));
    r.model.animations.push_back(sample(r, "run", 0.6f, [&](float t, std::map<std::string, quat>& rot, vec3& offset) {
        gait(0.6f, 35, 70, 0.0f, {{"LF", 0.0f}, {"RF", 0.12f}, {"RH", 0.5f}, {"LH", 0.62f}})(t, rot, offset);
        const float w = 2 * kPi * t / 0.6f;
        // A bound: the back arches and stretches with the stride, the body rises and falls once.
        rot["Spine"] = pitch(6 * std::sin(w));
        rot["Neck"] = pitch(-8 * std::sin(w));
        offset = vec3(0, 0.06f * std::sin(w), 0);
    }, joints));
    r.model.animations.push_back(sample(r, "idle", 4.0f, [](float t, std::map<std::string, quat>& rot, vec3& offset) {
        const float w = 2 * kPi * t / 4.0f;
        // Glances round, lowers the head a little, flicks the tail, breathes.
        rot["Neck"] = pitch(10 * std::max(0.0f, std::sin(w)));
        rot["Head"] = yaw(12 * std::sin(2 * w));
        rot["Tail"] = pitch(-15 * std::max(0.0f, std::sin(6 * w)));
        offset = vec3(0);
    }, joints));
    r.model.animations.push_back(sample(r, "attack", 0.8f, [](float t, std::map<std::string, quat>& rot, vec3& offset) {
        // A butt: the head drops, drives forward and comes back; the hind legs push.
        const float k = std::sin(kPi * t / 0.8f);
        rot["Neck"] = pitch(35 * k);
        rot["Head"] = pitch(25 * k);
        rot["ThighL"] = rot["ThighR"] = pitch(12 * k);
        offset = vec3(0, 0, 0.15f * k);
    }, joints));
    r.model.animations.push_back(sample(r, "die", 1.2f, [](float t, std::map<std::string, quat>& rot, vec3& offset) {
        // Folds at the legs, then rolls onto its side and lies still.
        const float fall = std::clamp(t / 0.5f, 0.0f, 1.0f);
        const float side = std::clamp((t - 0.3f) / 0.7f, 0.0f, 1.0f);
        const float s = side * side * (3 - 2 * side);
        rot["Root"] = roll(-84 * s);
        for (const char* j : {"WristL", "WristR"}) rot[j] = pitch(60 * fall);
        for (const char* j : {"HockL", "HockR"}) rot[j] = pitch(50 * fall);
        rot["Neck"] = pitch(-25 * s);
        rot["Head"] = pitch(20 * s);
        offset = vec3(-0.72f * s, -0.35f * fall * (1 - s) + 0.12f * s, 0);
    }, joints));
    return r.model;
}

GenModel makeDinosaur(float k, bool bigHead) {
    Rig r;
    auto P = [k](float x, float y, float z) { return vec3(x, y, z) * k; };
    const float head = bigHead ? 1.5f : 1.0f;
    r.add("Root", "", {0, 0, 0}, false);
    r.add("Hips", "Root", P(0, 1.0f, 0));
    r.add("Spine", "Hips", P(0, 1.05f, 0.35f));
    r.add("Chest", "Spine", P(0, 1.1f, 0.65f));
    r.add("Neck", "Chest", P(0, 1.28f, 0.9f));
    r.add("Head", "Neck", P(0, 1.52f, 1.1f));
    r.add("Jaw", "Head", P(0, 1.44f, 1.16f));
    r.add("JawEnd", "Jaw", P(0, 1.4f, 1.1f + 0.42f * head), false);
    r.add("HeadEnd", "Head", P(0, 1.52f, 1.1f + 0.48f * head), false);
    r.add("Tail1", "Hips", P(0, 1.0f, -0.3f));
    r.add("Tail2", "Tail1", P(0, 0.98f, -0.8f));
    r.add("Tail3", "Tail2", P(0, 0.94f, -1.3f));
    r.add("Tail4", "Tail3", P(0, 0.9f, -1.8f));
    r.add("TailEnd", "Tail4", P(0, 0.86f, -2.3f), false);
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float x = side == 0 ? -0.2f : 0.2f;
        r.add("Thigh" + s, "Hips", P(x, 0.95f, 0.05f));
        r.add("Shin" + s, "Thigh" + s, P(x * 1.1f, 0.55f, 0.24f));
        r.add("Foot" + s, "Shin" + s, P(x * 1.1f, 0.16f, -0.04f));
        r.add("Toe" + s, "Foot" + s, P(x * 1.1f, 0.03f, 0.12f));
        r.add("ToeEnd" + s, "Toe" + s, P(x * 1.1f, 0.02f, 0.34f), false);
        r.add("Arm" + s, "Chest", P(x * 0.7f, 1.0f, 0.78f));
        r.add("Hand" + s, "Arm" + s, P(x * 0.8f, 0.82f, 0.9f));
        r.add("HandEnd" + s, "Hand" + s, P(x * 0.8f, 0.72f, 1.0f), false);
    }
    const vec4 skin = bigHead ? vec4(0.4f, 0.36f, 0.26f, 1) : vec4(0.3f, 0.42f, 0.18f, 1);
    const vec4 belly = bigHead ? vec4(0.7f, 0.62f, 0.48f, 1) : vec4(0.78f, 0.76f, 0.56f, 1);
    const vec4 stripe = skin * 0.45f;
    const Paint hide = [=](vec3 p, vec3 n) {
        vec4 c = mix(skin, belly, (-n.y - 0.1f) * 1.8f);
        // Dark bands across the back.
        if (n.y > 0.25f && std::sin(p.z / k * 9.0f) > 0.55f) c = mix(c, stripe, 0.8f);
        c *= 0.95f + 0.05f * std::sin(p.x * 41.0f / k + p.z * 23.0f / k);
        c.a = 1;
        return c;
    };
    const vec4 dark{0.05f, 0.04f, 0.03f, 1}, tooth{0.9f, 0.88f, 0.8f, 1}, mouth{0.45f, 0.12f, 0.1f, 1};
    MeshBuilder b;
    auto R = [k](vec3 c, float w, float h) { return Ring{c * k, w * k, h * k}; };
    size_t from = b.vertexCount();
    b.tube({R({0, 1.0f, -0.45f}, 0.36f, 0.42f), R({0, 1.02f, -0.1f}, 0.48f, 0.58f), R({0, 1.04f, 0.3f}, 0.5f, 0.62f), R({0, 1.1f, 0.62f}, 0.42f, 0.5f),
            R({0, 1.2f, 0.82f}, 0.26f, 0.32f)},
           16, hide);
    b.skin(r.model, from, r.slots({"Hips", "Spine", "Chest", "ThighL", "ThighR", "Tail1"}));
    from = b.vertexCount();
    b.tube({R({0, 1.0f, -0.35f}, 0.36f, 0.4f), R({0, 0.98f, -0.8f}, 0.28f, 0.3f), R({0, 0.94f, -1.3f}, 0.18f, 0.2f), R({0, 0.9f, -1.8f}, 0.1f, 0.11f),
            R({0, 0.86f, -2.3f}, 0.03f, 0.03f)},
           12, hide);
    b.skin(r.model, from, r.slots({"Hips", "Tail1", "Tail2", "Tail3", "Tail4"}));
    from = b.vertexCount();
    b.tube({R({0, 1.15f, 0.75f}, 0.26f, 0.3f), R({0, 1.3f, 0.92f}, 0.18f * head, 0.2f * head), R({0, 1.5f, 1.08f}, 0.17f * head, 0.19f * head)}, 10, hide);
    b.skin(r.model, from, r.slots({"Chest", "Neck", "Head"}));
    from = b.vertexCount();
    // Skull and upper jaw, eyes, a row of teeth.
    b.tube({R({0, 1.56f, 1.02f}, 0.2f * head, 0.22f * head), R({0, 1.56f, 1.12f + 0.1f * head}, 0.19f * head, 0.18f * head),
            R({0, 1.5f, 1.1f + 0.3f * head}, 0.13f * head, 0.11f * head), R({0, 1.47f, 1.1f + 0.48f * head}, 0.07f * head, 0.06f * head)},
           12, hide);
    for (float sx : {-1.0f, 1.0f}) {
        b.ellipsoid(P(sx * 0.085f * head, 1.6f, 1.12f + 0.12f * head), vec3(0.03f, 0.03f, 0.03f) * k * head, 8, flat({0.75f, 0.55f, 0.05f, 1}));
        for (int t = 0; t < 5; ++t) {
            const float z = 1.12f + (0.14f + 0.07f * static_cast<float>(t)) * head;
            b.cone(P(sx * 0.055f * head, 1.46f, z), P(sx * 0.055f * head, 1.4f, z), 0.012f * k * head, 5, flat(tooth));
        }
    }
    b.bindRigid(from, r.slot.at("Head"));
    from = b.vertexCount();
    b.tube({R({0, 1.44f, 1.12f}, 0.16f * head, 0.08f * head), R({0, 1.41f, 1.1f + 0.25f * head}, 0.12f * head, 0.06f * head),
            R({0, 1.4f, 1.1f + 0.42f * head}, 0.06f * head, 0.04f * head)},
           10, [=](vec3 p, vec3 n) { return n.y > 0.5f ? mouth : hide(p, n); });
    b.bindRigid(from, r.slot.at("Jaw"));
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float x = side == 0 ? -0.2f : 0.2f;
        from = b.vertexCount();
        b.tube({R({x, 0.98f, 0.02f}, 0.24f, 0.42f), R({x * 1.1f, 0.55f, 0.24f}, 0.14f, 0.16f), R({x * 1.1f, 0.16f, -0.04f}, 0.08f, 0.08f),
                R({x * 1.1f, 0.05f, 0.12f}, 0.1f, 0.06f), R({x * 1.1f, 0.03f, 0.32f}, 0.07f, 0.04f)},
               10, hide);
        b.skin(r.model, from, r.slots({"Hips", ("Thigh" + s).c_str(), ("Shin" + s).c_str(), ("Foot" + s).c_str(), ("Toe" + s).c_str()}));
        from = b.vertexCount();
        b.cone(P(x * 1.1f, 0.05f, 0.3f), P(x * 1.1f, 0.0f, 0.4f), 0.03f * k, 5, flat(dark));
        b.bindRigid(from, r.slot.at("Toe" + s));
        from = b.vertexCount();
        b.tube({R({x * 0.7f, 1.02f, 0.76f}, 0.08f, 0.09f), R({x * 0.8f, 0.82f, 0.9f}, 0.05f, 0.05f), R({x * 0.8f, 0.72f, 1.0f}, 0.03f, 0.03f)}, 6, hide);
        b.skin(r.model, from, r.slots({"Chest", ("Arm" + s).c_str(), ("Hand" + s).c_str()}));
    }
    finish(r, b);

    const std::vector<std::string> joints = {"Hips", "Spine", "Chest", "Neck", "Head", "Jaw", "Tail1", "Tail2", "Tail3", "Tail4", "ThighL", "ShinL", "FootL",
                                             "ToeL", "ThighR", "ShinR", "FootR", "ToeR", "ArmL", "ArmR"};
    auto stride = [k](float period, float swing, float fold, float bob, float lean) {
        return [=](float t, std::map<std::string, quat>& rot, vec3& offset) {
            const float w = 2 * kPi * t / period;
            for (int side = 0; side < 2; ++side) {
                const std::string s = side == 0 ? "L" : "R";
                const float a = w + kPi * static_cast<float>(side);
                const float lift = std::max(0.0f, std::cos(a));
                rot["Thigh" + s] = pitch(swing * std::sin(a));
                rot["Shin" + s] = pitch(fold * lift);
                rot["Foot" + s] = pitch(-fold * 1.2f * lift);
                rot["Toe" + s] = pitch(fold * 0.5f * lift);
            }
            // Balance: the tail swings against the legs and the hips sway.
            rot["Hips"] = pitch(lean) * yaw(4 * std::sin(w));
            rot["Tail1"] = yaw(-6 * std::sin(w));
            rot["Tail2"] = yaw(-8 * std::sin(w - 0.5f));
            rot["Tail3"] = yaw(-10 * std::sin(w - 1.0f));
            rot["Tail4"] = yaw(-12 * std::sin(w - 1.5f));
            rot["Neck"] = pitch(-lean + 4 * std::sin(2 * w));
            offset = vec3(0, -bob * k * std::cos(2 * w), 0);
        };
    };
    const float slow = bigHead ? 1.4f : 1.0f;  // a heavier animal takes longer strides
    r.model.animations.push_back(sample(r, "walk", 1.0f * slow, stride(1.0f * slow, 25, 35, 0.03f, 4), joints));
    r.model.animations.push_back(sample(r, "run", 0.55f * slow, stride(0.55f * slow, 40, 60, 0.06f, 12), joints));
    r.model.animations.push_back(sample(r, "idle", 3.0f, [](float t, std::map<std::string, quat>& rot, vec3& offset) {
        const float w = 2 * kPi * t / 3.0f;
        rot["Neck"] = yaw(10 * std::sin(w)) * pitch(3 * std::sin(2 * w));
        rot["Head"] = yaw(8 * std::sin(w + 1));
        rot["Jaw"] = pitch(6 * std::max(0.0f, std::sin(3 * w)));
        rot["Tail2"] = yaw(5 * std::sin(w));
        rot["Tail3"] = yaw(7 * std::sin(w - 0.6f));
        rot["Tail4"] = yaw(9 * std::sin(w - 1.2f));
        rot["Chest"] = pitch(1.5f * std::sin(4 * w));
        offset = vec3(0);
    }, joints));
    r.model.animations.push_back(sample(r, "attack", 0.7f, [](float t, std::map<std::string, quat>& rot, vec3& offset) {
        // A lunge and a bite: the head drives forward and down, the jaw opens wide and snaps shut.
        const float lunge = std::sin(kPi * std::clamp(t / 0.7f, 0.0f, 1.0f));
        const float open = std::clamp(t / 0.3f, 0.0f, 1.0f) * (t < 0.4f ? 1.0f : std::max(0.0f, 1 - (t - 0.4f) / 0.1f));
        rot["Hips"] = pitch(10 * lunge);
        rot["Neck"] = pitch(15 * lunge);
        rot["Head"] = pitch(-12 * open);
        rot["Jaw"] = pitch(38 * open);
        rot["ArmL"] = rot["ArmR"] = pitch(-30 * lunge);
        offset = vec3(0, 0, 0);
    }, joints));
    r.model.animations.push_back(sample(r, "die", 1.4f, [k](float t, std::map<std::string, quat>& rot, vec3& offset) {
        // Staggers, the legs give way and it topples onto its side, jaw slack.
        const float fall = std::clamp(t / 0.6f, 0.0f, 1.0f);
        const float side = std::clamp((t - 0.35f) / 0.8f, 0.0f, 1.0f);
        const float s = side * side * (3 - 2 * side);
        rot["Root"] = roll(82 * s);
        rot["ThighL"] = pitch(-30 * fall);
        rot["ThighR"] = pitch(-10 * fall);
        rot["ShinL"] = rot["ShinR"] = pitch(40 * fall);
        rot["Jaw"] = pitch(20 * s);
        rot["Neck"] = pitch(-15 * s);
        rot["Tail2"] = yaw(10 * s);
        offset = vec3(0.75f * k * s, -0.3f * k * fall * (1 - s) + 0.16f * k * s, 0);
    }, joints));
    return r.model;
}

}  // namespace modelgen
