/*
 * Reads and checks a build's list of scene names, maps a name to its position in that list, and
 * works out how far a pending asynchronous load has come. readBuildList passes each entry through
 * checkSceneName and stops at the first bad one.
 */
#include "platform/runtime/scene_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/runtime/engine.h"
#include "platform/runtime/json_value.h"

namespace hunt {

std::string SceneManager::checkSceneName(const std::string& name) {
    if (name.empty()) return "an empty scene name";
    if (name == "." || name == "..") return fmt::format("scene name {} leaves the scenes folder", name);
    for (const char ch : name) {
        if (ch == '/' || ch == '\\') return fmt::format("scene name {} is not a plain file name", name);
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and count as control characters.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return "a scene name with a control character";
    }
    return {};
}

std::vector<std::string> SceneManager::readBuildList(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw ContentError(fmt::format("{}: /: cannot open the build list", file.string()));
    const nlohmann::json j = readJsonFile(file);
    if (!j.is_object() || !j.contains("scenes") || !j.at("scenes").is_array())
        throw ContentError(fmt::format("{}: /scenes: expected an array of scene names", file.string()));
    std::vector<std::string> names;
    for (size_t i = 0; i < j.at("scenes").size(); ++i) {
        const auto& v = j.at("scenes")[i];
        if (!v.is_string()) throw ContentError(fmt::format("{}: /scenes/{}: expected a scene name", file.string(), i));
        if (const std::string bad = checkSceneName(v.get<std::string>()); !bad.empty())
            throw ContentError(fmt::format("{}: /scenes/{}: {}", file.string(), i, bad));
        names.push_back(v.get<std::string>());
    }
    if (names.empty()) throw ContentError(fmt::format("{}: /scenes: the build needs a boot scene at index 0", file.string()));
    return names;
}

// A name listed twice gives its first index.
int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(m_build.begin(), m_build.end(), name);
    return it == m_build.end() ? -1 : static_cast<int>(it - m_build.begin());
}

float SceneManager::loadProgress(double realNow, double asyncSeconds) const {
    // The test on asyncSeconds also keeps the division below from dividing by zero.
    if (!m_pending || !m_pending->async || asyncSeconds <= 0) return 1.0f;
    // Requested at 10 s with a minimum of 4 s, the load reports (11 - 10) / 4 = 0.25 at 11 s.
    return static_cast<float>(std::clamp((realNow - m_pending->requestedAt) / asyncSeconds, 0.0, 1.0));
}

}  // namespace hunt
