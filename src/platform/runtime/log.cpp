#include "platform/runtime/log.h"

#include <algorithm>
#include <cstring>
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

LogLines::LogLines(size_t capacity) : m_capacity(capacity) {
    // Reserved, not filled: the pages are touched only as lines arrive.
    m_slots.reserve(capacity);
}

LogEntry& LogLines::push() {
    if (m_count == m_capacity) popFront();
    const size_t slot = (m_first + m_count) & (m_capacity - 1);
    ++m_count;
    if (slot == m_slots.size()) return m_slots.emplace_back();
    return m_slots[slot] = LogEntry{};
}

void LogLines::popFront() {
    m_first = (m_first + 1) & (m_capacity - 1);
    --m_count;
}

void LogLines::clear() {
    m_first = 0;
    m_count = 0;
}

Log::Log() : m_text(new char[kRingBytes]) {}

Log::~Log() {
    if (m_file) std::fclose(m_file);
}

char* Log::place(size_t length) {
    // Texts are laid one after the other and begun again at the front when the end is reached, so
    // the oldest line in memory is always the next in the way. Each takes at least a byte, so an
    // empty text also has a place in that order.
    const size_t need = std::max<size_t>(length, 1);
    size_t at = m_textHead;
    size_t skipped = kRingBytes;  // the unused end of the buffer when the text begins again at the front
    if (at + need > kRingBytes) {
        skipped = at;
        at = 0;
    }
    const char* base = m_text.get();
    while (!m_entries.empty()) {
        const LogEntry& oldest = m_entries.front();
        const size_t from = static_cast<size_t>(oldest.text.data() - base);
        const size_t to = from + std::max<size_t>(oldest.text.size(), 1);
        if (!(from < at + need && to > at) && to <= skipped) break;
        m_entries.popFront();
    }
    m_textHead = at + need;
    return m_text.get() + at;
}

void Log::write(LogLevel level, std::string_view text) {
    if (text.size() > kLineBytes) text = text.substr(0, kLineBytes);
    // The same line right after itself only counts up, so a behaviour that logs on every frame
    // neither pushes the rest out of memory nor writes its text again.
    const bool again = !m_entries.empty() && m_entries.back().level == level && m_entries.back().text == text;
    LogEntry* e = nullptr;
    if (again) {
        e = &m_entries.last();
        ++e->repeats;
    } else {
        // The text may be one the log holds (a line written again later): it is copied before
        // anything else can land on it, and memmove copes with the two overlapping.
        char* to = place(text.size());
        std::memmove(to, text.data(), text.size());
        e = &m_entries.push();
        e->level = level;
        e->text = std::string_view(to, text.size());
    }
    e->frame = m_frame;
    e->time = m_time;
    ++m_written;
    for (auto& [watched, n] : m_watches)
        if (e->text.find(watched) != std::string::npos) ++n;
    if (m_file) writeFile(*e);
    if (m_sink) m_sink(*e);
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
    m_textHead = 0;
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
