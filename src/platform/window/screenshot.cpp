/*
 * Reads the window's back buffer into a top-down RGBA picture, writes it as a PNG and picks an
 * unused, time-stamped file name. The read needs framebuffer 0 bound and must come before the
 * buffers are swapped, as the back buffer's contents are undefined afterwards.
 */
#include "platform/window/screenshot.h"

#include <cstring>
#include <ctime>
#include <system_error>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace hunt {

Picture readFramebuffer(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // GL's rows run from the bottom; pictures run from the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in, so an odd middle row stays put: with height 5, rows 0 and 4
    // swap, then 1 and 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = p.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = p.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Blending can leave any alpha in the framebuffer, which would show as transparency in the
    // PNG.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool writePng(const Picture& picture, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error code is not checked here: without the folder, the write below fails and reports
    // it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (picture.width <= 0 || picture.height <= 0) {
        error = "no picture";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::filesystem::path screenshotPath(const std::filesystem::path& dir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path p = dir / (std::string("screenshot-") + stamp + ".png");
    std::error_code ec;
    // Further pictures within the same second get -2, -3 and so on. An error from exists counts as
    // false and ends the search.
    for (int i = 2; std::filesystem::exists(p, ec); ++i) p = dir / (std::string("screenshot-") + stamp + "-" + std::to_string(i) + ".png");
    return p;
}

}  // namespace hunt
