/*
 * Plays a JSON script of one-key steps against a live engine, to drive the game and check what it
 * does. load reads the file and checks each step's name, the kind of its value and, for some
 * steps, its fields, so many mistakes surface before anything runs. play then looks each step up
 * in the findStep table and calls its handler, in script order. Handlers act on the engine, and
 * those that take time advance it by m_dt per frame. Bad input leaves as a ScenarioError, while a
 * failed expect ends play with 1. load must come before play.
 */
#include "app/scenario.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/ads/ad_config.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/json_value.h"
#include "platform/runtime/resources.h"
#include "platform/store/settings_store.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui.h"

namespace hunt {

using nlohmann::json;

namespace {

// Names the input accepts from a script: the keys and axes the window feeds (platform/input/input.h)
// with the packages' spellings. A name outside them would be fed to nothing and read by nothing.
const std::vector<std::string>& knownKeys() {
    // Built once, on first use. Matching is exact and case-sensitive, so "space" is refused, and
    // modifier keys are listed both with and without the space in their names.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"Space", "Return", "Escape", "Tab", "Backspace", "LeftShift", "RightShift",
                                      "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow",
                                      "LeftArrow", "RightArrow", "Fire", "Jump", "Camera", "Use", "Sprint",
                                      "Left Shift", "Right Shift", "Left Ctrl", "Left Control", "Right Ctrl",
                                      "Right Control", "Left Alt", "Right Alt", "Fire1"};
        // The (1, c) arguments build a one-character string, "A" to "Z".
        for (char c = 'A'; c <= 'Z'; ++c) k.emplace_back(1, c);
        for (int d = 0; d <= 9; ++d) {
            k.push_back(fmt::format("Alpha{}", d));
            k.push_back(fmt::format("Keypad{}", d));
        }
        for (int f = 1; f <= 12; ++f) k.push_back(fmt::format("F{}", f));
        return k;
    }();
    return keys;
}
const std::vector<std::string> kAxes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
                                        "Mouse Scroll Wheel"};

