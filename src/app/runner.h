#pragma once
// The headless runner: `hunt run` and `hunt check`.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hunt {

struct RunOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::optional<std::string> scene;
    std::optional<std::filesystem::path> sceneFile;
    std::optional<std::filesystem::path> script;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    double dt = 0.02;
    uint64_t seed = 0;
    bool trace = false;
    bool verbose = false;  ///< every line on the console, not only warnings, errors and the narrative
};

/// Upper bounds of the run options: a run longer than this is a typing error, not a test.
constexpr int64_t kMaxFrames = 100'000'000;
constexpr double kMaxDt = 1.0;

/// "" when `frames`, `seconds` and `dt` make a run of bounded length, else what is wrong, naming
/// the option (NaN, infinities, negatives, zero or huge steps, runs beyond kMaxFrames).
std::string checkRunLength(std::optional<int64_t> frames, std::optional<double> seconds, double dt);

/// Exit codes: 0 ok, 1 a failed expect, 2 bad input.
int runHeadless(const RunOptions& options);
int checkContentCommand(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir);
/// `$XDG_DATA_HOME/hunt`, else `~/.local/share/hunt`.
std::filesystem::path defaultDataDir();

}  // namespace hunt
