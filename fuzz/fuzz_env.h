#pragma once
// Shared by the fuzz targets: a private copy of the game's content and a data folder in /tmp, made
// once per process, and the input written to a file where the code under test reads it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/game_types.h"
#include "platform/runtime/engine.h"

namespace hunt::fuzz {

namespace fs = std::filesystem;

/// The process's scratch folder: content/ (a copy of the shipped content) and data/.
inline const fs::path& scratch() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("hunt-fuzz-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "data");
        fs::copy(HUNT_CONTENT_DIR, d / "content", fs::copy_options::recursive);
        registerGameTypes();
        return d;
    }();
    return dir;
}

inline fs::path contentDir() { return scratch() / "content"; }
inline fs::path dataDir() { return scratch() / "data"; }

inline void writeInput(const fs::path& file, const uint8_t* data, size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

/// A fresh engine over the scratch content, its log kept quiet.
inline std::unique_ptr<Engine> makeEngine() {
    auto e = std::make_unique<Engine>(EngineOptions{contentDir(), dataDir()});
    return e;
}

}  // namespace hunt::fuzz
