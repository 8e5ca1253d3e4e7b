/*
 * Turns scene and template JSON into objects in two passes. A Builder first creates objects,
 * components and children depth first, writing plain values at once and only noting refs and
 * validations; resolveRefs() then fills the refs and runs the validations, when every object of
 * the file exists. Faults surface as exceptions carrying a JSON pointer, and the load functions
 * discard the roots collected so far before passing them on. checkContent() runs the same loaders
 * over the content folder and collects the messages instead.
 */
#include "platform/runtime/content_loader.h"

#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/packages/localization/localization.h"
#include "platform/runtime/json_value.h"
#include "platform/runtime/resources.h"

namespace hunt {

using nlohmann::json;

namespace {

/// Builds objects from JSON; refs are collected and resolved at the end against the file's own roots.
class Builder : public ValueContext {
public:
    // The layer list is held by reference, so it must outlive the Builder; loadSceneObjects fills
    // it before any object is read.
    Builder(Engine& engine, std::filesystem::path file, bool prototype, const std::vector<std::pair<int, std::string>>& layers)
        : m_engine(engine), m_file(std::move(file)), m_prototype(prototype), m_layers(layers) {}

    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        throw ContentError(fmt::format("{}: {}: {}", m_file.string(), pointer.empty() ? "/" : pointer, what));
    }

    // Creates the object first, then applies its own keys, its components and finally its
    // children, recursing with a longer pointer each time. For example, the second child of the
    // first root is read at /objects/0/children/1.
    GameObject* object(const json& j, Transform* parent, const std::string& p) {
        if (!j.is_object()) fail(p, fmt::format("expected an object, found {}", jsonKindName(j)));
        GameObject* o = nullptr;
        if (j.contains("template")) {
            if (!j.at("template").is_string()) fail(p + "/template", "expected a template path");
            GameObject* proto = templ(j.at("template").get<std::string>(), p + "/template");
            o = m_engine.world().cloneStaged(*proto, parent, m_prototype);
        } else {
            std::string name = "GameObject";
            if (j.contains("name")) {
                if (!j.at("name").is_string()) fail(p + "/name", "expected a string");
                name = j.at("name").get<std::string>();
            }
            o = m_prototype ? m_engine.world().createPrototype(name, parent) : m_engine.world().createStaged(name, parent);
        }
        // Recorded before its keys are read, so the caller's cleanup finds a half-built root;
        // children are not recorded, since they hang from it.
        if (!parent) m_roots.push_back(o);
        for (auto& [key, v] : j.items()) {
            const std::string kp = p + "/" + key;
            if (key == "template" || key == "children" || key == "components") continue;
            if (key == "name") {
                if (!v.is_string()) fail(kp, "expected a string");
                o->name = v.get<std::string>();
            } else if (key == "tag") {
                if (!v.is_string()) fail(kp, "expected a string");
                o->setTag(v.get<std::string>());
            } else if (key == "layer") {
                int layer = -1;
                if (v.is_number_integer()) {
                    if (!jsonToInt(v, layer)) layer = -1;
                } else if (v.is_string()) {
                    layer = this->layer(v.get<std::string>());
                }
                else fail(kp, "expected a layer number or name");
                if (layer < 0 || layer > 31) fail(kp, fmt::format("no layer {}", v.dump()));
                o->setLayer(layer);
            } else if (key == "active") {
                if (!v.is_boolean()) fail(kp, "expected a bool");
                o->setActive(v.get<bool>());
            } else if (key == "position") {
                // A ValueError from this and the next two reads leaves the class as it is;
                // loadSceneObjects and loadTemplateObject add the file name.
                readValue(v, &o->transform().localPosition, valueTypeOf<Vec3>(), *this, kp);
            } else if (key == "rotation") {
                readValue(v, &o->transform().localRotation, valueTypeOf<Quat>(), *this, kp);
            } else if (key == "scale") {
                readValue(v, &o->transform().localScale, valueTypeOf<Vec3>(), *this, kp);
            } else {
                fail(kp, fmt::format("unknown key {}", key));
            }
        }
        if (j.contains("components")) {
            const json& cs = j.at("components");
            if (!cs.is_array()) fail(p + "/components", "expected an array");
            for (size_t i = 0; i < cs.size(); ++i) component(*o, cs[i], p + "/components/" + std::to_string(i), j.contains("template"));
        }
        if (j.contains("children")) {
            const json& ch = j.at("children");
            if (!ch.is_array()) fail(p + "/children", "expected an array");
            // A listed child is always a new object; it is never matched by name with a child that
            // the template brought.
            for (size_t i = 0; i < ch.size(); ++i) object(ch[i], &o->transform(), p + "/children/" + std::to_string(i));
        }
        return o;
    }

