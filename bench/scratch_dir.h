#pragma once
// A private temporary folder for a benchmark's settings store and generated files, removed at exit.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace hunt::bench {

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        m_path = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace hunt::bench