bool isOneOf(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Refs in scenario values name live objects by path and resolve at once.
class LiveContext : public ValueContext {
public:
    explicit LiveContext(Engine& e) : m_engine(e) {}
    // Finds the object at the path, narrows it to its transform or a component when the field or
    // the script asks for one, and stores it once accepts agrees. Each failure throws before
    // reset, so the slot keeps its old value.
    void ref(RefBase& slot, const ValueType& t, const std::string& path, const std::string& component,
             const std::string& pointer) override {
        GameObject* o = m_engine.world().findPath(path);
        if (!o) throw ValueError{pointer, fmt::format("no object at {}", path)};
        Object* value = o;
        if (t.refTarget == RefTarget::Transform) value = &o->transform();
        else if (t.refTarget == RefTarget::Component || !component.empty()) {
            // Without a component name the field's own type decides. A name the registry does not
            // know leaves want null and ends in the same error as a component the object lacks.
            const TypeInfo* want = component.empty() ? t.refComponentType() : TypeRegistry::instance().find(component);
            value = want ? o->getComponent(*want) : nullptr;
            if (!value) throw ValueError{pointer, fmt::format("{} has no {}", path, component)};
        }
        if (!t.accepts(value)) throw ValueError{pointer, fmt::format("{} is not what this field holds", path)};
        slot.reset(value);
    }
    // Loader errors become ValueError, the type that runCall and runSet catch and report with
    // their step; the pointer says which part of the value was wrong.
    GameObject* templ(const std::string& path, const std::string& pointer) override {
        try {
            return m_engine.resources().loadTemplate(path);
        } catch (const ContentError& e) {
            throw ValueError{pointer, e.what()};
        }
    }
    Asset* asset(AssetType type, const std::string& path, const std::string& pointer) override {
        try {
            return m_engine.resources().loadAsset(type, path);
        } catch (const ContentError& e) {
            throw ValueError{pointer, e.what()};
        }
    }
    int layer(const std::string& name) const override { return m_engine.layers().nameToLayer(name); }
    bool resolvesAtOnce() const override { return true; }

private:
    Engine& m_engine;
};

// The wanted value picks the rule: numbers within tol, arrays of equal length element by element,
// anything else exactly. With tol 0.001, [1, 2] accepts [1.0005, 2] and refuses [1.01, 2].
bool nearlyEqual(const json& found, const json& want, double tol) {
    if (want.is_number()) return found.is_number() && std::abs(found.get<double>() - want.get<double>()) <= tol;
    if (want.is_array()) {
        if (!found.is_array() || found.size() != want.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!nearlyEqual(found[i], want[i], tol)) return false;
        return true;
    }
    return found == want;
}

// Arrays are compared element by element, so the tolerance reaches numbers nested in them; objects
// go to plain JSON equality and get no tolerance.
bool equalValues(const json& found, const json& want) {
    // Numbers compare by value whatever their JSON kind (a float field read as 1 equals 1.0).
    if (found.is_number() && want.is_number()) return std::abs(found.get<double>() - want.get<double>()) < 1e-6;
    if (found.is_array() && want.is_array()) {
        if (found.size() != want.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!equalValues(found[i], want[i])) return false;
        return true;
    }
    return found == want;
}

/// Checked reads of a step's fields: a field of the wrong kind or out of range is bad input, named
/// with the step and the field, never an exception from the JSON library.
class Args {
public:
    // Keeps references to the path and the JSON, so an Args must not outlive them. Handlers and
    // checks make one on the stack for a single step.
    Args(const std::filesystem::path& file, size_t index, const char* step, const json& v)
        : m_file(file), m_index(index), m_step(step), m_v(v) {}

    // Never returns, which is why the readers below can use a value straight after testing it.
    [[noreturn]] void fail(const std::string& what) const {
        throw ScenarioError{fmt::format("{}: step {}: {}: {}", m_file.string(), m_index, m_step, what)};
    }
    // A value that is not an object has no keys, so at reports a missing field where the library
    // would throw.
    bool has(const char* key) const { return m_v.is_object() && m_v.contains(key); }
    const json& at(const char* key) const {
        if (!has(key)) fail(fmt::format("needs {}", key));
        return m_v.at(key);
    }
    std::string string(const char* key) const {
        const json& j = at(key);
        if (!j.is_string()) fail(fmt::format("{}: expected a string, found {}", key, jsonKindName(j)));
        return j.get<std::string>();
    }
    // The fallback covers only a missing key; a key that is present with the wrong kind still
    // fails.
    std::string string(const char* key, const std::string& fallback) const { return has(key) ? string(key) : fallback; }
    bool flag(const char* key, bool fallback) const {
        if (!has(key)) return fallback;
        const json& j = m_v.at(key);
        if (!j.is_boolean()) fail(fmt::format("{}: expected true or false, found {}", key, jsonKindName(j)));
        return j.get<bool>();
    }
    /// A finite number within [lo, hi].
    double number(const json& j, const std::string& what, double lo, double hi) const {
        if (!j.is_number()) fail(fmt::format("{}: expected a number, found {}", what, jsonKindName(j)));
        const double d = j.get<double>();
        // NaN would slip past both comparisons, so finiteness is tested first. The bounds
        // themselves are allowed values.
        if (!std::isfinite(d) || d < lo || d > hi) fail(fmt::format("{}: {} is outside {} to {}", what, j.dump(), lo, hi));
        return d;
    }
    double number(const char* key, double fallback, double lo, double hi) const {
        return has(key) ? number(m_v.at(key), key, lo, hi) : fallback;
    }
    int integer(const json& j, const std::string& what) const {
        int n = 0;
        // 2.0 is refused along with "2", because the parser stores it as a float. Integers too
        // large for int are caught by the next test instead of being cut down.
        if (!j.is_number_integer()) fail(fmt::format("{}: expected an integer, found {}", what, jsonKindName(j)));
        if (!jsonToInt(j, n)) fail(fmt::format("{}: {} is outside the int range", what, j.dump()));
        return n;
    }
    Vec2 vec2(const char* key) const {
        const json& j = at(key);
        if (!j.is_array() || j.size() != 2) fail(fmt::format("{}: expected [x, y]", key));
        // Limiting the doubles to the float range keeps the casts below defined: 1e300 is refused,
        // not converted.
        const float lim = std::numeric_limits<float>::max();
        return {static_cast<float>(number(j[0], std::string(key) + "/0", -lim, lim)),
                static_cast<float>(number(j[1], std::string(key) + "/1", -lim, lim))};
    }

private:
    const std::filesystem::path& m_file;
    size_t m_index;
    const char* m_step;
    const json& m_v;
};

// Bounds of a frames or seconds step, like the command line's.
constexpr double kMaxStepFrames = 1e8;

}  // namespace

// One row of the step table. A handler returns false to end the script as failed and throws for
// bad input.
struct ScenarioPlayer::StepKind {
    std::string_view name;
    Handler run;
    /// The JSON kind of the step's value, checked when the script loads.
    json::value_t kind;
    // An extra test made at load time; null where checking the kind is enough before the step
    // runs.
    Check check = nullptr;
};

