#include "app/scenario.h"

#include <cmath>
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

const std::vector<std::string> kSteps = {"frames", "seconds", "load", "loadFile", "store", "call", "set", "click",
                                         "active", "destroy", "input", "axis", "pointer", "ads", "clock",
                                         "pause", "drag", "gui", "dump", "expect"};

/// Refs in scenario values name live objects by path and resolve at once.
class LiveContext : public ValueContext {
public:
    explicit LiveContext(Engine& e) : m_engine(e) {}
    void ref(RefBase& slot, const ValueType& t, const std::string& path, const std::string& component,
             const std::string& pointer) override {
        GameObject* o = m_engine.world().findPath(path);
        if (!o) throw ValueError{pointer, fmt::format("no object at {}", path)};
        Object* value = o;
        if (t.refTarget == RefTarget::Transform) value = &o->transform();
        else if (t.refTarget == RefTarget::Component || !component.empty()) {
            const TypeInfo* want = component.empty() ? t.refComponentType() : TypeRegistry::instance().find(component);
            value = want ? o->getComponent(*want) : nullptr;
            if (!value) throw ValueError{pointer, fmt::format("{} has no {}", path, component)};
        }
        if (!t.accepts(value)) throw ValueError{pointer, fmt::format("{} is not what this field holds", path)};
        slot.reset(value);
    }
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

std::string str(const json& j, const char* key) {
    return j.contains(key) && j.at(key).is_string() ? j.at(key).get<std::string>() : std::string();
}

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

}  // namespace

ScenarioPlayer::ScenarioPlayer(Engine& engine, std::filesystem::path file, double dt, bool trace)
    : m_engine(engine), m_file(std::move(file)), m_dt(dt), m_trace(trace) {}

void ScenarioPlayer::fail(size_t index, const std::string& what) const {
    throw ScenarioError{fmt::format("{}: step {}: {}", m_file.string(), index, what)};
}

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
    std::ifstream in(m_file);
    if (!in) throw ScenarioError{fmt::format("{}: cannot open the scenario", m_file.string())};
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        m_steps = json::parse(ss.str());
    } catch (const json::parse_error& e) {
        throw ScenarioError{fmt::format("{}: malformed JSON: {}", m_file.string(), e.what())};
    }
    if (!m_steps.is_array()) throw ScenarioError{fmt::format("{}: a scenario is an array of steps", m_file.string())};
    for (size_t i = 0; i < m_steps.size(); ++i) checkStep(i, m_steps[i]);
}

void ScenarioPlayer::checkStep(size_t i, const json& s) const {
    if (!s.is_object() || s.size() != 1) fail(i, "a step is an object with one key");
    const std::string key = s.begin().key();
    if (std::find(kSteps.begin(), kSteps.end(), key) == kSteps.end()) fail(i, fmt::format("unknown step {}", key));
    const json& v = s.begin().value();
    auto need = [&](bool ok, const char* what) {
        if (!ok) fail(i, fmt::format("{}: {}", key, what));
    };
    if (key == "frames") need(v.is_number_integer() && v.get<int64_t>() >= 0, "expected a number of frames");
    if (key == "seconds") need(v.is_number() && v.get<double>() >= 0, "expected seconds");
    if (key == "load" || key == "loadFile" || key == "click" || key == "destroy" || key == "gui") need(v.is_string(), "expected a string");
    if (key == "store") need(v.is_object(), "expected an object of keys to values");
    if (key == "call" || key == "set" || key == "active" || key == "drag" || key == "expect" || key == "dump" ||
        key == "input" || key == "axis" || key == "pointer" || key == "ads" || key == "clock")
        need(v.is_object(), "expected an object");
    if (key == "pause") need(v.is_boolean(), "expected true or false");
    if (key == "call") need((v.contains("object") || v.contains("type")) && v.contains("op"), "needs object (or type) and op");
    if (key == "set") need(v.contains("object") && v.contains("component") && v.contains("field") && v.contains("value"),
                           "needs object, component, field and value");
    if (key == "active") need(v.contains("object") && v.contains("value") && v.at("value").is_boolean(), "needs object and value");
    if (key == "expect") {
        const bool known = v.contains("object") || v.contains("store") || v.contains("tag") || v.contains("scene") ||
                           v.contains("timeScale") || v.contains("log");
        need(known, "unknown selector");
    }
}

