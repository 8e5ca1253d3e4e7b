// The strict loader: each kind of broken scene fails with "file: /json/pointer: what",
// and the scene that was running stays, live.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/render_types.h"
#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

// Writes small scene files to a temporary folder, loads them over the running scene Plain and
// checks where each error message points. Probe offers fields of different kinds for the files to
// fill wrongly, and Gait is the enum among them. Errors are seen by two routes: loadError applies
// the pending load itself and catches the exception, while the last test lets frame() report it in
// the log. After a failure expectPlainSceneLive checks that Plain has the same objects and still
// updates.
enum class Gait { Walk, Run };
// The unnamed parameter serves only to select this overload by its type. The names stand in the
// order of the enumerators, so index 1 is both "Run" and Gait::Run.
const EnumInfo& enumInfoOf(Gait) {
    static const EnumInfo e{"Gait", {"Walk", "Run"}};
    return e;
}

// One field of each kind the bad files get wrong.
class Probe : public Behaviour {
public:
    // The strings are the keys a scene file uses. A key not listed here, such as "speed" in the
    // cases below, is an error at its own pointer.
    static void reflect(Reflect<Probe>& r) {
        r.field("count", &Probe::count)
            .field("gait", &Probe::gait)
            .field("target", &Probe::target)
            .field("recorder", &Probe::recorder)
            .field("skin", &Probe::skin);
    }
    int count = 0;
    Gait gait = Gait::Walk;
    Ref<GameObject> target;
    // A reference to this field names an object, and that object must have a Recorder; one without
    // it is an error at the field.
    Ref<Recorder> recorder;
    Material* skin = nullptr;
};

class ContentLoaderTest : public EngineTest {
protected:
    // The base SetUp has to come first because the engine is used right after it. TstProbe is
    // registered before any file names it, and the frame at the end makes Plain the running scene.
    void SetUp() override {
        EngineTest::SetUp();
        registerType<Probe>("TstProbe");
        engine->loadScene("Plain");
        frames(1);
    }
    // The returned path is used again as the expected start of the error message, so the file is
    // loaded by exactly this path.
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = scenes.path() / (name + ".json");
        std::ofstream(file) << text;
        return file;
    }
    /// The message of the ContentError that loading `file` now throws, or what went wrong instead.
    std::string loadError(const fs::path& file) {
        engine->loadSceneFile(file);
        try {
            engine->applyPendingLoad();
        } catch (const ContentError& e) {
            return e.what();
        } catch (...) {
            // Another kind of exception becomes text too, so the comparison fails under the name
            // of its case and the remaining cases still run.
            return "(threw something other than a ContentError)";
        }
        return "(loaded without an error)";
    }
    /// The scene loaded in SetUp is still the one running.
    void expectPlainSceneLive(size_t objects) {
        EXPECT_EQ(engine->activeScene().name, "Plain");
        EXPECT_EQ(world().objectCount(), objects) << "nothing of the broken scene is left behind";
        ASSERT_NE(engine->find("Root/Child"), nullptr);
        // The record is emptied before a single frame, so exactly one Root:update must follow. A
        // stopped Plain would give none, and a leftover recorder that updates would add an entry.
        calls().clear();
        frames(1);
        EXPECT_EQ(callsOf({"update"}), (std::vector<std::string>{"Root:update"}));
    }

    TempDir scenes{"scenes"};
};

TEST_F(ContentLoaderTest, AWellFormedSceneLoadsEveryFieldKind) {
    const fs::path file = write("Good", R"({
      "objects": [
        { "name": "A", "components": [ { "type": "TstRecorder" } ],
          "children": [ { "name": "Twin" } ] },
        { "name": "P", "components": [ { "type": "TstProbe", "count": 4, "gait": "Run",
                                         "target": { "ref": "A/Twin" },
                                         "recorder": { "ref": "A" } } ] }
      ] })");
    ASSERT_EQ(loadError(file), "(loaded without an error)");
    EXPECT_EQ(engine->activeScene().name, "Good");
    auto* p = engine->find("P")->getComponent<Probe>();
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->gait, Gait::Run);
    EXPECT_EQ(p->target.get(), engine->find("A/Twin"));
    // The file says only { "ref": "A" }; the type of the field is what selects the Recorder on
    // that object.
    EXPECT_EQ(p->recorder.get(), engine->find("A")->getComponent<Recorder>());
}

