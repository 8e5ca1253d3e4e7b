// Content that tries to leave its folder, templates that fail halfway or include themselves, and
// operations whose argument is a component, over a private copy of the fixture content.
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/config.h"
#include "platform/runtime/engine_harness.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/ui.h"

namespace hunt::coretest {
namespace {

// Drives a real Engine over a temporary copy of the fixture content, adds broken or stray files to
// it, and checks the text of the ContentError that comes back. SetUp leaves the scene Plain
// running, so a test can also check that a refused scene does not replace it. Aimer gives the JSON
// bindings an operation whose argument is a component and keeps what it received. The build list
// and config tests call their readers directly, without an engine, and the URL tests run a
// windowed engine against a fake opener.
class Aimer : public Behaviour {
public:
    // "Aim" is the name a binding gives in its "op" key. The Recorder* parameter of aim is what
    // makes the binding's "arg" a component to be looked up instead of a plain value.
    static void reflect(Reflect<Aimer>& r) { r.op("Aim", &Aimer::aim); }
    void aim(Recorder* r) { aimedAt = r; }
    // Stays null until the operation runs, so a click that never reaches aim fails the pointer
    // comparison.
    Recorder* aimedAt = nullptr;
};

class ContentGuardTest : public ::testing::Test {
protected:
    // The types are registered before any scene or template names them, because the loader refuses
    // an unknown type. The copy must also be complete before the engine is given its path.
    void SetUp() override {
        registerType<Recorder>("TstRecorder");
        registerType<Aimer>("TstAimer");
        fs::copy(fixtureContent(), content.path(), fs::copy_options::recursive);
        engine = std::make_unique<Engine>(EngineOptions{content.path(), data.path()});
        // loadScene only asks for the scene; the frame after it carries out the load, so Plain is
        // live when the test body starts.
        engine->loadScene("Plain");
        engine->frame(0.04);
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk on
    // return. An existing file is overwritten, which the cycle test uses to repair Pong.
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Turns both outcomes into text. "(loaded)" contains none of the expected faults, so an
    // unexpected success fails the caller's search and shows up in its output.
    std::string templateError(const std::string& name) {
        try {
            engine->resources().loadTemplate(name);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(loaded)";
    }
    // loadSceneFile only queues the file. Calling applyPendingLoad directly lets the ContentError
    // reach this catch, whereas frame() would write it to the log.
    std::string sceneError(const fs::path& file) {
        engine->loadSceneFile(file);
        try {
            engine->applyPendingLoad();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(loaded)";
    }

    // Declared before the engine so that they are destroyed after it: the folders still exist
    // while the engine shuts down.
    TempDir content{"content"}, data{"data"}, outside{"outside"};
    std::unique_ptr<Engine> engine;
};

TEST_F(ContentGuardTest, ATemplateThatFailsLeavesNothingBehindAndFailsAgainNextTime) {
    // Loading Barrel before the counts are taken puts its prototypes into the baseline, so its use
    // inside Nests does not look like a leftover.
    ASSERT_NE(engine->resources().loadTemplate("Barrel"), nullptr);  // a good one, loaded for good
    const fs::path t = content.path() / "templates";
    // The first child is valid, with a component and a child of its own, and the second one fails.
    // By then there is something built that has to be undone.
    write(t / "Half.json", R"({ "name": "Half", "children": [
        { "name": "Good", "components": [ { "type": "TstRecorder" } ], "children": [ { "name": "Deep" } ] },
        { "name": "Bad", "components": [ { "type": "NoSuchType" } ] } ] })");
    // Both types are known here; the one thing missing is the object Dangling/Nobody, so the
    // failure lies in a binding and not in a component type.
    write(t / "Dangling.json", R"({ "name": "Dangling", "children": [ { "name": "A" },
        { "name": "B", "components": [ { "type": "TstAimer" },
          { "type": "Button", "onClick": [ { "target": "Dangling/Nobody", "component": "TstAimer", "op": "Aim" } ] } ] } ] })");
    // The fault is one template further down: Barrel and Mid are sound, then the included Half
    // fails. What was built for Nests has to go as well as what was built for Half.
    write(t / "Nests.json", R"({ "name": "Nests", "children": [ { "template": "Barrel" }, { "name": "Mid" },
        { "template": "Half" } ] })");
    const size_t prototypes = engine->world().prototypeCount(), objects = engine->world().objectCount();
    const struct {
        const char* name;
        const char* fault;
    } cases[] = {{"Half", "/children/1/components/0/type"}, {"Dangling", "/children/1/components/1/onClick/0"},
                 {"Nests", "Half"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second attempt shows that a failed template is not remembered as loaded; if it were,
        // templateError would return "(loaded)" and the search for the fault would fail.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::string message = templateError(c.name);
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
            EXPECT_EQ(engine->world().prototypeCount(), prototypes) << "no half-built template objects";
            EXPECT_EQ(engine->world().objectCount(), objects);
        }
    }
}

