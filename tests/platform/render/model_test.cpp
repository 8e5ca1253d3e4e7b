// Models through the public surface: a small skinned glTF written by hand here (not by the model
// generator), read through the resource cache, posed by skeletal clips on an Animation, and the
// faults a broken or mismatched file gives.
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/skeletal_clip.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/engine_harness.h"
#include "platform/runtime/resources.h"

namespace hunt {
namespace {

using coretest::TempDir;
namespace fs = std::filesystem;

// A hinge: a triangle skinned to two joints, Base at the origin and Tip 1 m up. Its corners sit at
// (0,0,0) on Base, (1,0,0) half on each, (0,2,0) on Tip, in the file's right-handed frame. "bend"
// turns Tip 90° about +Z over 2 s, "straight" holds it at rest. A rigid "Pebble_LOD1" reuses the
// triangle 3 m along +X with a red material.
constexpr const char* kHingeGltf = R"({
  "asset": {"version": "2.0", "generator": "by hand"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [
    {"name": "Root", "children": [1, 3, 4]},
    {"name": "Base", "children": [2]},
    {"name": "Tip", "translation": [0, 1, 0]},
    {"name": "Skin", "mesh": 0, "skin": 0},
    {"name": "Pebble_LOD1", "mesh": 1, "translation": [3, 0, 0]}
  ],
  "skins": [{"joints": [1, 2], "inverseBindMatrices": 6, "skeleton": 1}],
  "materials": [{"name": "white"}, {"name": "red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "meshes": [
    {"name": "hinge", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2, "JOINTS_0": 3, "WEIGHTS_0": 4},
                                      "indices": 5, "material": 0}]},
    {"name": "pebble", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 5, "material": 1}]}
  ],
  "animations": [
    {"name": "bend", "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}],
     "samplers": [{"input": 7, "output": 8, "interpolation": "LINEAR"}]},
    {"name": "straight", "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}],
     "samplers": [{"input": 9, "output": 10, "interpolation": "LINEAR"}]}
  ],
  "buffers": [{"uri": "hinge.bin", "byteLength": 388}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36},
    {"buffer": 0, "byteOffset": 36, "byteLength": 36},
    {"buffer": 0, "byteOffset": 72, "byteLength": 48},
    {"buffer": 0, "byteOffset": 120, "byteLength": 24},
    {"buffer": 0, "byteOffset": 144, "byteLength": 48},
    {"buffer": 0, "byteOffset": 192, "byteLength": 6},
    {"buffer": 0, "byteOffset": 200, "byteLength": 128},
    {"buffer": 0, "byteOffset": 328, "byteLength": 8},
    {"buffer": 0, "byteOffset": 336, "byteLength": 32},
    {"buffer": 0, "byteOffset": 368, "byteLength": 4},
    {"buffer": 0, "byteOffset": 372, "byteLength": 16}
  ],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 2, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"},
    {"bufferView": 3, "componentType": 5123, "count": 3, "type": "VEC4"},
    {"bufferView": 4, "componentType": 5126, "count": 3, "type": "VEC4"},
    {"bufferView": 5, "componentType": 5123, "count": 3, "type": "SCALAR"},
    {"bufferView": 6, "componentType": 5126, "count": 2, "type": "MAT4"},
    {"bufferView": 7, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [2]},
    {"bufferView": 8, "componentType": 5126, "count": 2, "type": "VEC4"},
    {"bufferView": 9, "componentType": 5126, "count": 1, "type": "SCALAR", "min": [0], "max": [0]},
    {"bufferView": 10, "componentType": 5126, "count": 1, "type": "VEC4"}
  ]
})";

template <class T>
void put(std::vector<char>& out, std::initializer_list<T> values) {
    for (T v : values) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.insert(out.end(), b, b + sizeof(T));
    }
}

std::vector<char> hingeBuffer() {
    std::vector<char> b;
    put<float>(b, {0, 0, 0, 1, 0, 0, 0, 2, 0});                                  // positions
    put<float>(b, {0, 0, 1, 0, 0, 1, 0, 0, 1});                                  // normals
    put<float>(b, {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1});                         // colours: red, green, blue
    put<uint16_t>(b, {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0});                      // joints
    put<float>(b, {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0});                   // weights
    put<uint16_t>(b, {0, 1, 2, 0});                                              // one triangle, padded
    put<float>(b, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});             // Base: at the origin
    put<float>(b, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});            // Tip: 1 m up
    put<float>(b, {0, 2});                                                       // bend: times
    put<float>(b, {0, 0, 0, 1, 0, 0, 0.70710678f, 0.70710678f});                 // bend: 0° then 90° about +Z
    put<float>(b, {0});                                                          // straight
    put<float>(b, {0, 0, 0, 1});
    return b;
}

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

