#pragma once
// The log: the game's own lines are exactly their texts; the engine's diagnostics
// start with "[engine] " so the two never mix.
//
// Bounded: memory keeps the last kRingLines lines (scenario checks and tests read them), the data
// dir's hunt.log keeps every line up to a size cap and then starts again, the previous file kept as
// hunt.log.1. A run of any length uses the same memory and at most twice the cap on disk.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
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
    int64_t frame = 0;  ///< frame count when the line was last written
    double time = 0;    ///< game time (s) when the line was last written
    int repeats = 1;    ///< times it was written in a row: a line logged every frame keeps one entry
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    /// Lines kept in memory; older ones survive only in hunt.log. A long scenario writes a few
    /// thousand lines, so every line a test looks for is still here.
    static constexpr size_t kRingLines = 1u << 16;
    /// hunt.log is rotated when it grows past this many bytes.
    static constexpr uint64_t kFileBytes = 4u << 20;

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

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

    /// Where each line goes as it is written (the runner prints; tests may capture). Lines written
    /// before a sink is set are in entries(): a console that attaches late replays them from there.
    void setSink(Sink sink) { m_sink = std::move(sink); }
    /// Frame and time stamped on the following lines.
    void setClock(int64_t frame, double time) { m_frame = frame; m_time = time; }

    /// Appends every following line to `file` (created with its folder), rotated at `maxBytes`. The
    /// lines already in memory are written first, so the file starts with the run's first line. A
    /// file that cannot be opened leaves one warning and the log working in memory.
    void openFile(const std::filesystem::path& file, uint64_t maxBytes = kFileBytes);
    const std::filesystem::path& filePath() const { return m_filePath; }

    /// The last kRingLines lines, oldest first.
    const std::deque<LogEntry>& entries() const { return m_entries; }
    /// Lines written since the start (or the last clear), also those no longer in memory.
    uint64_t written() const { return m_written; }
    /// Number of lines containing `text`: over the whole run for a watched text, else over entries().
    int count(std::string_view text) const;
    /// From now on, counts every line containing `text`, including those that later leave memory;
    /// the count starts with the matching lines still in memory.
    void watch(std::string_view text);
    void clear();

private:
    void writeFile(const LogEntry& e);
    void rotate();

    std::deque<LogEntry> m_entries;
    std::vector<std::pair<std::string, int>> m_watches;
    Sink m_sink;
    int64_t m_frame = 0;
    double m_time = 0;
    uint64_t m_written = 0;
    std::FILE* m_file = nullptr;
    std::filesystem::path m_filePath;
    uint64_t m_fileBytes = 0;
    uint64_t m_fileCap = kFileBytes;
};

}  // namespace hunt
