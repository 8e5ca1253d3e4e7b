/*
 * Turns paths relative to the content folder into loaded assets and template prototypes, and
 * remembers the results so that a repeated request returns the same pointer. A request is looked
 * up in its map first; on a miss the path goes through resolve, then to a JSON or model reader,
 * and the result is stored. Readers report a bad value with a JSON pointer, which loadAsset
 * combines with the file name into a ContentError. The try variants turn that error into a log
 * warning and a null result.
 */
#include "platform/runtime/resources.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/anim/clip_json.h"
#include "platform/anim/skeletal_clip.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/render/model_loader.h"
#include "platform/render/render_types.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/json_value.h"

namespace hunt {

using nlohmann::json;

namespace {
// Compares whole path elements, not characters: /a/content-old/x does not start with /a/content,
// because the elements content-old and content differ, although the text does match.
bool startsWith(const std::filesystem::path& p, const std::filesystem::path& prefix) {
    auto a = p.begin();
    for (auto b = prefix.begin(); b != prefix.end(); ++b, ++a) {
        if (b->empty() && std::next(b) == prefix.end()) break;  // a trailing separator
        if (a == p.end() || *a != *b) return false;
    }
    return true;
}
}  // namespace

Resources::Resources(Engine& engine, std::filesystem::path contentDir) : m_engine(engine), m_contentDir(std::move(contentDir)) {
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and accepts a tail that
    // does not, so a content folder that is still to be created gets a usable value too.
    m_realContentDir = std::filesystem::weakly_canonical(std::filesystem::absolute(m_contentDir, ec), ec);
    // The fallback removes dots but follows no links; confined then compares against this plain
    // form.
    if (ec) m_realContentDir = std::filesystem::absolute(m_contentDir, ec).lexically_normal();
}
Resources::~Resources() = default;

bool Resources::confined(const std::filesystem::path& file) const {
    std::error_code ec;
    // Normalising first folds away "..", so a path such as content/../other is judged by where it
    // ends up, not by how it begins.
    const std::filesystem::path abs = std::filesystem::absolute(file, ec).lexically_normal();
    const std::filesystem::path content = std::filesystem::absolute(m_contentDir, ec).lexically_normal();
    // The folder can be spelt as configured or with its links followed, and a path under either
    // spelling counts as content. Anything else is outside this rule and passes.
    if (!startsWith(abs, content) && !startsWith(abs, m_realContentDir)) return true;
    const std::filesystem::path real = std::filesystem::weakly_canonical(abs, ec);
    // An error while following links counts as leading out.
    return !ec && startsWith(real, m_realContentDir);
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view relative) const {
    const std::filesystem::path rel(relative);
    // has_root_name catches Windows forms such as C:x, which are not absolute, yet appending one
    // to the content folder can replace that folder.
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Refuses ".." anywhere, even in a/../b, which would stay inside.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    // The path returned is the plain join, with links not followed, and nothing here requires the
    // file to exist.
    const std::filesystem::path full = m_contentDir / rel;
    if (!confined(full)) return std::nullopt;
    return full;
}

namespace {

/// Assets carry no refs; this context refuses them.
class AssetContext : public ValueContext {
public:
    // Throwing ValueError with the pointer p lets the catch in loadAsset report the file and the
    // position together.
    void ref(RefBase&, const ValueType&, const std::string&, const std::string&, const std::string& p) override {
        throw ValueError{p, "an asset cannot refer to scene objects"};
    }
    GameObject* templ(const std::string&, const std::string& p) override { throw ValueError{p, "an asset cannot hold a template"}; }
    Asset* asset(AssetType, const std::string&, const std::string& p) override { throw ValueError{p, "an asset cannot hold an asset"}; }
    int layer(const std::string&) const override { return -1; }
};

// A missing key leaves out untouched, so the default of the asset's field stands. The context is
// shared between calls, which works because it holds no state.
template <class V>
void readKey(const json& j, const char* key, V& out) {
    static AssetContext ctx;
    if (j.contains(key)) readValue(j.at(key), &out, valueTypeOf<V>(), ctx, std::string("/") + key);
}

// Rejects misspelt keys that readKey would silently pass over: "colour" in a material gives
// "/colour" and "unknown key colour". "type" is accepted for every asset, since loadAsset checks
// it separately.
void checkKeys(const json& j, std::initializer_list<const char*> allowed) {
    for (auto& [k, v] : j.items()) {
        bool ok = k == "type";
        for (const char* a : allowed) ok = ok || k == a;
        if (!ok) throw ValueError{"/" + k, fmt::format("unknown key {}", k)};
    }
}

}  // namespace

Asset* Resources::loadAsset(AssetType type, std::string_view path) {
    // The type is part of the key, so one path asked for as two types gives two entries. That
    // keeps the cast in load<A> matched to what was stored.
    const std::string key = fmt::format("{}:{}", static_cast<int>(type), path);
    if (auto it = m_assets.find(key); it != m_assets.end()) return it->second.get();
    const auto base = resolve(std::string("assets/") + std::string(path));
    if (!base) throw ContentError(fmt::format("{}: /: asset paths stay inside the content folder", path));
    if (type == AssetType::Model) return keep(key, path, loadModel(*base));
    const std::filesystem::path file = base->string() + ".json";
    // Adding the extension names a different file from the one checked above, and that file may
    // itself be a link, so it is resolved again.
    if (!resolve(std::string("assets/") + std::string(path) + ".json"))
        throw ContentError(fmt::format("{}: /: asset paths stay inside the content folder", path));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw ContentError(fmt::format("{}: /: no such asset", file.string()));
    const json j = readJsonFile(file);
    std::unique_ptr<Asset> asset;
    try {
        if (!j.is_object()) throw ValueError{"/", "expected an asset object"};
        // Any type not listed falls through to AnimationClip; models have already returned above.
        const std::string want = type == AssetType::Material ? "Material"
                                 : type == AssetType::AudioClip ? "AudioClip"
                                 : type == AssetType::Sprite ? "Sprite" : "AnimationClip";
        if (!j.contains("type") || j.at("type") != want)
            throw ValueError{"/type", fmt::format("expected an asset of type {}", want)};
        if (type == AssetType::Material) {
            checkKeys(j, {"color", "emission", "horizon", "shader"});
            auto m = std::make_unique<Material>();
            readKey(j, "color", m->color);
            readKey(j, "emission", m->emission);
            // The horizon takes the colour just read, and the next line overrides it if the key is
            // present. The order matters: set before the colour is read, it would keep the
            // material's default instead.
            m->horizon = m->color;
            readKey(j, "horizon", m->horizon);
            readKey(j, "shader", m->shader);
            asset = std::move(m);
        } else if (type == AssetType::AudioClip) {
            checkKeys(j, {"length", "tone", "frequency", "channels"});
            auto c = std::make_unique<AudioClip>();
            readKey(j, "length", c->length);
            readKey(j, "tone", c->toneHz);
            readKey(j, "frequency", c->frequency);
            readKey(j, "channels", c->channels);
            // Tested after reading, so a default length left in place by a missing key has to pass
            // as well.
            if (c->length <= 0) throw ValueError{"/length", "a clip lasts more than 0 s"};
            asset = std::move(c);
        } else if (type == AssetType::Sprite) {
            checkKeys(j, {"color", "file", "width", "height"});
            auto s = std::make_unique<Sprite>();
            readKey(j, "color", s->color);
            readKey(j, "file", s->file);
            readKey(j, "width", s->width);
            readKey(j, "height", s->height);
            // Checks just where the path leads; whether the image exists is not tested here. An
            // empty file name skips the check.
            if (!s->file.empty() && !resolve("assets/" + s->file)) throw ValueError{"/file", "sprite files stay inside the content folder"};
            asset = std::move(s);
        } else if (j.contains("model")) {
            // A "model" key selects a skeletal clip, which is read against that model; without the
            // key the clip goes to readAnimationClip.
            if (!j.at("model").is_string()) throw ValueError{"/model", "expected a model path such as \"models/deer\""};
            const Model* model = nullptr;
            try {
                // This recursion is one level deep, because a Model request returns before any
                // JSON is read. The model stays in m_assets under its own key.
                model = static_cast<const Model*>(loadAsset(AssetType::Model, j.at("model").get<std::string>()));
            } catch (const ContentError& e) {
                // Rethrown as a ValueError so that the message starts with the clip's file and
                // /model, followed by the model's own error.
                throw ValueError{"/model", e.what()};
            }
            asset = readSkeletalClip(j, *model);
        } else {
            asset = readAnimationClip(j);
        }
    } catch (const ValueError& e) {
        throw ContentError(fmt::format("{}: {}: {}", file.string(), e.pointer, e.what));
    }
    Asset* kept = keep(key, path, std::move(asset));
    // A sound is read from its file as the content that uses it loads, not the first time it
    // plays: a footstep or a call mid-hunt then costs no file read and no allocation.
    if (type == AssetType::AudioClip) m_engine.audio().prepare(static_cast<AudioClip*>(kept));
    return kept;
}

Asset* Resources::keep(const std::string& key, std::string_view path, std::unique_ptr<Asset> asset) {
    asset->path.assign(path);
    // The name is the last path segment: for models/deer the slash is at 6, so the name is
    // substr(7), deer. A path without a slash is its own name.
    const size_t slash = asset->path.rfind('/');
    asset->name = slash == std::string::npos ? asset->path : asset->path.substr(slash + 1);
    // Taken before the move, which leaves asset empty. The pointer stays good because the map owns
    // the object from here on.
    Asset* raw = asset.get();
    m_assets.emplace(key, std::move(asset));
    return raw;
}

std::unique_ptr<Asset> Resources::loadModel(const std::filesystem::path& base) {
    // The binary form first: it is what the model generator writes and what loads fastest.
    std::error_code ec;
    std::filesystem::path file = base.string() + ".glb";
    if (!std::filesystem::is_regular_file(file, ec)) file = base.string() + ".gltf";
    if (!std::filesystem::is_regular_file(file, ec)) throw ContentError(fmt::format("{}.glb: /: no such model", base.string()));
    try {
        return loadModelFile(file);
    } catch (const ModelError& e) {
        throw ContentError(fmt::format("{}: /: {}", file.string(), e.what()));
    }
}

// A failure is not remembered, so the next call tries the file again and logs again. Exceptions
// other than ContentError pass through.
Asset* Resources::tryLoadAsset(AssetType type, std::string_view path) {
    try {
        return loadAsset(type, path);
    } catch (const ContentError& e) {
        m_engine.log().engineWarning("{}", e.what());
        return nullptr;
    }
}

GameObject* Resources::loadTemplate(std::string_view path) {
    if (auto it = m_templates.find(path); it != m_templates.end()) return it->second;
    const auto base = resolve(std::string("templates/") + std::string(path));
    if (!base || !resolve(std::string("templates/") + std::string(path) + ".json"))
        throw ContentError(fmt::format("{}: /: template paths stay inside the content folder", path));
    // Catches cycles through other templates too: if a includes b and b includes a, the second
    // request for a finds it still marked as loading.
    if (m_loadingTemplates.count(path)) throw ContentError(fmt::format("{}: /: the template includes itself", path));
    m_loadingTemplates.emplace(std::string(path), true);
    GameObject* proto = nullptr;
    try {
        proto = loadTemplateObject(m_engine, base->string() + ".json");
    } catch (...) {
        // Without this, a later attempt after a failed load would be reported as a template that
        // includes itself.
        m_loadingTemplates.erase(std::string(path));
        throw;
    }
    m_loadingTemplates.erase(std::string(path));
    m_templates.emplace(std::string(path), proto);
    return proto;
}

GameObject* Resources::tryLoadTemplate(std::string_view path) {
    try {
        return loadTemplate(path);
    } catch (const ContentError& e) {
        m_engine.log().engineWarning("{}", e.what());
        return nullptr;
    }
}

// Compares pointers, so a clone made from a prototype gives an empty string.
std::string Resources::templatePath(const GameObject* prototype) const {
    for (const auto& [path, p] : m_templates)
        if (p == prototype) return path;
    return {};
}

}  // namespace hunt