namespace {
using V = nlohmann::json::value_t;
}  // namespace

// Returns a row of a static table, which stays valid for the rest of the program, or null for an
// unknown name. A new step needs a row here as well as a handler. Two kinds serve as markers that
// checkStep reads loosely: number_unsigned means any integer, number_float any number.
const ScenarioPlayer::StepKind* ScenarioPlayer::findStep(std::string_view name) {
    using P = ScenarioPlayer;
    static const StepKind kSteps[] = {
        {"frames", &P::runFramesStep, V::number_unsigned, &P::checkFrames},
        {"seconds", &P::runSeconds, V::number_float, &P::checkSeconds},
        {"load", &P::runLoad, V::string},
        {"loadFile", &P::runLoadFile, V::string},
        {"store", &P::runStore, V::object},
        {"call", &P::runCall, V::object, &P::checkCall},
        {"set", &P::runSet, V::object, &P::checkSet},
        {"click", &P::runClick, V::string},
        {"active", &P::runActive, V::object, &P::checkActive},
        {"destroy", &P::runDestroy, V::string},
        {"input", &P::runInput, V::object},
        {"axis", &P::runAxis, V::object},
        {"pointer", &P::runPointer, V::object},
        {"ads", &P::runAds, V::object},
        {"clock", &P::runClock, V::object},
        {"pause", &P::runPause, V::boolean},
        {"drag", &P::runDrag, V::object},
        {"gui", &P::runGui, V::string},
        {"dump", &P::runDump, V::object},
        {"expect", &P::runExpect, V::object, &P::checkExpect},
    };
    for (const StepKind& k : kSteps)
        if (k.name == name) return &k;
    return nullptr;
}

// Reads nothing yet. A player without a script can still step the engine with runFrames, which is
// how runHeadless drives a plain run.
ScenarioPlayer::ScenarioPlayer(Engine& engine, std::filesystem::path file, double dt, bool trace)
    : m_engine(engine), m_file(std::move(file)), m_dt(dt), m_trace(trace) {}

// Steps are counted from 0, so the first one in the file is reported as step 0.
void ScenarioPlayer::fail(size_t index, const std::string& what) const {
    throw ScenarioError{fmt::format("{}: step {}: {}", m_file.string(), index, what)};
}

// Writes one JSON object per line in both modes. Tracing adds the same "frame" and "t" keys that
// traced log entries carry, so the two can be read together in order.
void ScenarioPlayer::print(const json& line) const {
    if (m_trace) {
        json out = line;
        out["frame"] = m_engine.time().frameCount;
        out["t"] = m_engine.time().time;
        std::printf("%s\n", out.dump().c_str());
    } else {
        std::printf("%s\n", line.dump().c_str());
    }
    std::fflush(stdout);
}

void ScenarioPlayer::load() {
    std::error_code ec;
    // A missing path, a folder and a path that cannot be examined all get this message; errors in
    // the JSON itself are reported by the read below.
    if (!std::filesystem::is_regular_file(m_file, ec))
        throw ScenarioError{fmt::format("{}: cannot open the scenario", m_file.string())};
    try {
        m_steps = readJsonFile(m_file);
    } catch (const ContentError& e) {
        throw ScenarioError{e.what()};
    }
    if (!m_steps.is_array()) throw ScenarioError{fmt::format("{}: a scenario is an array of steps", m_file.string())};
    // Every step is checked before the first is played, so a misspelt last step fails before the
    // script has changed anything.
    for (size_t i = 0; i < m_steps.size(); ++i) checkStep(i, m_steps[i]);
}

// Tests the shape, then the name, then the kind, then the step's own check. fail throws, so each
// test can rely on the ones before it.
void ScenarioPlayer::checkStep(size_t i, const json& s) const {
    if (!s.is_object() || s.size() != 1) fail(i, "a step is an object with one key");
    const std::string key = s.begin().key();
    const StepKind* kind = findStep(key);
    if (!kind) fail(i, fmt::format("unknown step {}", key));
    const json& v = s.begin().value();
    // JSON stores 10 as unsigned, -10 as signed and 2.5 as a float, so comparing exact kinds would
    // refuse `seconds: 2`. A negative frame count passes here and is refused by checkFrames.
    const bool ok = kind->kind == V::number_unsigned ? v.is_number_integer()
                    : kind->kind == V::number_float  ? v.is_number()
                                                     : v.type() == kind->kind;
    if (!ok) {
        const char* want = kind->kind == V::number_unsigned ? "a number of frames"
                           : kind->kind == V::number_float  ? "a number of seconds"
                           : kind->kind == V::string        ? "a string"
                           : kind->kind == V::boolean       ? "true or false"
                                                            : "an object";
        fail(i, fmt::format("{}: expected {}, found {}", key, want, jsonKindName(v)));
    }
    if (kind->check) (this->*kind->check)(i, v);
}