    void component(GameObject& o, const json& j, const std::string& p, bool overrideExisting) {
        if (!j.is_object()) fail(p, "expected a component object");
        if (!j.contains("type") || !j.at("type").is_string()) fail(p + "/type", "expected a component type name");
        const std::string typeName = j.at("type").get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type) fail(p + "/type", fmt::format("unknown component type {}", typeName));
        if (type == typeInfoOf<Transform>()) fail(p + "/type", "the transform is set by position, rotation and scale");
        // On a template instance, a listed component overrides the fields of the template's own one.
        Component* c = overrideExisting ? o.getComponent(*type) : nullptr;
        // Without a template each entry adds a component, while on an instance two entries of one
        // type that it already has both write to the one found.
        if (!c) c = o.addComponent(*type);
        // Delayed to resolveRefs(), so that the check sees the component with all its fields and
        // refs set.
        if (type->validate) m_validations.push_back({c, p});
        for (auto& [key, v] : j.items()) {
            if (key == "type") continue;
            const std::string kp = p + "/" + key;
            // For a type that is not a behaviour, the key goes on to the field lookup and fails
            // unless the type has such a field.
            if (key == "enabled" && type->isBehaviour) {
                if (!v.is_boolean()) fail(kp, "expected a bool");
                static_cast<Behaviour*>(c)->setEnabled(v.get<bool>());
                continue;
            }
            const FieldInfo* f = type->field(key);
            if (!f) fail(kp, fmt::format("{} has no field {}", typeName, key));
            try {
                readValue(v, f->address(c), *f->type, *this, kp);
            } catch (const ValueError& e) {
                fail(e.pointer, e.what);
            }
        }
    }

    // ---- ValueContext ----
    void ref(RefBase& slot, const ValueType& t, const std::string& path, const std::string& component,
             const std::string& pointer) override {
        // The target may come later in the file, so only addresses are kept. The slot must not
        // move until resolveRefs() has run.
        m_refs.push_back({&slot, &t, path, component, pointer});
    }

    GameObject* templ(const std::string& path, const std::string& pointer) override {
        try {
            return m_engine.resources().loadTemplate(path);
        } catch (const ContentError& e) {
            // A fault inside the template carries its own file and pointer, so with nested
            // templates the message reads as a chain from the outer file inward.
            fail(pointer, fmt::format("template {}: {}", path, e.what()));
        }
    }

    Asset* asset(AssetType type, const std::string& path, const std::string& pointer) override {
        try {
            return m_engine.resources().loadAsset(type, path);
        } catch (const ContentError& e) {
            fail(pointer, e.what());
        }
    }

    int layer(const std::string& name) const override {
        // The file's own names come first. While a scene loads, the engine still holds the layers
        // of the current scene, which are replaced only once loading has succeeded.
        for (const auto& [i, n] : m_layers)
            if (n == name) return i;
        return m_engine.layers().nameToLayer(name);
    }

    /// Resolves every collected ref against this file's roots.
    void resolveRefs() {
        for (const PendingRef& r : m_refs) {
            GameObject* target = findUnique(r.path, r.pointer);
            Object* value = target;
            const ValueType& t = *r.type;
            // The field's type decides what is stored: the object itself, its transform or one of
            // its components. A component name given with the ref wins over the field's own
            // component type, except for transform fields, which ignore it.
            if (t.refTarget == RefTarget::Transform) {
                value = &target->transform();
            } else if (t.refTarget == RefTarget::Component || !r.component.empty()) {
                const TypeInfo* want = nullptr;
                if (!r.component.empty()) {
                    want = TypeRegistry::instance().find(r.component);
                    if (!want) fail(r.pointer + "/component", fmt::format("unknown component type {}", r.component));
                } else {
                    want = t.refComponentType();
                }
                Component* c = want ? target->getComponent(*want) : nullptr;
                if (!c) fail(r.pointer, fmt::format("{} has no {}", r.path, want ? want->name : r.component));
                value = c;
            }
            // Catches a named component that the object has but that is of the wrong type for the
            // field.
            if (!t.accepts(value)) fail(r.pointer, fmt::format("{} is not what this field holds", r.path));
            r.slot->reset(value);
        }
        m_refs.clear();
        for (const auto& [c, pointer] : m_validations) {
            const std::string fault = c->type().validate(c);
            if (!fault.empty()) fail(pointer, fault);
        }
        m_validations.clear();
    }

    std::vector<GameObject*>& roots() { return m_roots; }

private:
    struct PendingRef {
        RefBase* slot;
        const ValueType* type;
        std::string path;
        std::string component;
        std::string pointer;
    };

