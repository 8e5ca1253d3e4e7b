#pragma once
// Content by path: templates (prototype objects) and assets (materials, clips,
// sprites), each loaded once and kept for the engine's life. Paths are relative
// to the content folder and never leave it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object/asset.h"

namespace hunt {

class Engine;
class GameObject;

class Resources {
public:
    Resources(Engine& engine, std::filesystem::path contentDir);
    ~Resources();

    const std::filesystem::path& contentDir() const { return m_contentDir; }
    /// `relative` inside the content folder, or nullopt when it is absolute, climbs out with "..",
    /// or leads out through a symlink (the path is checked once every link is followed).
    std::optional<std::filesystem::path> resolve(std::string_view relative) const;
    /// False for a path under the content folder that leads out of it once symlinks are followed;
    /// true for every other path (scenario scene files live beside their scripts).
    bool confined(const std::filesystem::path& file) const;

    /// The asset at content/assets/<path>.json (a model: <path>.glb or .gltf). Throws ContentError.
    Asset* loadAsset(AssetType type, std::string_view path);
    template <class A> A* load(std::string_view path) { return static_cast<A*>(loadAsset(AssetTraits<A>::kType, path)); }
    /// Like loadAsset, but a missing or broken asset logs one warning and gives nullptr.
    Asset* tryLoadAsset(AssetType type, std::string_view path);

    /// The prototype of content/templates/<path>.json. Throws ContentError.
    GameObject* loadTemplate(std::string_view path);
    /// Like loadTemplate, but failures log one warning and give nullptr (game code's Resources.Load).
    GameObject* tryLoadTemplate(std::string_view path);
    /// Path a prototype was loaded from, or "" (dumps write templates by path).
    std::string templatePath(const GameObject* prototype) const;
    /// Path of a loaded asset, or "".
    static std::string assetPath(const Asset* a) { return a ? a->path : std::string(); }

private:
    Asset* keep(const std::string& key, std::string_view path, std::unique_ptr<Asset> asset);
    std::unique_ptr<Asset> loadModel(const std::filesystem::path& base);

    Engine& m_engine;
    std::filesystem::path m_contentDir;
    std::filesystem::path m_realContentDir;  // with every symlink followed
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> m_assets;
    std::map<std::string, GameObject*, std::less<>> m_templates;
    std::map<std::string, bool, std::less<>> m_loadingTemplates;  // cycle guard
};

}  // namespace hunt
