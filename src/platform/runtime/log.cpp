#include "platform/runtime/log.h"

namespace hunt {

void Log::write(LogLevel level, std::string_view text) {
    LogEntry& e = m_entries.emplace_back();
    e.level = level;
    e.text.assign(text);
    e.frame = m_frame;
    e.time = m_time;
    if (m_sink) m_sink(e);
}

int Log::count(std::string_view text) const {
    int n = 0;
    for (const LogEntry& e : m_entries)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace hunt
