#pragma once
// The picture on screen as RGBA pixels, and PNG files of it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hunt {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< rows from the top, 4 bytes a pixel
    /// The pixel at (x, y) px from the top left: r, g, b, a.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
};

/// Reads the framebuffer being drawn (before it is shown), fully opaque.
Picture readFramebuffer(int width, int height);
/// Writes a PNG; false with `error` on failure.
bool writePng(const Picture& picture, const std::filesystem::path& file, std::string& error);
/// screenshot-YYYYMMDD-HHMMSS.png in `dir` (with -2, -3… when taken within the same second).
std::filesystem::path screenshotPath(const std::filesystem::path& dir);

}  // namespace hunt