// Both ends are allowed, and 0 frames simply runs nothing.
void ScenarioPlayer::checkFrames(size_t i, const json& v) const { Args(m_file, i, "frames", v).number(v, "frames", 0, kMaxStepFrames); }

// The limit scales with the frame length, so it bounds the work and not the time: at 0.02 s per
// frame it is 2,000,000 seconds, again 100,000,000 frames.
void ScenarioPlayer::checkSeconds(size_t i, const json& v) const {
    Args(m_file, i, "seconds", v).number(v, "seconds", 0, kMaxStepFrames * m_dt);
}

// The result of string is dropped; the call is made for its error. Whether the object and the
// operation exist is tested only when the step runs, since earlier steps may change the scene.
void ScenarioPlayer::checkCall(size_t i, const json& v) const {
    const Args a(m_file, i, "call", v);
    if (!a.has("object") && !a.has("type")) a.fail("needs object (or type) and op");
    a.string("op");
}

void ScenarioPlayer::checkSet(size_t i, const json& v) const {
    const Args a(m_file, i, "set", v);
    a.string("object");
    a.string("component");
    a.string("field");
    a.at("value");
}

void ScenarioPlayer::checkActive(size_t i, const json& v) const {
    const Args a(m_file, i, "active", v);
    a.string("object");
    if (!a.at("value").is_boolean()) a.fail("value: expected true or false");
}

// Asks for at least one known selector. The fields that go with it, such as equals or count, are
// read when the step runs.
void ScenarioPlayer::checkExpect(size_t i, const json& v) const {
    const Args a(m_file, i, "expect", v);
    const bool known = a.has("object") || a.has("store") || a.has("tag") || a.has("scene") || a.has("timeScale") || a.has("log");
    if (!known) a.fail("unknown selector");
    // Counted from now on, so lines that leave the log's memory in a long run still count.
    if (a.has("log")) m_engine.log().watch(a.string("log"));
}

// Returns 1 at the first handler that gives false, which only expect does. A quit request ends the
// script early with 0, and the remaining steps are not played.
int ScenarioPlayer::play() {
    for (size_t i = 0; i < m_steps.size(); ++i) {
        const json& s = m_steps[i];
        const StepKind* kind = findStep(s.begin().key());
        // Only exceptions of the JSON library are converted here; a ScenarioError from a handler
        // already names its step and passes through.
        try {
            if (!(this->*kind->run)(i, s.begin().value())) return 1;
        } catch (const json::exception& e) {
            // A shape no check above foresaw: still bad input, named by its step.
            fail(i, fmt::format("{}: {}", kind->name, e.what()));
        }
        if (m_engine.quitRequested()) break;
    }
    return 0;
}

// Steps up to n frames and stops early on a quit request. A requested scene loads during a later
// frame, so m_loadStep remembers which step asked, and a failure is reported against that step and
// not the frames step that ran into it.
void ScenarioPlayer::runFrames(int64_t n) {
    for (int64_t f = 0; f < n && !m_engine.quitRequested(); ++f) {
        m_engine.frame(m_dt);
        // A broken scene the script asked for is bad input, not a game event to log and go on.
        if (m_loadStep) {
            const std::string failure = m_engine.takeLoadFailure();
            if (!failure.empty()) fail(*m_loadStep, failure);
            // Forgotten once nothing is pending, so a later load started by the game is not blamed
            // on the script.
            if (!m_engine.scenes().pending()) m_loadStep.reset();
        }
    }
}

// Looks the path up afresh for each step and never returns null, because fail throws.
GameObject* ScenarioPlayer::object(size_t i, const std::string& path) const {
    GameObject* o = m_engine.world().findPath(path);
    if (!o) fail(i, fmt::format("no object at {}", path));
    return o;
}

// An unregistered type name and a component the object lacks get different messages, so a typing
// error is easy to tell from a wrong object.
Component* ScenarioPlayer::component(size_t i, GameObject* o, const std::string& typeName) const {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    if (!t) fail(i, fmt::format("unknown component type {}", typeName));
    Component* c = o->getComponent(*t);
    if (!c) fail(i, fmt::format("{} has no {}", o->path(), typeName));
    return c;
}