    // Walks a path from a root name down through child names. "Camp/Tent/Door" first gives "Camp"
    // and leaves "Tent/Door", then looks among the children of Camp for Tent, and so on. Names are
    // compared exactly, and every step must match a single object.
    GameObject* findUnique(const std::string& path, const std::string& pointer) {
        // Built at the first lookup, when all roots exist and have their final names.
        if (m_rootsByName.empty())
            for (GameObject* r : m_roots) m_rootsByName.emplace(r->name, r);
        std::string_view rest = path;
        auto nextPart = [&rest] {
            const size_t slash = rest.find('/');
            // Without a slash, substr takes the whole rest and the remainder becomes empty, which
            // ends the walk. A trailing slash does the same, so "Camp/" finds Camp.
            const std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            return part;
        };
        const std::string_view first = nextPart();
        if (first.empty()) fail(pointer, "empty ref path");
        auto [lo, hi] = m_rootsByName.equal_range(first);
        GameObject* at = lo == hi ? nullptr : lo->second;
        if (at && std::next(lo) != hi) fail(pointer, fmt::format("ambiguous ref {}: several objects have that path", path));
        while (at && !rest.empty()) {
            const std::string_view part = nextPart();
            GameObject* next = nullptr;
            for (Transform* c : at->transform().children()) {
                if (c->gameObject().name != part) continue;
                // Twins are refused at each level even when only one of them would hold the rest
                // of the path, so a ref never depends on child order.
                if (next) fail(pointer, fmt::format("ambiguous ref {}: several objects have that path", path));
                next = &c->gameObject();
            }
            // Null when no child matched, which stops the loop and reports the whole path below.
            at = next;
        }
        if (!at) fail(pointer, fmt::format("no object at {}", path));
        return at;
    }

    Engine& m_engine;
    std::filesystem::path m_file;
    bool m_prototype;
    const std::vector<std::pair<int, std::string>>& m_layers;
    std::vector<GameObject*> m_roots;
    std::multimap<std::string, GameObject*, std::less<>> m_rootsByName;  // built when refs resolve
    std::vector<PendingRef> m_refs;
    std::vector<std::pair<Component*, std::string>> m_validations;
};

// Writes each setting straight into out.render, so keys that are absent keep their defaults. The
// sun is a ref whose slot lies inside out, so this must run before resolveRefs() and out must stay
// in place until then.
void readRender(Builder& b, const json& j, LoadedScene& out, const std::string& p) {
    if (!j.is_object()) b.fail(p, "expected an object");
    RenderSettings& r = out.render;
    for (auto& [key, v] : j.items()) {
        const std::string kp = p + "/" + key;
        try {
            if (key == "skybox") readValue(v, &r.skybox, valueTypeOf<Material*>(), b, kp);
            else if (key == "sun") readValue(v, &r.sun, valueTypeOf<Ref<Light>>(), b, kp);
            else if (key == "fog") readValue(v, &r.fog, valueTypeOf<bool>(), b, kp);
            else if (key == "fogColor") readValue(v, &r.fogColor, valueTypeOf<Color>(), b, kp);
            else if (key == "fogStart") readValue(v, &r.fogStartDistance, valueTypeOf<float>(), b, kp);
            else if (key == "fogEnd") readValue(v, &r.fogEndDistance, valueTypeOf<float>(), b, kp);
            else if (key == "fogDensity") readValue(v, &r.fogDensity, valueTypeOf<float>(), b, kp);
            else if (key == "ambient") readValue(v, &r.ambientLight, valueTypeOf<Color>(), b, kp);
            else b.fail(kp, fmt::format("unknown render setting {}", key));
        } catch (const ValueError& e) {
            b.fail(e.pointer, e.what);
        }
    }
}

}  // namespace