TEST_F(ContentGuardTest, ATemplateThatIncludesItselfIsRefusedAtAnyDepth) {
    const fs::path t = content.path() / "templates";
    write(t / "Loop.json", R"({ "name": "Loop", "children": [ { "template": "Loop" } ] })");
    // Ping reaches Pong through the plain child Hop, and Pong leads back to Ping. The cycle is
    // thus two files long and lies below the top level, and the loop enters it from either end.
    write(t / "Ping.json", R"({ "name": "Ping", "children": [ { "name": "Hop", "children": [ { "template": "Pong" } ] } ] })");
    write(t / "Pong.json", R"({ "name": "Pong", "children": [ { "template": "Ping" } ] })");
    const size_t prototypes = engine->world().prototypeCount();
    for (const char* name : {"Loop", "Ping", "Pong"}) {
        SCOPED_TRACE(name);
        const std::string message = templateError(name);
        EXPECT_NE(message.find("the template includes itself"), std::string::npos) << message;
        EXPECT_EQ(engine->world().prototypeCount(), prototypes);
    }
    // The guard is per load: once a cycle has failed, a sound template of the same family loads.
    write(t / "Pong.json", R"({ "name": "Pong", "children": [ { "template": "Barrel" } ] })");
    // Ping's own file is unchanged and now runs Ping, Pong, Barrel. It loads only if neither name
    // is still marked as being loaded after the failures above.
    EXPECT_EQ(templateError("Ping"), "(loaded)");
}

TEST_F(ContentGuardTest, PathsThatLeadOutThroughSymlinksAreRefused) {
    // The three outside files are well formed, so their location is the one reason left to refuse
    // them.
    write(outside.path() / "Thing.json", R"({ "name": "Thing" })");
    write(outside.path() / "Paint.json", R"({ "type": "Material", "color": [1, 0, 0, 1] })");
    write(outside.path() / "Away.json", R"({ "objects": [ { "name": "Away" } ] })");
    fs::create_directory_symlink(outside.path(), content.path() / "templates" / "linked");
    // Here the whole assets folder is the link. Creating it throws if the name is taken, so the
    // fixture content must not have an assets folder of its own.
    fs::create_directory_symlink(outside.path(), content.path() / "assets");
    fs::create_symlink(outside.path() / "Away.json", content.path() / "scenes" / "Away.json");
    // A link that stays inside the content folder is fine.
    fs::create_directory_symlink(content.path() / "templates", content.path() / "templates" / "alias");

    // The name linked/Thing has no ".." in it and looks harmless as text; the way out shows only
    // once the link is resolved.
    EXPECT_NE(templateError("linked/Thing").find("stay inside the content folder"), std::string::npos);
    // alias points back at the templates folder, so this resolves to the ordinary Barrel file.
    EXPECT_EQ(templateError("alias/Barrel"), "(loaded)");
    try {
        engine->resources().loadAsset(AssetType::Material, "Paint");
        ADD_FAILURE() << "an asset outside the content folder loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("stay inside the content folder"), std::string::npos) << e.what();
    }
    EXPECT_NE(sceneError(content.path() / "scenes" / "Away.json").find("stay inside the content folder"), std::string::npos);
    EXPECT_EQ(engine->activeScene().name, "Plain");
}