bool ScenarioPlayer::runFramesStep(size_t, const json& v) {
    runFrames(v.get<int64_t>());
    return true;
}

bool ScenarioPlayer::runSeconds(size_t, const json& v) {
    runFrames(static_cast<int64_t>(std::llround(v.get<double>() / m_dt)));
    return true;
}

// The name is checked at once, but the scene is only requested, so a frames or seconds step has to
// follow before later steps can reach its objects.
bool ScenarioPlayer::runLoad(size_t i, const json& v) {
    const std::string name = v.get<std::string>();
    if (m_engine.scenes().buildIndexOf(name) < 0) fail(i, fmt::format("scene {} is not in the build list", name));
    m_engine.loadScene(name);
    m_loadStep = i;
    return true;
}

// The path is taken relative to the script's own folder, not the working directory; an absolute
// path is used as it is.
bool ScenarioPlayer::runLoadFile(size_t i, const json& v) {
    const auto file = m_file.parent_path() / v.get<std::string>();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) fail(i, fmt::format("no scene file {}", file.string()));
    m_engine.loadSceneFile(file);
    m_loadStep = i;
    return true;
}

// Integers go through a.integer, so a value beyond the int range fails instead of wrapping. Keys
// are written one at a time, so those handled before a bad one are already stored.
bool ScenarioPlayer::runStore(size_t i, const json& v) {
    const Args a(m_file, i, "store", v);
    for (auto& [k, val] : v.items()) {
        if (val.is_number_integer()) m_engine.store().setInt(k, a.integer(val, k));
        else if (val.is_string()) m_engine.store().setString(k, val.get<std::string>());
        else a.fail(fmt::format("{}: expected an integer or a string", k));
    }
    return true;
}

// Finds the target either by object and component or by type alone, then runs the named operation
// on it. An operation is looked for first, and a task only when no operation has that name.
bool ScenarioPlayer::runCall(size_t i, const json& v) {
    const Args a(m_file, i, "call", v);
    LiveContext ctx(m_engine);
    Component* c = nullptr;
    if (a.has("object")) {
        c = component(i, object(i, a.string("object")), a.string("component"));
    } else {
        const std::string typeName = a.string("type");
        const TypeInfo* t = TypeRegistry::instance().find(typeName);
        if (!t) fail(i, fmt::format("unknown component type {}", typeName));
        auto all = m_engine.world().findAll(*t);
        if (all.empty()) fail(i, fmt::format("no {} in the scene", t->name));
        // When several exist, only the first one findAll returns receives the call.
        c = all.front();
    }
    const std::string opName = a.string("op");
    if (const OpInfo* op = c->type().op(opName)) {
        // Without this test an operation that needs an argument would be called with a
        // default-built OpArg.
        if (op->arg != ArgKind::None && !a.has("arg")) fail(i, fmt::format("{} takes a {} argument", opName, argKindName(op->arg)));
        OpArg arg;
        try {
            if (a.has("arg")) arg = readArg(v.at("arg"), *op, ctx, "/arg");
        } catch (const ValueError& e) {
            fail(i, fmt::format("call {}{}: {}", opName, e.pointer, e.what));
        }
        op->call(c, arg);
    } else if (c->type().task(opName) && c->type().isBehaviour) {
        // The isBehaviour test in the condition is what makes this downcast valid.
        static_cast<Behaviour*>(c)->startTask(opName);
    } else {
        fail(i, fmt::format("{} has no operation {}", c->typeName(), opName));
    }
    return true;
}