/// Receives clip events.
class HingeProbe : public Behaviour {
public:
    static void reflect(Reflect<HingeProbe>& r) { r.op("Note", &HingeProbe::Note); }
    std::vector<float> notes;
    void Note(float v) { notes.push_back(v); }
};

/// Where a vertex of skinned mesh `mesh` lands in the pose.
Vec3 skinned(const Model& m, const SkeletonPose& pose, size_t mesh, size_t vertex) {
    const ModelMesh& mm = m.meshes[mesh];
    glm::vec4 sum(0);
    for (int k = 0; k < 4; ++k)
        sum += mm.weights[vertex][k] * (pose.skinMatrices(mesh)[mm.joints[vertex][k]] * glm::vec4(mm.positions[vertex], 1));
    return Vec3(sum);
}

void expectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerType<HingeProbe>("TstHingeProbe");
        const fs::path models = content.path() / "assets/models";
        writeFile(models / "hinge.gltf", kHingeGltf);
        const std::vector<char> bin = hingeBuffer();
        writeFile(models / "hinge.bin", std::string(bin.begin(), bin.end()));
        writeFile(content.path() / "assets/animations/bend.json",
                  R"({"type": "AnimationClip", "model": "models/hinge", "animation": "bend", "wrapMode": "ClampForever",
                      "events": [{"time": 0.5, "op": "Note", "arg": 1}]})");
        writeFile(content.path() / "assets/animations/straight.json",
                  R"({"type": "AnimationClip", "model": "models/hinge", "animation": "straight", "wrapMode": "Loop", "length": 1})");
        writeFile(content.path() / "build.json", R"({"scenes": ["Empty"]})");
        writeFile(content.path() / "scenes/Empty.json", R"({"objects": []})");
        engine = std::make_unique<Engine>(EngineOptions{content.path(), data.path()});
    }
    Model& hinge() { return *engine->resources().load<Model>("models/hinge"); }
    std::string loadError(AssetType type, const std::string& path) {
        try {
            engine->resources().loadAsset(type, path);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    TempDir content{"model-content"};
    TempDir data{"model-data"};
    std::unique_ptr<Engine> engine;
};

TEST_F(ModelTest, HandWrittenFileLoadsMirroredIntoTheEngineFrame) {
    const Model& m = hinge();
    ASSERT_EQ(m.meshes.size(), 2u);
    const ModelMesh& skin = m.meshes[0];
    ASSERT_TRUE(skin.skinned());
    ASSERT_EQ(skin.positions.size(), 3u);
    // +X in the file is the model's left: it lands on -X.
    expectNear(skin.positions[1], {-1, 0, 0});
    expectNear(skin.positions[2], {0, 2, 0});
    // The triangle still faces along its normal after the mirror.
    const Vec3 a = skin.positions[skin.indices[0]], b = skin.positions[skin.indices[1]], c = skin.positions[skin.indices[2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), skin.normals[0]), 0);
    EXPECT_FLOAT_EQ(skin.colors[2].b, 1);
    EXPECT_FLOAT_EQ(skin.colors[2].r, 0);
    ASSERT_EQ(skin.jointNodes.size(), 2u);
    EXPECT_EQ(m.nodes[static_cast<size_t>(skin.jointNodes[1])].name, "Tip");
    EXPECT_FLOAT_EQ(skin.weights[1].x + skin.weights[1].y, 1);
    EXPECT_EQ(skin.lod, 0);
    // The rigid mesh: its node's level of detail and its material's colour.
    const ModelMesh& pebble = m.meshes[1];
    EXPECT_FALSE(pebble.skinned());
    EXPECT_EQ(pebble.lod, 1);
    EXPECT_EQ(m.lodCount, 2);
    EXPECT_FLOAT_EQ(pebble.baseColor.g, 0);
    EXPECT_FLOAT_EQ(pebble.colors[0].g, 1);  // no colours in the file: white
    expectNear(Vec3(m.restGlobals()[static_cast<size_t>(pebble.node)][3]), {-3, 0, 0});
    ASSERT_NE(m.findAnimation("bend"), nullptr);
    EXPECT_NEAR(m.findAnimation("bend")->duration, 2, 1e-4);
    // At rest the skin leaves every corner where it was modelled.
    SkeletonPose pose;
    pose.bind(m);
    for (size_t v = 0; v < 3; ++v) expectNear(skinned(m, pose, 0, v), skin.positions[v]);
}