int ScenarioPlayer::play() {
    for (size_t i = 0; i < m_steps.size(); ++i) {
        const json& s = m_steps[i];
        if (s.begin().key() == "expect") {
            if (!expect(i, s.begin().value())) return 1;
            continue;
        }
        step(i, s);
        if (m_engine.quitRequested()) break;
    }
    return 0;
}

void ScenarioPlayer::runFrames(int64_t n) {
    for (int64_t f = 0; f < n && !m_engine.quitRequested(); ++f) {
        m_engine.frame(m_dt);
        // A broken scene the script asked for is bad input, not a game event to log and go on.
        if (m_loadStep) {
            const std::string failure = m_engine.takeLoadFailure();
            if (!failure.empty()) fail(*m_loadStep, failure);
            if (!m_engine.scenes().pending()) m_loadStep.reset();
        }
    }
}

void ScenarioPlayer::step(size_t i, const json& s) {
    const std::string key = s.begin().key();
    const json& v = s.begin().value();
    World& world = m_engine.world();
    auto object = [&](const std::string& path) {
        GameObject* o = world.findPath(path);
        if (!o) fail(i, fmt::format("no object at {}", path));
        return o;
    };
    auto component = [&](GameObject* o, const std::string& typeName) -> Component* {
        const TypeInfo* t = TypeRegistry::instance().find(typeName);
        if (!t) fail(i, fmt::format("unknown component type {}", typeName));
        Component* c = o->getComponent(*t);
        if (!c) fail(i, fmt::format("{} has no {}", o->path(), typeName));
        return c;
    };
    LiveContext ctx(m_engine);

    if (key == "frames") {
        runFrames(v.get<int64_t>());
    } else if (key == "seconds") {
        runFrames(static_cast<int64_t>(std::llround(v.get<double>() / m_dt)));
    } else if (key == "load") {
        const std::string name = v.get<std::string>();
        if (m_engine.scenes().buildIndexOf(name) < 0) fail(i, fmt::format("scene {} is not in the build list", name));
        m_engine.loadScene(name);
        m_loadStep = i;
    } else if (key == "loadFile") {
        const auto file = m_file.parent_path() / v.get<std::string>();
        if (!std::filesystem::exists(file)) fail(i, fmt::format("no scene file {}", file.string()));
        m_engine.loadSceneFile(file);
        m_loadStep = i;
    } else if (key == "store") {
        for (auto& [k, val] : v.items()) {
            if (val.is_number_integer()) m_engine.store().setInt(k, val.get<int>());
            else if (val.is_string()) m_engine.store().setString(k, val.get<std::string>());
            else fail(i, fmt::format("store {}: expected an integer or a string", k));
        }
    } else if (key == "call") {
        Component* c = nullptr;
        if (v.contains("object")) {
            GameObject* o = object(str(v, "object"));
            c = component(o, str(v, "component"));
        } else {
            const TypeInfo* t = TypeRegistry::instance().find(str(v, "type"));
            if (!t) fail(i, fmt::format("unknown component type {}", str(v, "type")));
            auto all = world.findAll(*t);
            if (all.empty()) fail(i, fmt::format("no {} in the scene", t->name));
            c = all.front();
        }
        const std::string opName = str(v, "op");
        if (const OpInfo* op = c->type().op(opName)) {
            try {
                const OpArg arg = v.contains("arg") ? readArg(v.at("arg"), op->arg, ctx, "/arg") : OpArg{};
                if (op->arg != ArgKind::None && !v.contains("arg")) fail(i, fmt::format("{} takes a {} argument", opName, argKindName(op->arg)));
                op->call(c, arg);
            } catch (const ValueError& e) {
                fail(i, fmt::format("call {}{}: {}", opName, e.pointer, e.what));
            }
        } else if (c->type().task(opName) && c->type().isBehaviour) {
            static_cast<Behaviour*>(c)->startTask(opName);
        } else {
            fail(i, fmt::format("{} has no operation {}", c->typeName(), opName));
        }
    } else if (key == "set") {
        GameObject* o = object(str(v, "object"));
        const std::string field = str(v, "field");
        if (str(v, "component") == "Transform") {
            Vec3 value;
            try {
                readValue(v.at("value"), &value, valueTypeOf<Vec3>(), ctx, "/value");
            } catch (const ValueError& e) {
                fail(i, e.what);
            }
            Transform& t = o->transform();
            if (field == "position") t.setPosition(value);
            else if (field == "localPosition") t.localPosition = value;
            else if (field == "rotation") t.setEulerAngles(value);
            else if (field == "localScale") t.localScale = value;
            else fail(i, fmt::format("Transform has no settable field {}", field));
            return;
        }
        Component* c = component(o, str(v, "component"));
        if (field == "enabled" && c->type().isBehaviour) {
            if (!v.at("value").is_boolean()) fail(i, "enabled: expected true or false");
            static_cast<Behaviour*>(c)->setEnabled(v.at("value").get<bool>());
            return;
        }
        const FieldInfo* f = c->type().field(field);
        if (!f) fail(i, fmt::format("{} has no field {}", c->typeName(), field));
        try {
            readValue(v.at("value"), f->address(c), *f->type, ctx, "/value");
        } catch (const ValueError& e) {
            fail(i, fmt::format("{}.{}: {}", c->typeName(), field, e.what));
        }
        if (f->changed) f->changed(c);
    } else if (key == "click") {
        GameObject* o = object(v.get<std::string>());
        auto* b = o->getComponent<Button>();
        if (!b) fail(i, fmt::format("{} has no Button", o->path()));
        if (!b->click()) m_engine.log().engineInfo("click {}: the button is not interactable or not active", o->path());
    } else if (key == "active") {
        object(str(v, "object"))->setActive(v.at("value").get<bool>());
    } else if (key == "destroy") {
        world.destroy(object(v.get<std::string>()));
    } else if (key == "input") {
        const bool held = !v.contains("held") || v.at("held").get<bool>();
        if (v.contains("key")) m_engine.input().setKey(str(v, "key"), held);
        else if (v.contains("mouse")) m_engine.input().setMouseButton(v.at("mouse").get<int>(), held);
        else fail(i, "input: needs key or mouse");
    } else if (key == "axis") {
        for (auto& [name, val] : v.items()) {
            if (!val.is_number()) fail(i, fmt::format("axis {}: expected a number", name));
            m_engine.input().setAxis(name, val.get<float>());
        }
    } else if (key == "pointer") {
        m_engine.input().setPointer({v.value("x", 0.0f), v.value("y", 0.0f)});
        if (v.contains("held")) m_engine.input().setMouseButton(0, v.at("held").get<bool>());
    } else if (key == "ads") {
        std::string error;
        if (!configureAdsFromJson(v.dump(), error)) fail(i, fmt::format("ads{}", error));
    } else if (key == "clock") {
        if (!v.contains("addSeconds") || !v.at("addSeconds").is_number()) fail(i, "clock: needs addSeconds");
        m_engine.addClockSeconds(v.at("addSeconds").get<double>());
    } else if (key == "pause") {
        m_engine.setPaused(v.get<bool>());
    } else if (key == "drag") {
        GameObject* o = object(str(v, "object"));
        if (!v.contains("from") || !v.contains("to")) fail(i, "drag: needs from and to");
        const Vec2 from{v.at("from")[0].get<float>(), v.at("from")[1].get<float>()};
        const Vec2 to{v.at("to")[0].get<float>(), v.at("to")[1].get<float>()};
        const double seconds = v.value("seconds", 0.2);
        const int64_t frames = std::max<int64_t>(1, std::llround(seconds / m_dt));
        PointerEvent e;
        e.position = e.pressPosition = from;
        world.sendDrag(*o, World::DragPhase::Begin, e);
        for (int64_t f = 1; f <= frames; ++f) {
            m_engine.frame(m_dt);
            const Vec2 p = from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames));
            e.delta = p - e.position;
            e.position = p;
            world.sendDrag(*o, World::DragPhase::Drag, e);
        }
        e.delta = {0, 0};
        world.sendDrag(*o, World::DragPhase::End, e);
    } else if (key == "gui") {
        Gui::instance().clickLabel(v.get<std::string>());
    } else if (key == "dump") {
        json out;
        if (v.contains("store")) {
            json st = json::object();
            for (const auto& k : v.at("store")) {
                const std::string name = k.get<std::string>();
                const SettingsStore& store = m_engine.store();
                if (!store.hasKey(name)) st[name] = nullptr;
                else if (store.isString(name)) st[name] = store.getString(name);
                else st[name] = store.getInt(name);
            }
            out["store"] = st;
        } else if (v.contains("scene")) {
            json objs = json::array();
            for (const auto& o : world.objects())
                if (!o->isDestroyed()) objs.push_back({{"path", o->path()}, {"active", o->activeInHierarchy()}, {"tag", o->tag()}});
            out["scene"] = {{"name", m_engine.activeScene().name}, {"objects", objs}};
        } else if (v.contains("tag")) {
            json paths = json::array();
            for (GameObject* o : world.findAllWithTag(str(v, "tag"))) paths.push_back(o->path());
            out["tag"] = {{"name", str(v, "tag")}, {"count", world.countWithTag(str(v, "tag"))}, {"objects", paths}};
        } else {
            GameObject* o = object(str(v, "object"));
            if (v.contains("component")) {
                out["dump"] = {{"object", o->path()}, {"component", str(v, "component")},
                               {"fields", dumpComponent(*component(o, str(v, "component")), m_engine)}};
            } else {
                json cs = json::array();
                for (const auto& c : o->components()) cs.push_back(c->typeName());
                out["dump"] = {{"object", o->path()}, {"active", o->activeInHierarchy()}, {"components", cs}};
            }
        }
        print(out);
    }
}

