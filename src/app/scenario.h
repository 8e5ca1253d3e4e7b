#pragma once
// A scenario: a JSON array of steps played between frames (see README).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hunt {

class Engine;
class GameObject;
class Component;

/// A scenario that cannot be played as written: the message names the file and step.
struct ScenarioError {
    std::string message;
};

class ScenarioPlayer {
public:
    ScenarioPlayer(Engine& engine, std::filesystem::path file, double dt, bool trace);
    /// Reads and checks every step; throws ScenarioError.
    void load();
    /// Plays every step. Returns 0, or 1 on the first failed expect; throws ScenarioError.
    int play();
    /// Runs `n` frames of `dt` (stops early when the game quits).
    void runFrames(int64_t n);

private:
    // One handler per step kind; false stops the script (a failed expect).
    using Handler = bool (ScenarioPlayer::*)(size_t index, const nlohmann::json& value);
    // Checks of a step's fields that need no scene, run when the script loads.
    using Check = void (ScenarioPlayer::*)(size_t index, const nlohmann::json& value) const;
    struct StepKind;
    static const StepKind* findStep(std::string_view name);

    bool runFramesStep(size_t i, const nlohmann::json& v);
    bool runSeconds(size_t i, const nlohmann::json& v);
    bool runLoad(size_t i, const nlohmann::json& v);
    bool runLoadFile(size_t i, const nlohmann::json& v);
    bool runStore(size_t i, const nlohmann::json& v);
    bool runCall(size_t i, const nlohmann::json& v);
    bool runSet(size_t i, const nlohmann::json& v);
    bool runClick(size_t i, const nlohmann::json& v);
    bool runActive(size_t i, const nlohmann::json& v);
    bool runDestroy(size_t i, const nlohmann::json& v);
    bool runInput(size_t i, const nlohmann::json& v);
    bool runAxis(size_t i, const nlohmann::json& v);
    bool runPointer(size_t i, const nlohmann::json& v);
    bool runAds(size_t i, const nlohmann::json& v);
    bool runClock(size_t i, const nlohmann::json& v);
    bool runPause(size_t i, const nlohmann::json& v);
    bool runDrag(size_t i, const nlohmann::json& v);
    bool runGui(size_t i, const nlohmann::json& v);
    bool runDump(size_t i, const nlohmann::json& v);
    bool runExpect(size_t i, const nlohmann::json& v);

    void checkStep(size_t index, const nlohmann::json& s) const;
    void checkFrames(size_t i, const nlohmann::json& v) const;
    void checkSeconds(size_t i, const nlohmann::json& v) const;
    void checkCall(size_t i, const nlohmann::json& v) const;
    void checkSet(size_t i, const nlohmann::json& v) const;
    void checkActive(size_t i, const nlohmann::json& v) const;
    void checkExpect(size_t i, const nlohmann::json& v) const;
    GameObject* object(size_t i, const std::string& path) const;
    Component* component(size_t i, GameObject* o, const std::string& typeName) const;
    [[noreturn]] void fail(size_t index, const std::string& what) const;
    void print(const nlohmann::json& line) const;

    Engine& m_engine;
    std::filesystem::path m_file;
    double m_dt;
    bool m_trace;
    nlohmann::json m_steps;
    std::optional<size_t> m_loadStep;  // a load step whose scene has not been applied yet
};

}  // namespace hunt