TEST(BuildList, NamesThatAreNotPlainSceneNamesAreRefusedWithTheirEntry) {
    TempDir dir("build");
    const struct {
        const char* scenes;
        const char* fault;
    } cases[] = {
        {R"(["Plain", "../outside/Evil"])", "/scenes/1: scene name ../outside/Evil is not a plain file name"},
        {R"(["Plain", ".."])", "/scenes/1: scene name .. leaves the scenes folder"},
        {R"(["/etc/passwd"])", "/scenes/0: scene name /etc/passwd is not a plain file name"},
        {R"(["Plain", ""])", "/scenes/1: an empty scene name"},
        {R"(["Pla\nin"])", "/scenes/0: a scene name with a control character"},
        {R"([1e309])", "/: a number out of range"},
    };
    // Each pass overwrites the same build.json. The expected pointer carries the index of the bad
    // entry, so a bad name after Plain is /scenes/1. The number 1e309 is above the largest double,
    // about 1.8e308, and is reported at the root, not at its entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenes);
        std::ofstream(dir.path() / "build.json") << R"({ "scenes": )" << c.scenes << " }";
        try {
            SceneManager::readBuildList(dir.path() / "build.json");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST(ConfigFile, NumbersBeyondRangeAndDeepNestingAreErrorsNamingTheFile) {
    TempDir dir("config");
    const fs::path file = dir.path() / "config.json";
    // One text holds a number no double can represent, the other 5000 arrays inside each other,
    // closed correctly so that depth is its only fault.
    for (const std::string& text : {std::string(R"({ "asyncLoadSeconds": 1e309 })"),
                                    R"({ "ads": )" + std::string(5000, '[') + std::string(5000, ']') + " }"}) {
        std::ofstream(file) << text;
        try {
            Config::load(file);
            ADD_FAILURE() << "accepted " << text.substr(0, 40);
        } catch (const ContentError& e) {
            // rfind with position 0 can match only at the start, so the message has to begin with
            // the file's path and the root pointer.
            EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": /: ", 0), 0u) << e.what();
        }
    }
}

TEST_F(ContentGuardTest, AnOperationTakingAComponentReceivesItInBindingsAndInTemplateCopies) {
    const fs::path scene = content.path() / "scenes" / "Range.json";
    // ByPath gives only an object path, so the component is chosen by the parameter type of aim.
    // ByRef names the component as well. Both must end at the same Recorder.
    write(scene, R"({ "objects": [
        { "name": "Target", "components": [ { "type": "TstRecorder" } ] },
        { "name": "ByPath", "components": [ { "type": "TstAimer" },
          { "type": "Button", "onClick": [ { "target": "ByPath", "component": "TstAimer", "op": "Aim", "arg": "Target" } ] } ] },
        { "name": "ByRef", "components": [ { "type": "TstAimer" },
          { "type": "Button", "onClick": [ { "target": "ByRef", "component": "TstAimer", "op": "Aim",
                                             "arg": { "ref": "Target", "component": "TstRecorder" } } ] } ] } ] })");
    ASSERT_EQ(sceneError(scene), "(loaded)");
    engine->frame(0.04);
    Recorder* target = engine->find("Target")->getComponent<Recorder>();
    for (const char* name : {"ByPath", "ByRef"}) {
        SCOPED_TRACE(name);
        GameObject* o = engine->find(name);
        ASSERT_TRUE(o->getComponent<Button>()->click());
        EXPECT_EQ(o->getComponent<Aimer>()->aimedAt, target);
    }

    // Inside a template the argument points at the copy's own component.
    write(content.path() / "templates" / "Rig.json", R"({ "name": "Rig", "children": [
        { "name": "Target", "components": [ { "type": "TstRecorder" } ] },
        { "name": "Gun", "components": [ { "type": "TstAimer" },
          { "type": "Button", "onClick": [ { "target": "Rig/Gun", "component": "TstAimer", "op": "Aim", "arg": "Rig/Target" } ] } ] } ] })");
    // The scene Range still has an object called Target with a Recorder. The pointer comparison
    // below therefore tells the copy's own component from one found elsewhere under that name.
    GameObject* copy = engine->instantiate(*engine->resources().loadTemplate("Rig"));
    engine->frame(0.04);
    GameObject* gun = copy->transform().find("Gun") ? &copy->transform().find("Gun")->gameObject() : nullptr;
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->getComponent<Button>()->click());
    EXPECT_EQ(gun->getComponent<Aimer>()->aimedAt, copy->transform().find("Target")->gameObject().getComponent<Recorder>());
}