TEST_F(ModelTest, SkeletalClipsPlayCrossFadeAndFireEventsOnTheAnimation) {
    GameObject* o = engine->world().createObject("Hinge");
    auto* probe = o->addComponent<HingeProbe>();
    auto* anim = o->addComponent<Animation>();
    anim->playAutomatically = false;
    anim->addClip(engine->resources().load<AnimationClip>("animations/bend"));
    anim->addClip(engine->resources().load<AnimationClip>("animations/straight"));
    GameObject* body = engine->world().createObject("Body", &o->transform());
    auto* r = body->addComponent<ModelRenderer>();
    r->model = &hinge();
    EXPECT_NEAR(anim->state("bend")->length(), 2, 1e-4);  // the animation's own length
    ASSERT_EQ(anim->state("bend")->clip->events.size(), 1u);

    ASSERT_TRUE(anim->play("bend"));
    for (int i = 0; i < 50; ++i) engine->frame(0.02);  // 1 s: halfway, and past the event
    EXPECT_EQ(probe->notes, std::vector<float>{1});
    // Tip has turned 45°: the tip corner swings toward the model's right (+X in the engine).
    const float s = std::sqrt(0.5f);
    expectNear(skinned(hinge(), r->pose(), 0, 2), {s, 1 + s, 0}, 2e-3f);
    for (int i = 0; i < 60; ++i) engine->frame(0.02);  // past the end: held at 90°
    expectNear(skinned(hinge(), r->pose(), 0, 2), {1, 1, 0}, 1e-3f);
    // The corner on both joints lands half way between where each joint alone would take it:
    // Base leaves it at (-1, 0, 0), Tip swings it to (-1, 2, 0).
    expectNear(skinned(hinge(), r->pose(), 0, 1), {-1, 1, 0}, 1e-3f);

    // Half way through a cross-fade to "straight", the two poses blend: 45° again.
    anim->crossFade("straight", 1);
    for (int i = 0; i < 25; ++i) engine->frame(0.02);
    expectNear(skinned(hinge(), r->pose(), 0, 2), {s, 1 + s, 0}, 2e-2f);
    for (int i = 0; i < 30; ++i) engine->frame(0.02);
    expectNear(skinned(hinge(), r->pose(), 0, 2), {0, 2, 0}, 1e-3f);
    EXPECT_FALSE(anim->isPlaying("bend"));
    EXPECT_EQ(probe->notes.size(), 1u);
}

TEST_F(ModelTest, BrokenModelsAndClipsNameTheFileAndTheFault) {
    writeFile(content.path() / "assets/models/garbage.glb", "not a model at all");
    writeFile(content.path() / "assets/models/picture.png", "x");
    writeFile(content.path() / "assets/animations/missing_model.json", R"({"type": "AnimationClip", "model": "models/none", "animation": "walk"})");
    writeFile(content.path() / "assets/animations/missing_anim.json", R"({"type": "AnimationClip", "model": "models/hinge", "animation": "gallop"})");
    writeFile(content.path() / "assets/animations/with_curves.json",
              R"({"type": "AnimationClip", "model": "models/hinge", "animation": "bend", "curves": []})");
    struct Case {
        AssetType type;
        const char* path;
        std::vector<const char*> says;
    };
    const std::vector<Case> cases = {
        {AssetType::Model, "models/garbage", {"garbage.glb", "not a readable glTF model"}},
        {AssetType::Model, "models/none", {"none.glb", "no such model"}},
        {AssetType::Model, "../models/hinge", {"stay inside the content folder"}},
        {AssetType::AnimationClip, "animations/missing_model", {"missing_model.json", "/model", "no such model"}},
        {AssetType::AnimationClip, "animations/missing_anim", {"missing_anim.json", "/animation", "gallop", "bend, straight"}},
        {AssetType::AnimationClip, "animations/with_curves", {"with_curves.json", "/curves"}},
    };
    for (const Case& c : cases) {
        const std::string e = loadError(c.type, c.path);
        for (const char* s : c.says) EXPECT_NE(e.find(s), std::string::npos) << c.path << ": " << e;
    }
    // The content check reads models too: the broken one is reported, the good one is not.
    const std::vector<std::string> errors = checkContent(*engine);
    auto mentions = [&](const char* s) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("garbage.glb"));
    EXPECT_FALSE(mentions("hinge"));
}

}  // namespace
}  // namespace hunt