TEST_F(ContentLoaderTest, ABrokenSceneNamesFileAndPointerAndTheSceneStays) {
    const size_t objects = world().objectCount();
    struct Case {
        const char* name;
        // A std::string, unlike the other members, because the deeply nested text is put together
        // at run time.
        std::string json;
        const char* pointer;
    };
    // Nesting far past the limit would overflow the stack of a recursive loader.
    std::string deep = R"({ "objects": [ { "name": "A")";
    // Each pass opens one more child, and the next loop closes as many. The brackets balance, so
    // depth is the only thing wrong with the text.
    for (int i = 0; i < 10000; ++i) deep += R"(, "children": [ { "name": "A")";
    for (int i = 0; i < 10000; ++i) deep += " } ]";
    deep += " } ] }";
    // The number cases sit just past a limit. 1e309 fits no double and is reported at the root;
    // -1e39 fits a double but not a float, so its own element is named. 2147483648 is one more
    // than the largest 32-bit int, and 4294967296 is 2^32, which cut to 32 bits would become layer
    // 0. In the ambiguous cases two objects share a name on the path, and the reference is refused
    // even though only one of the roots called Same has a Leaf.
    const Case cases[] = {
        {"beyond_double_range", R"({ "objects": [ { "name": "A", "position": [1e309, 0, 0] } ] })", "/"},
        {"beyond_float_range", R"({ "objects": [ { "name": "A", "position": [0, -1e39, 0] } ] })", "/objects/0/position/1"},
        {"beyond_int_range", R"({ "objects": [ { "components": [ { "type": "TstProbe", "count": 2147483648 } ] } ] })",
         "/objects/0/components/0/count"},
        {"layer_wrapping_to_zero", R"({ "objects": [ { "name": "A", "layer": 4294967296 } ] })", "/objects/0/layer"},
        {"nested_too_deep", deep, "/"},
        {"malformed", R"({ "objects": [ { "name": "A" } )", "/"},
        {"not_an_object", R"([1, 2])", "/"},
        {"unknown_top_key", R"({ "objects": [], "lights": [] })", "/lights"},
        {"unknown_object_key", R"({ "objects": [ { "name": "A", "colour": 1 } ] })", "/objects/0/colour"},
        {"unknown_type", R"({ "objects": [ { "name": "A", "components": [ { "type": "NoSuchType" } ] } ] })",
         "/objects/0/components/0/type"},
        {"unknown_field", R"({ "objects": [ { "components": [ { "type": "TstProbe", "speed": 3 } ] } ] })",
         "/objects/0/components/0/speed"},
        {"string_for_int", R"({ "objects": [ { "components": [ { "type": "TstProbe", "count": "ten" } ] } ] })",
         "/objects/0/components/0/count"},
        {"float_for_int", R"({ "objects": [ { "components": [ { "type": "TstProbe", "count": 2.5 } ] } ] })",
         "/objects/0/components/0/count"},
        {"string_for_position", R"({ "objects": [ { "name": "A", "position": "north" } ] })", "/objects/0/position"},
        {"short_rotation", R"({ "objects": [ { "name": "A", "rotation": [0, 90] } ] })", "/objects/0/rotation"},
        {"number_for_active_in_a_child",
         R"({ "objects": [ { "name": "A", "children": [ { "name": "B" }, { "name": "C", "active": 1 } ] } ] })",
         "/objects/0/children/1/active"},
        {"dangling_ref", R"({ "objects": [ { "components": [ { "type": "TstProbe", "target": { "ref": "Nobody" } } ] } ] })",
         "/objects/0/components/0/target"},
        {"dangling_child_ref",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "TstProbe", "target": { "ref": "A/Missing" } } ] } ] })",
         "/objects/0/components/0/target"},
        {"ambiguous_siblings", R"({ "objects": [
            { "name": "A", "children": [ { "name": "Twin" }, { "name": "Twin" } ] },
            { "name": "P", "components": [ { "type": "TstProbe", "target": { "ref": "A/Twin" } } ] } ] })",
         "/objects/1/components/0/target"},
        {"ambiguous_roots", R"({ "objects": [
            { "name": "Same" }, { "name": "Same", "children": [ { "name": "Leaf" } ] },
            { "name": "P", "components": [ { "type": "TstProbe", "target": { "ref": "Same/Leaf" } } ] } ] })",
         "/objects/2/components/0/target"},
        {"ref_without_the_component",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "TstProbe", "recorder": { "ref": "A" } } ] } ] })",
         "/objects/0/components/0/recorder"},
        {"bad_enum_name", R"({ "objects": [ { "components": [ { "type": "TstProbe", "gait": "Fly" } ] } ] })",
         "/objects/0/components/0/gait"},
        {"missing_template", R"({ "objects": [ { "name": "A" }, { "template": "NoSuchCrate", "name": "C" } ] })",
         "/objects/1/template"},
        {"asset_outside_content",
         R"({ "objects": [ { "components": [ { "type": "TstProbe", "skin": "../../secrets/key" } ] } ] })",
         "/objects/0/components/0/skin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = write(c.name, c.json);
        // The colon after the pointer matters: without it, an expected /objects/0 would also match
        // a message about /objects/0/layer.
        const std::string prefix = file.string() + ": " + c.pointer + ": ";
        const std::string message = loadError(file);
        EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
        // Checked after each case, so anything left behind is reported under the case that caused
        // it.
        expectPlainSceneLive(objects);
    }
}

