#pragma once
// The log: the game's own lines are exactly their texts; the engine's diagnostics
// start with "[engine] " so the two never mix.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace hunt {

// Narrative: a short account of what a headless run did, meant for the person watching the console.
enum class LogLevel { Info, Warning, Error, Narrative };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    int64_t frame = 0;  ///< frame count when the line was written
    double time = 0;    ///< game time (s) when the line was written
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    /// Game lines: exactly the text.
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    /// One line of the run's account (scenes, choices, kills, coins, unlocks); always on the console.
    void narrate(std::string_view text) { write(LogLevel::Narrative, text); }

    /// Engine diagnostics: prefixed with "[engine] ".
    template <class... A> void engineInfo(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Info, "[engine] " + fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> void engineWarning(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Warning, "[engine] " + fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> void engineError(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Error, "[engine] " + fmt::format(f, std::forward<A>(a)...));
    }

    void write(LogLevel level, std::string_view text);

    /// Where each line goes as it is written (the runner prints; tests may capture).
    void setSink(Sink sink) { m_sink = std::move(sink); }
    /// Frame and time stamped on the following lines.
    void setClock(int64_t frame, double time) { m_frame = frame; m_time = time; }

    const std::vector<LogEntry>& entries() const { return m_entries; }
    /// Number of lines containing `text`.
    int count(std::string_view text) const;
    void clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    Sink m_sink;
    int64_t m_frame = 0;
    double m_time = 0;
};

}  // namespace hunt
