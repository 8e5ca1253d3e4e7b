#pragma once
// The log: the game's own lines are exactly their texts; the engine's diagnostics
// start with "[engine] " so the two never mix.
//
// Bounded: memory keeps the last kRingLines lines (scenario checks and tests read them) in storage
// taken once, when the log is made, so writing a line never allocates; the data dir's hunt.log keeps
// every line up to a size cap and then starts again, the previous file kept as hunt.log.1. A run of
// any length uses the same memory and at most twice the cap on disk.
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <memory>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace hunt {

// Narrative: a short account of what a headless run did, meant for the person watching the console.
enum class LogLevel { Info, Warning, Error, Narrative };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string_view text;  ///< held by the log while the line is in memory
    int64_t frame = 0;      ///< frame count when the line was last written
    double time = 0;        ///< game time (s) when the line was last written
    int repeats = 1;        ///< times it was written in a row: a line logged every frame keeps one entry
};

/// The lines in memory, oldest first: a ring of entries whose texts share one buffer.
class LogLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = LogEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const LogEntry*;
        using reference = const LogEntry&;
        const_iterator() = default;
        const_iterator(const LogLines* lines, size_t i) : m_lines(lines), m_i(i) {}
        reference operator*() const { return (*m_lines)[m_i]; }
        pointer operator->() const { return &(*m_lines)[m_i]; }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++m_i;
            return was;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

    private:
        const LogLines* m_lines = nullptr;
        size_t m_i = 0;
    };

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const LogEntry& operator[](size_t i) const { return m_slots[(m_first + i) & (m_capacity - 1)]; }
    const LogEntry& front() const { return (*this)[0]; }
    const LogEntry& back() const { return (*this)[m_count - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_count}; }

private:
    friend class Log;
    explicit LogLines(size_t capacity);  // a power of two
    LogEntry& push();
    LogEntry& last() { return m_slots[(m_first + m_count - 1) & (m_capacity - 1)]; }
    void popFront();
    void clear();

    std::vector<LogEntry> m_slots;  // room for `m_capacity` reserved at the start, filled as lines come
    size_t m_capacity;
    size_t m_first = 0, m_count = 0;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    /// Lines kept in memory; older ones survive only in hunt.log. A long scenario writes a few
    /// thousand lines, so every line a test looks for is still here.
    static constexpr size_t kRingLines = 1u << 16;
    /// Bytes of text kept in memory: a log of long lines keeps fewer than kRingLines of them.
    static constexpr size_t kRingBytes = 8u << 20;
    /// A longer line is kept (and written) cut to this length.
    static constexpr size_t kLineBytes = 64u << 10;
    /// hunt.log is rotated when it grows past this many bytes.
    static constexpr uint64_t kFileBytes = 4u << 20;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    /// Game lines: exactly the text.
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    /// One line of the run's account (scenes, choices, kills, coins, unlocks); always on the console.
    void narrate(std::string_view text) { write(LogLevel::Narrative, text); }

    /// Engine diagnostics: prefixed with "[engine] ". The line is formatted on the stack, so a
    /// diagnostic written while the game runs (an advert loading) costs no allocation of its own.
    template <class... A> void engineInfo(fmt::format_string<A...> f, A&&... a) {
        writeEngine(LogLevel::Info, f, std::forward<A>(a)...);
    }
    template <class... A> void engineWarning(fmt::format_string<A...> f, A&&... a) {
        writeEngine(LogLevel::Warning, f, std::forward<A>(a)...);
    }
    template <class... A> void engineError(fmt::format_string<A...> f, A&&... a) {
        writeEngine(LogLevel::Error, f, std::forward<A>(a)...);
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

    /// The last kRingLines lines, oldest first. A text stays valid while its line is in memory.
    const LogLines& entries() const { return m_entries; }
    /// Lines written since the start (or the last clear), also those no longer in memory.
    uint64_t written() const { return m_written; }
    /// Number of lines containing `text`: over the whole run for a watched text, else over entries().
    int count(std::string_view text) const;
    /// From now on, counts every line containing `text`, including those that later leave memory;
    /// the count starts with the matching lines still in memory.
    void watch(std::string_view text);
    void clear();

private:
    template <class... A> void writeEngine(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        fmt::memory_buffer line;
        constexpr std::string_view prefix = "[engine] ";
        line.append(prefix.data(), prefix.data() + prefix.size());
        fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
        write(level, std::string_view(line.data(), line.size()));
    }
    void writeFile(const LogEntry& e);
    void rotate();

    /// Where `text` of `length` bytes goes in m_text; the oldest lines in its way leave memory.
    char* place(size_t length);

    LogLines m_entries{kRingLines};
    std::unique_ptr<char[]> m_text;  // kRingBytes, filled from the front and begun again at the end
    size_t m_textHead = 0;           // where the next text goes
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
