#pragma once
// Scene loading by name or build index, only from the build list; immediate
// loads take effect on the next frame, asynchronous ones once at least
// `asyncLoadSeconds` of real time have passed, the old scene running on.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hunt {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;  ///< -1 for a scene loaded from a file outside the build list
    int handle = 0;       ///< changes with every load
};

struct SceneRequest {
    std::string name;
    std::string file;      ///< set for a scene loaded from a file (scenario `loadFile`)
    int buildIndex = -1;
    bool async = false;
    double requestedAt = 0;  ///< real time of the request
};

class SceneManager {
public:
    /// The scene names of a build.json (`{"scenes": [...]}`), index 0 first. Throws ContentError
    /// naming the file and entry for a malformed file, an empty list or a name that is not a plain
    /// file name (a scene loads from scenes/NAME.json and nowhere else).
    static std::vector<std::string> readBuildList(const std::filesystem::path& file);
    /// "" when `name` can name a scene file inside scenes/, else what is wrong with it.
    static std::string checkSceneName(const std::string& name);

    void setBuildList(std::vector<std::string> names) { m_build = std::move(names); }
    const std::vector<std::string>& buildList() const { return m_build; }
    int buildIndexOf(const std::string& name) const;
    int sceneCountInBuild() const { return static_cast<int>(m_build.size()); }

    const SceneInfo& activeScene() const { return m_active; }
    void setActive(SceneInfo s) { m_active = std::move(s); }

    std::optional<SceneRequest>& pending() { return m_pending; }
    const std::optional<SceneRequest>& pending() const { return m_pending; }

    /// 0..1 while an asynchronous load runs (real time over the configured minimum), else 1.
    float loadProgress(double realNow, double asyncSeconds) const;

private:
    std::vector<std::string> m_build;
    SceneInfo m_active;
    std::optional<SceneRequest> m_pending;
};

}  // namespace hunt