LoadedScene loadSceneObjects(Engine& engine, const std::filesystem::path& file) {
    // A scene of the content folder stays inside it, also through symlinks.
    if (!engine.resources().confined(file))
        throw ContentError(fmt::format("{}: /: scene files stay inside the content folder", file.string()));
    const json j = readJsonFile(file);
    LoadedScene out;
    // Serves only to report faults in the top level and the layer table; it builds no objects, so
    // nothing needs discarding when it fails.
    Builder probe(engine, file, false, out.layers);
    if (!j.is_object()) probe.fail("", "expected a scene object {\"objects\": [...]}");
    for (auto& [key, v] : j.items())
        if (key != "objects" && key != "render" && key != "layers") probe.fail("/" + key, fmt::format("unknown key {}", key));
    // The layer table is read before the objects, which may name their layer by it.
    if (j.contains("layers")) {
        const json& ls = j.at("layers");
        if (!ls.is_object()) probe.fail("/layers", "expected an object of layer names to numbers");
        for (auto& [name, v] : ls.items()) {
            int layer = -1;
            if (!jsonToInt(v, layer) || layer < 0 || layer > 31) probe.fail("/layers/" + name, "expected a layer number 0-31");
            out.layers.emplace_back(layer, name);
        }
    }
    Builder b(engine, file, false, out.layers);
    try {
        if (!j.contains("objects") || !j.at("objects").is_array()) b.fail("/objects", "expected an array of objects");
        const json& objs = j.at("objects");
        for (size_t i = 0; i < objs.size(); ++i) b.object(objs[i], nullptr, "/objects/" + std::to_string(i));
        if (j.contains("render")) readRender(b, j.at("render"), out, "/render");
        // Comes last, because the objects and the render settings both queue refs.
        b.resolveRefs();
    } catch (const ValueError& e) {
        // The cleanup precedes fail(), which throws. runDestroys follows discardStaged so that the
        // discarded objects go now rather than at the end of a frame.
        engine.world().discardStaged(b.roots());
        engine.world().runDestroys(0);
        b.fail(e.pointer, e.what);
    } catch (...) {
        engine.world().discardStaged(b.roots());
        engine.world().runDestroys(0);
        throw;
    }
    out.roots = b.roots();
    return out;
}

GameObject* loadTemplateObject(Engine& engine, const std::filesystem::path& file) {
    const json j = readJsonFile(file);
    // Static because the Builder keeps a reference. With no layers of its own, a template has its
    // layer names looked up in the engine.
    static const std::vector<std::pair<int, std::string>> noLayers;
    Builder b(engine, file, true, noLayers);
    GameObject* root = nullptr;
    // A template that fails leaves none of its objects behind.
    auto discard = [&] {
        for (GameObject* r : b.roots()) engine.world().discardPrototype(*r);
    };
    try {
        // The file's top level is the object itself, so pointers start empty and a fault in its
        // name is reported at /name. There is a single root, so every ref path in a template
        // begins with that root's name.
        root = b.object(j, nullptr, "");
        b.resolveRefs();
    } catch (const ValueError& e) {
        discard();
        b.fail(e.pointer, e.what);
    } catch (...) {
        discard();
        throw;
    }
    return root;
}

std::vector<std::string> checkContent(Engine& engine) {
    std::vector<std::string> errors;
    const auto& dir = engine.resources().contentDir();
    for (const std::string& name : engine.scenes().buildList()) {
        try {
            // Loading is the whole test, so the staged objects are thrown away at once. A faulty
            // scene adds one message, since its loader stops at the first fault.
            LoadedScene s = loadSceneObjects(engine, dir / "scenes" / (name + ".json"));
            engine.world().discardStaged(s.roots);
            engine.world().runDestroys(0);
        } catch (const ContentError& e) {
            errors.emplace_back(e.what());
        }
    }
    for (auto* check : {&localization::checkTables, &localization::checkTexts})
        for (std::string& e : check(dir)) errors.push_back(std::move(e));
    std::error_code ec;
    for (const char* sub : {"templates", "assets"}) {
        const auto root = dir / sub;
        if (!std::filesystem::is_directory(root, ec)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            const bool model = std::string_view(sub) == "assets" && (ext == ".glb" || ext == ".gltf");
            if (ext != ".json" && !model) continue;
            // Resources are named relative to their folder and without extension:
            // assets/props/tree.json becomes props/tree.
            std::string rel = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
            try {
                if (model) {
                    engine.resources().loadAsset(AssetType::Model, rel);
                } else if (std::string_view(sub) == "templates") {
                    engine.resources().loadTemplate(rel);
                } else {
                    const json a = readJsonFile(entry.path());
                    // A missing or non-string type matches none of the cases below and ends in the
                    // error.
                    const std::string type = a.is_object() && a.contains("type") && a.at("type").is_string() ? a.at("type").get<std::string>() : "";
                    AssetType t = AssetType::Material;
                    if (type == "Material") t = AssetType::Material;
                    else if (type == "AudioClip") t = AssetType::AudioClip;
                    else if (type == "Sprite") t = AssetType::Sprite;
                    else if (type == "AnimationClip") t = AssetType::AnimationClip;
                    else throw ContentError(fmt::format("{}: /type: expected Material, AudioClip, Sprite or AnimationClip", entry.path().string()));
                    engine.resources().loadAsset(t, rel);
                }
            } catch (const ContentError& e) {
                errors.emplace_back(e.what());
            }
        }
    }
    return errors;
}

}  // namespace hunt
