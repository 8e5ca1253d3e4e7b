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
    /// Write the last frame here and exit; without `frames`, 60 frames are drawn first.
    std::optional<std::filesystem::path> screenshot;
    /// Frames to draw before exiting. Such a bounded run steps 1/target-frame-rate s per frame as fast
    /// as it can draw, so the same options give the same pictures.
    std::optional<int64_t> frames;
    int width = 1280;   ///< px, the window's first size
    int height = 720;
    bool audio = true;  ///< open a sound device (a missing one only warns)
    /// Print every log line on the console, not only warnings, errors and the narrative.
    bool verbose = false;
};

/// Runs the game in a window until it is closed. Exit codes: 0 ok, 2 no display, no GL context,
/// broken content or a screenshot that cannot be written.
int runWindow(const WindowOptions& options);

}  // namespace hunt