bool ScenarioPlayer::expect(size_t i, const json& e) {
    json found;
    bool ok = false;
    World& world = m_engine.world();
    if (e.contains("log")) {
        const int n = m_engine.log().count(str(e, "log"));
        found = n;
        ok = e.contains("count") ? n == e.at("count").get<int>() : n > 0;
    } else if (e.contains("store")) {
        const std::string k = str(e, "store");
        const SettingsStore& store = m_engine.store();
        if (e.contains("absent")) {
            ok = store.hasKey(k) != e.at("absent").get<bool>();
            found = store.hasKey(k) ? "present" : "absent";
        } else {
            const json& want = e.at("equals");
            found = !store.hasKey(k) ? json(nullptr) : want.is_string() ? json(store.getString(k)) : json(store.getInt(k));
            ok = store.hasKey(k) && equalValues(found, want);
        }
    } else if (e.contains("tag")) {
        found = world.countWithTag(str(e, "tag"));
        ok = found.get<int>() == e.value("count", 0);
    } else if (e.contains("scene")) {
        found = m_engine.activeScene().name;
        ok = found == e.at("scene");
    } else if (e.contains("timeScale")) {
        found = m_engine.time().timeScale;
        ok = std::abs(m_engine.time().timeScale - e.at("timeScale").get<double>()) < 1e-6;
    } else {
        GameObject* o = world.findPath(str(e, "object"));
        if (!o) {
            found = nullptr;
            ok = e.contains("active") && !e.at("active").get<bool>() && e.value("allowMissing", false);
        } else if (e.contains("active")) {
            found = o->activeInHierarchy();
            ok = found == e.at("active");
        } else {
            const std::string typeName = str(e, "component");
            const TypeInfo* t = TypeRegistry::instance().find(typeName);
            Component* c = t ? o->getComponent(*t) : nullptr;
            if (!c) fail(i, fmt::format("{} has no {}", o->path(), typeName));
            const json fields = dumpComponent(*c, m_engine);
            const std::string field = str(e, "field");
            if (!fields.contains(field)) fail(i, fmt::format("{} has no field {}", typeName, field));
            found = fields.at(field);
            if (e.contains("near")) ok = nearlyEqual(found, e.at("near"), e.value("tol", 1e-3));
            else if (e.contains("equals")) ok = equalValues(found, e.at("equals"));
            else fail(i, "expect: needs equals or near");
        }
    }
    if (!ok) {
        print({{"expect", "failed"}, {"step", i}, {"wanted", e}, {"found", found}});
        std::fprintf(stderr, "%s: step %zu: expect failed: wanted %s, found %s\n", m_file.string().c_str(), i, e.dump().c_str(),
                     found.dump().c_str());
    }
    return ok;
}

}  // namespace hunt