// Takes one of three routes: Transform fields, a behaviour's enabled flag, or any other field
// through its reflected type. An assignment that cannot be made ends the step with an error naming
// the field.
bool ScenarioPlayer::runSet(size_t i, const json& v) {
    const Args a(m_file, i, "set", v);
    LiveContext ctx(m_engine);
    GameObject* o = object(i, a.string("object"));
    const std::string field = a.string("field");
    const std::string componentName = a.string("component");
    if (componentName == "Transform") {
        Vec3 value;
        try {
            // The value is read as a Vec3 before the field name is looked at, so when both are
            // wrong the value is what gets reported.
            readValue(v.at("value"), &value, valueTypeOf<Vec3>(), ctx, "/value");
        } catch (const ValueError& e) {
            fail(i, fmt::format("set Transform.{}{}: {}", field, e.pointer, e.what));
        }
        Transform& t = o->transform();
        // position and rotation go through setters, rotation as Euler angles, while the two local
        // fields are assigned directly.
        if (field == "position") t.setPosition(value);
        else if (field == "localPosition") t.localPosition = value;
        else if (field == "rotation") t.setEulerAngles(value);
        else if (field == "localScale") t.localScale = value;
        else fail(i, fmt::format("Transform has no settable field {}", field));
        return true;
    }
    Component* c = component(i, o, componentName);
    // enabled is handled before the reflected fields, so that the change is made by setEnabled and
    // not by a raw write.
    if (field == "enabled" && c->type().isBehaviour) {
        if (!a.at("value").is_boolean()) a.fail("enabled: expected true or false");
        static_cast<Behaviour*>(c)->setEnabled(v.at("value").get<bool>());
        return true;
    }
    const FieldInfo* f = c->type().field(field);
    if (!f) fail(i, fmt::format("{} has no field {}", c->typeName(), field));
    try {
        // Writes straight into the component's memory, at the address and with the type that
        // reflection gives for the field.
        readValue(v.at("value"), f->address(c), *f->type, ctx, "/value");
    } catch (const ValueError& e) {
        fail(i, fmt::format("{}.{}: {}", c->typeName(), field, e.what));
    }
    // The write above bypasses any setter, so a field with a changed hook needs it called for the
    // component to react.
    if (f->changed) f->changed(c);
    return true;
}

// A missing Button is bad input, but a click the button refuses is only logged and the step
// passes; a script that cares must follow it with an expect.
bool ScenarioPlayer::runClick(size_t i, const json& v) {
    GameObject* o = object(i, v.get<std::string>());
    auto* b = o->getComponent<Button>();
    if (!b) fail(i, fmt::format("{} has no Button", o->path()));
    if (!b->click()) m_engine.log().engineInfo("click {}: the button is not interactable or not active", o->path());
    return true;
}

bool ScenarioPlayer::runActive(size_t i, const json& v) {
    const Args a(m_file, i, "active", v);
    object(i, a.string("object"))->setActive(a.flag("value", true));
    return true;
}

bool ScenarioPlayer::runDestroy(size_t i, const json& v) {
    m_engine.world().destroy(object(i, v.get<std::string>()));
    return true;
}

// held defaults to true and the step does not undo it, so releasing a key or button takes a second
// step with held false. If both key and mouse are given, key is used.
bool ScenarioPlayer::runInput(size_t i, const json& v) {
    const Args a(m_file, i, "input", v);
    const bool held = a.flag("held", true);
    if (a.has("key")) {
        const std::string key = a.string("key");
        if (!isOneOf(knownKeys(), key)) a.fail(fmt::format("unknown key {}", key));
        m_engine.input().setKey(key, held);
    } else if (a.has("mouse")) {
        const int button = a.integer(a.at("mouse"), "mouse");
        if (button < 0 || button > 2) a.fail(fmt::format("mouse: {} is not a button (0 left, 1 right, 2 middle)", button));
        m_engine.input().setMouseButton(button, held);
    } else {
        a.fail("needs key or mouse");
    }
    return true;
}

// One step can set several axes. The limit of 1,000,000 either way keeps each value well inside
// the float range.
bool ScenarioPlayer::runAxis(size_t i, const json& v) {
    const Args a(m_file, i, "axis", v);
    for (auto& [name, val] : v.items()) {
        if (!isOneOf(kAxes, name)) a.fail(fmt::format("unknown axis {}", name));
        m_engine.input().setAxis(name, static_cast<float>(a.number(val, name, -1e6, 1e6)));
    }
    return true;
}

// A missing x or y reads as 0, not as the last position, so a step that moves along one axis has
// to repeat the other. The left button changes only when held is present.
bool ScenarioPlayer::runPointer(size_t i, const json& v) {
    const Args a(m_file, i, "pointer", v);
    const double lim = 1e6;  // pixels
    m_engine.input().setPointer({static_cast<float>(a.number("x", 0, -lim, lim)), static_cast<float>(a.number("y", 0, -lim, lim))});
    if (a.has("held")) m_engine.input().setMouseButton(0, a.flag("held", false));
    return true;
}

// The object is turned back into text because the ad configuration takes text; its own parser
// decides which sections and values are valid.
bool ScenarioPlayer::runAds(size_t i, const json& v) {
    std::string error;
    if (!configureAdsFromJson(v.dump(), error)) fail(i, fmt::format("ads{}", error));
    return true;
}

