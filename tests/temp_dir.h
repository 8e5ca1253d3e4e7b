#pragma once
// A fresh directory for one test's data (a settings store, written content), removed afterwards.
// The pid and a counter keep tests that run in parallel, or one after another, apart.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace hunt::test {

class TempDir {
public:
    explicit TempDir(const std::string& name = "data") {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("hunt-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace hunt::test
