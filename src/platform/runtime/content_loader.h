#pragma once
// The strict content loader: scene and template files into staged objects.
// Any fault (malformed JSON, unknown type or field, wrong kind, dangling or
// ambiguous ref) throws ContentError "file: /json/pointer: what is wrong" and
// leaves nothing behind.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/render_types.h"

namespace hunt {

class Engine;
class GameObject;

struct LoadedScene {
    std::vector<GameObject*> roots;  ///< staged: no hooks have run
    RenderSettings render;
    std::vector<std::pair<int, std::string>> layers;
};

/// Builds a scene file's objects, staged. Throws ContentError.
LoadedScene loadSceneObjects(Engine& engine, const std::filesystem::path& file);
/// Builds a template file's prototype. Throws ContentError.
GameObject* loadTemplateObject(Engine& engine, const std::filesystem::path& file);
/// Loads every scene of the build list, every template and every asset; one message per fault.
std::vector<std::string> checkContent(Engine& engine);

}  // namespace hunt
