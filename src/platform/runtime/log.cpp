#include "platform/runtime/log.h"

#include <system_error>

namespace hunt {

namespace {
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Narrative: return "narrative";
    }
    return "?";
}
}  // namespace

Log::~Log() {
    if (m_file) std::fclose(m_file);
}

void Log::write(LogLevel level, std::string_view text) {
    // The same line right after itself only counts up, so a behaviour that logs on every frame
    // neither pushes the rest out of memory nor allocates while the game runs.
    const bool again = !m_entries.empty() && m_entries.back().level == level && m_entries.back().text == text;
    if (!again && m_entries.size() >= kRingLines) m_entries.pop_front();
    LogEntry& e = again ? m_entries.back() : m_entries.emplace_back();
    if (again) {
        ++e.repeats;
    } else {
        e.level = level;
        e.text.assign(text);
    }
    e.frame = m_frame;
    e.time = m_time;
    ++m_written;
    for (auto& [watched, n] : m_watches)
        if (e.text.find(watched) != std::string::npos) ++n;
    if (m_file) writeFile(e);
    if (m_sink) m_sink(e);
}

int Log::count(std::string_view text) const {
    for (const auto& [watched, n] : m_watches)
        if (watched == text) return n;
    int n = 0;
    for (const LogEntry& e : m_entries)
        if (e.text.find(text) != std::string::npos) n += e.repeats;
    return n;
}

void Log::watch(std::string_view text) {
    for (const auto& w : m_watches)
        if (w.first == text) return;
    m_watches.emplace_back(std::string(text), count(text));
}

void Log::clear() {
    m_entries.clear();
    for (auto& w : m_watches) w.second = 0;
}

void Log::openFile(const std::filesystem::path& file, uint64_t maxBytes) {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_filePath = file;
    m_fileCap = maxBytes;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    m_file = std::fopen(file.c_str(), "a");
    if (!m_file) {
        m_filePath.clear();
        engineWarning("cannot write the log file {}; the log stays in memory", file.string());
        return;
    }
    m_fileBytes = std::filesystem::file_size(file, ec);
    if (ec) m_fileBytes = 0;
    for (const LogEntry& e : m_entries) writeFile(e);
    std::fflush(m_file);
}

void Log::writeFile(const LogEntry& e) {
    if (m_fileBytes >= m_fileCap) rotate();
    if (!m_file) return;
    int n = std::fprintf(m_file, "%lld %.3f %s ", static_cast<long long>(e.frame), e.time, levelName(e.level));
    if (n > 0) m_fileBytes += static_cast<uint64_t>(n);
    // One entry is one line of the file: a control character in a text cannot start a forged line.
    for (const char ch : e.text) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7f) {
            m_fileBytes += static_cast<uint64_t>(std::fprintf(m_file, "\\x%02x", u));
        } else {
            std::fputc(ch, m_file);
            ++m_fileBytes;
        }
    }
    std::fputc('\n', m_file);
    ++m_fileBytes;
    // Warnings and errors are what a player sends in after a crash: they reach the disk at once.
    if (e.level == LogLevel::Warning || e.level == LogLevel::Error) std::fflush(m_file);
}

void Log::rotate() {
    std::fclose(m_file);
    std::error_code ec;
    std::filesystem::rename(m_filePath, m_filePath.string() + ".1", ec);
    m_file = std::fopen(m_filePath.c_str(), ec ? "w" : "a");
    m_fileBytes = 0;
}

}  // namespace hunt