TEST_F(ContentGuardTest, AComponentArgumentOfTheWrongKindIsAnErrorAtItsPointer) {
    const struct {
        const char* arg;
        const char* fault;
    } cases[] = {
        {R"("Bare")", "Bare has no TstRecorder"},
        {R"({ "ref": "Target", "component": "TstAimer" })", "Aim takes a TstRecorder, not a TstAimer"},
        {R"({ "ref": "Target", "component": "NoSuchType" })", "unknown component type NoSuchType"},
        {R"({ "ref": "Target", "colour": 1 })", "unknown key in a ref"},
        {R"(12)", "expected an object path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        const fs::path scene = content.path() / "scenes" / "Wrong.json";
        // Target carries both components, so the TstAimer case fails because aim takes another
        // type, not because the component is absent.
        write(scene, std::string(R"({ "objects": [ { "name": "Bare" },
            { "name": "Target", "components": [ { "type": "TstRecorder" }, { "type": "TstAimer" } ] },
            { "name": "Gun", "components": [ { "type": "TstAimer" },
              { "type": "Button", "onClick": [ { "target": "Gun", "component": "TstAimer", "op": "Aim", "arg": )") +
                         c.arg + " } ] } ] } ] }");
        const std::string message = sceneError(scene);
        // The pointer is the same for each case: object 2 is Gun, its component 1 is the Button,
        // and the binding is the first in onClick.
        EXPECT_NE(message.find("/objects/2/components/1/onClick/0/arg"), std::string::npos) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_EQ(engine->activeScene().name, "Plain");
    }
}

// openURL with a window: a fake opener on PATH stands in for the browser.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script appends its argument to a file and then sleeps, so the openers are likely
        // still running when the test looks for child processes.
        write(bin.path() / "xdg-open", "#!/bin/sh\necho \"$1\" >> " + (bin.path() / "opened").string() + "\nsleep 0.3\n");
        fs::permissions(bin.path() / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // getenv may return null, which a std::string must not be built from. The value is copied
        // because setenv may invalidate the pointer.
        m_oldPath = path ? path : "";
        // The fake folder goes first so its xdg-open is found before a real one. The old entries
        // stay because the script itself needs sleep.
        setenv("PATH", (bin.path().string() + ":" + m_oldPath).c_str(), 1);
        EngineOptions o{fixtureContent(), data.path()};
        o.window = true;
        engine = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        engine.reset();
        setenv("PATH", m_oldPath.c_str(), 1);
    }
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    // If no opener has run, the file does not exist and the result is an empty string, which the
    // refusal test relies on.
    std::string opened() const {
        std::ifstream in(bin.path() / "opened");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir bin{"bin"}, data{"data"};
    std::unique_ptr<Engine> engine;
    std::string m_oldPath;
};

TEST_F(OpenUrlTest, TheOpenerIsStartedWithoutLeavingAChildBehind) {
    for (int i = 0; i < 3; ++i) engine->openURL("https://example.com/deer?x=" + std::to_string(i));
    EXPECT_EQ(engine->log().count("open URL https://example.com/deer"), 3);
    // Nothing is left for this process to reap, not even while the openers still run.
    int status = 0;
    errno = 0;
    // With WNOHANG, waitpid returns 0 for a child still running and a process id for one that has
    // ended. Only -1 with ECHILD means there is no child at all, and errno is cleared first so
    // that the code comes from this call.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // The openers run side by side, so their lines come in any order.
    auto lines = [this] {
        std::vector<std::string> out;
        std::istringstream in(opened());
        for (std::string l; std::getline(in, l);) out.push_back(l);
        std::sort(out.begin(), out.end());
        return out;
    };
    // Polls for at most 250 times 20 ms, about 5 seconds, and stops as soon as three lines are
    // there.
    for (int i = 0; i < 250 && lines().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(lines(), (std::vector<std::string>{"https://example.com/deer?x=0", "https://example.com/deer?x=1",
                                                 "https://example.com/deer?x=2"}));
}

TEST_F(OpenUrlTest, AnAddressWithAControlCharacterIsRefusedAndShownEscaped) {
    // The length 16 keeps the zero byte and the letter after it; without it the string would end
    // after the 14 characters before the zero.
    for (const std::string& url : {std::string("https://x.org/\n[engine] forged line"), std::string("https://x.org/\x7f"),
                                   std::string("https://x.org/\0a", 16)}) {
        SCOPED_TRACE(url);
        engine->log().clear();
        engine->openURL(url);
        ASSERT_EQ(engine->log().entries().size(), 1u);
        const std::string line(engine->log().entries().front().text);
        EXPECT_NE(line.find("refused to open https://x.org/\\x"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    // Gives a wrongly started opener time to show itself; the script writes its line before it
    // sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(opened(), "");
}

}  // namespace
}  // namespace hunt::coretest
