#pragma once
// A scenario: a JSON array of steps played between frames (see README).
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace hunt {

class Engine;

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
    void step(size_t index, const nlohmann::json& s);
    void checkStep(size_t index, const nlohmann::json& s) const;
    bool expect(size_t index, const nlohmann::json& e);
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