TEST_F(ContentLoaderTest, TheLimitsOfAContentFileAreNamedInTheMessage) {
    const size_t objects = world().objectCount();
    // 200 levels are past the limit of 128 but far fewer than the 10000 above; here the wording of
    // the message is checked as well as its place.
    std::string deep = R"({ "objects": )" + std::string(200, '[') + std::string(200, ']') + " }";
    EXPECT_NE(loadError(write("deep", deep)).find(": /: nested deeper than 128 levels"), std::string::npos);
    // A file bigger than the limit is refused before it is read (a sparse file: no disk is used).
    const fs::path huge = write("huge", R"({ "objects": [] })");
    // 32u << 20 is 33554432 bytes, exactly 32 MiB, so the file is one byte over the limit.
    fs::resize_file(huge, (32u << 20) + 1);
    EXPECT_NE(loadError(huge).find("more than the size limit of 32 MiB"), std::string::npos);
    expectPlainSceneLive(objects);
}

TEST_F(ContentLoaderTest, ABrokenSceneRequestedForTheNextFrameIsLoggedAndTheSceneRunsOn) {
    const size_t objects = world().objectCount();
    struct Case {
        const char* name;
        const char* json;
        const char* pointer;
    };
    const Case cases[] = {
        {"frame_unknown_type", R"({ "objects": [ { "components": [ { "type": "NoSuchType" } ] } ] })",
         "/objects/0/components/0/type"},
        {"frame_bad_scale", R"({ "objects": [ { "name": "A", "scale": true } ] })", "/objects/0/scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = write(c.name, c.json);
        // This only queues the file; the load is tried, and fails, inside frames(1) below.
        engine->loadSceneFile(file);
        calls().clear();
        EXPECT_NO_THROW(frames(1)) << "frame() reports broken content in the log";
        // The count is exact: the failure must be logged, and logged once.
        EXPECT_EQ(engine->log().count(file.string() + ": " + c.pointer + ": "), 1);
        // The calls were cleared before that frame, so this shows Root being updated in the very
        // frame whose load failed. The check after it runs one more.
        EXPECT_EQ(callsOf({"update"}), (std::vector<std::string>{"Root:update"}));
        expectPlainSceneLive(objects);
    }
}

}  // namespace
}  // namespace hunt::coretest