bool ScenarioPlayer::runClock(size_t i, const json& v) {
    const Args a(m_file, i, "clock", v);
    // Ten thousand years either way keeps the tick count far inside 64 bits.
    const double limit = 1e4 * 365.25 * 86400;
    // addSeconds is required and may be negative, which moves the clock back. The limit comes to
    // 315,576,000,000 seconds.
    m_engine.addClockSeconds(a.number(a.at("addSeconds"), "addSeconds", -limit, limit));
    return true;
}

bool ScenarioPlayer::runPause(size_t, const json& v) {
    m_engine.setPaused(v.get<bool>());
    return true;
}

// Sends Begin at from, one Drag after each frame, then End at the last position. At 0.02 s per
// frame the default 0.2 seconds gives 10 frames, so a drag from [0, 0] to [100, 0] moves 10 pixels
// per event.
bool ScenarioPlayer::runDrag(size_t i, const json& v) {
    const Args a(m_file, i, "drag", v);
    World& world = m_engine.world();
    GameObject* o = object(i, a.string("object"));
    const Vec2 from = a.vec2("from");
    const Vec2 to = a.vec2("to");
    const double seconds = a.number("seconds", 0.2, 0, 3600);
    // At least one frame, even for 0 seconds: the division below needs it, and the last Drag then
    // always lands on to.
    const int64_t frames = std::max<int64_t>(1, std::llround(seconds / m_dt));
    PointerEvent e;
    e.position = e.pressPosition = from;
    world.sendDrag(*o, World::DragPhase::Begin, e);
    for (int64_t f = 1; f <= frames; ++f) {
        m_engine.frame(m_dt);
        const Vec2 p = from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames));
        // The delta has to be taken before position is overwritten, or it would be zero.
        e.delta = p - e.position;
        e.position = p;
        world.sendDrag(*o, World::DragPhase::Drag, e);
    }
    // The pointer does not move between the last Drag and End, so a delta left in place would
    // repeat the last move.
    e.delta = {0, 0};
    world.sendDrag(*o, World::DragPhase::End, e);
    return true;
}

// The label must match a drawn button's text exactly. Since the list comes from the last frame, a
// frame has to run before this step can find anything.
bool ScenarioPlayer::runGui(size_t i, const json& v) {
    const std::string label = v.get<std::string>();
    // The buttons of the last frame's onGUI are the ones on screen: a label that is not among them
    // would wait for a button that never comes.
    bool drawn = false;
    for (const GuiCommand& c : Gui::instance().commands())
        drawn = drawn || (c.kind == GuiCommand::Kind::Button && c.text == label);
    if (!drawn) {
        std::vector<std::string> labels;
        for (const GuiCommand& c : Gui::instance().commands())
            if (c.kind == GuiCommand::Kind::Button) labels.push_back(c.text);
        fail(i, fmt::format("gui: no button labelled \"{}\" on screen (buttons: {})", label,
                            labels.empty() ? std::string("none") : fmt::format("{}", fmt::join(labels, ", "))));
    }
    Gui::instance().clickLabel(label);
    return true;
}

// Prints one JSON line for the first selector present, tried in the order store, scene, tag,
// object.
bool ScenarioPlayer::runDump(size_t i, const json& v) {
    const Args a(m_file, i, "dump", v);
    World& world = m_engine.world();
    json out;
    if (a.has("store")) {
        if (!v.at("store").is_array()) a.fail("store: expected an array of keys");
        json st = json::object();
        for (const auto& k : v.at("store")) {
            if (!k.is_string()) a.fail("store: expected an array of keys");
            const std::string name = k.get<std::string>();
            const SettingsStore& store = m_engine.store();
            // A key that was never stored prints as null, which keeps it apart from a stored 0 or
            // an empty string.
            if (!store.hasKey(name)) st[name] = nullptr;
            else if (store.isString(name)) st[name] = store.getString(name);
            else st[name] = store.getInt(name);
        }
        out["store"] = st;
    } else if (a.has("scene")) {
        json objs = json::array();
        // A destroyed object can still be in the world's list, so it is filtered out here.
        for (const auto& o : world.objects())
            if (!o->isDestroyed()) objs.push_back({{"path", o->path()}, {"active", o->activeInHierarchy()}, {"tag", o->tag()}});
        out["scene"] = {{"name", m_engine.activeScene().name}, {"objects", objs}};
    } else if (a.has("tag")) {
        const std::string tag = a.string("tag");
        json paths = json::array();
        for (GameObject* o : world.findAllWithTag(tag)) paths.push_back(o->path());
        out["tag"] = {{"name", tag}, {"count", world.countWithTag(tag)}, {"objects", paths}};
    } else {
        GameObject* o = object(i, a.string("object"));
        if (a.has("component")) {
            const std::string name = a.string("component");
            out["dump"] = {{"object", o->path()}, {"component", name}, {"fields", dumpComponent(*component(i, o, name), m_engine)}};
        } else {
            // Without a component name the dump lists the type names on the object, the names that
            // other steps accept as component.
            json cs = json::array();
            for (const auto& c : o->components()) cs.push_back(c->typeName());
            out["dump"] = {{"object", o->path()}, {"active", o->activeInHierarchy()}, {"components", cs}};
        }
    }
    print(out);
    return true;
}

