#pragma once
// `hunt play`: the game in a window.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hunt {

struct WindowOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::optional<std::string> scene;  ///< start here instead of build index 0
    uint64_t seed = 0;
    bool fullscreen = false;
    std::optional<std::filesystem::path> screenshot;  ///< write the last frame here and exit
    std::optional<int64_t> frames;                    ///< frames to render before exiting
};

/// Runs the game in a window until it is closed. Exit codes: 0 ok, 2 no display or no GL context.
int runWindow(const WindowOptions& options);

}  // namespace hunt