// Tests the first selector present, in the order log, store, tag, scene, timeScale, object. Each
// branch leaves what it read in found, so a failure can show it beside what was wanted. Malformed
// fields throw; only a real mismatch returns false.
bool ScenarioPlayer::runExpect(size_t i, const json& e) {
    const Args a(m_file, i, "expect", e);
    json found;
    bool ok = false;
    World& world = m_engine.world();
    if (a.has("log")) {
        const int n = m_engine.log().count(a.string("log"));
        found = n;
        // Without count one matching line is enough. With it the number must be exact, so a count
        // of 0 asserts that there was none.
        ok = a.has("count") ? n == a.integer(e.at("count"), "count") : n > 0;
    } else if (a.has("store")) {
        const std::string k = a.string("store");
        const SettingsStore& store = m_engine.store();
        if (a.has("absent")) {
            // `absent: true` passes when the key is missing, and `absent: false` when it is there
            // with whatever value.
            ok = store.hasKey(k) != a.flag("absent", true);
            found = store.hasKey(k) ? "present" : "absent";
        } else {
            const json& want = a.at("equals");
            if (!want.is_string() && !want.is_number_integer()) a.fail("equals: expected an integer or a string");
            // The store is read as the kind the script wants, string or integer. A missing key
            // gives null and fails even against 0.
            found = !store.hasKey(k) ? json(nullptr) : want.is_string() ? json(store.getString(k)) : json(store.getInt(k));
            ok = store.hasKey(k) && equalValues(found, want);
        }
    } else if (a.has("tag")) {
        found = world.countWithTag(a.string("tag"));
        // Leaving out count means none are expected, unlike log, where it means at least one.
        ok = found.get<int>() == (a.has("count") ? a.integer(e.at("count"), "count") : 0);
    } else if (a.has("scene")) {
        found = m_engine.activeScene().name;
        ok = found == a.string("scene");
    } else if (a.has("timeScale")) {
        found = m_engine.time().timeScale;
        ok = std::abs(m_engine.time().timeScale - a.number(e.at("timeScale"), "timeScale", 0, 1e6)) < 1e-6;
    } else {
        GameObject* o = world.findPath(a.string("object"));
        if (!o) {
            found = nullptr;
            // A missing object passes only when the step wants active false and also sets
            // allowMissing; otherwise a mistyped path would look like an inactive object.
            ok = a.has("active") && !a.flag("active", true) && a.flag("allowMissing", false);
        } else if (a.has("active")) {
            found = o->activeInHierarchy();
            ok = found.get<bool>() == a.flag("active", true);
        } else {
            const std::string typeName = a.string("component");
            const TypeInfo* t = TypeRegistry::instance().find(typeName);
            Component* c = t ? o->getComponent(*t) : nullptr;
            if (!c) fail(i, fmt::format("{} has no {}", o->path(), typeName));
            // Uses the same dumpComponent as the dump step, so a dump shows the field names and
            // value shapes that an expect can test.
            const json fields = dumpComponent(*c, m_engine);
            const std::string field = a.string("field");
            if (!fields.contains(field)) fail(i, fmt::format("{} has no field {}", typeName, field));
            found = fields.at(field);
            // near is used when both are given. tol defaults to 0.001 and applies to each number,
            // so a vector is compared component by component.
            if (a.has("near")) ok = nearlyEqual(found, e.at("near"), a.number("tol", 1e-3, 0, 1e30));
            else if (a.has("equals")) ok = equalValues(found, e.at("equals"));
            else fail(i, "expect: needs equals or near");
        }
    }
    if (!ok) {
        // Reported twice: as JSON on stdout, in line with the rest of the run's output, and as
        // text on stderr. The false returned below then makes play return 1.
        print({{"expect", "failed"}, {"step", i}, {"wanted", e}, {"found", found}});
        std::fprintf(stderr, "%s: step %zu: expect failed: wanted %s, found %s\n", m_file.string().c_str(), i, e.dump().c_str(),
                     found.dump().c_str());
    }
    return ok;
}

}  // namespace hunt
