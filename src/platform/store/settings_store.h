#pragma once
// The settings store: typed key-value pairs the game reads and writes every frame. Values live in
// memory and reach one SQLite database in the data dir in whole transactions, so a process killed at
// any moment leaves the last committed state intact. Single-threaded: the frame loop owns it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class Log;

class SettingsStore {
public:
    /// Opens (or creates) `dataDir/settings.sqlite` and loads every value. An unreadable database (a
    /// file that is not a database, damaged, truncated to less than a page, foreign schema) is moved
    /// aside and the store starts empty; a database or data dir that cannot be written leaves the
    /// store working in memory only, with whatever progress could still be read. Either case logs
    /// one error line and sets notice(); the constructor never throws for them.
    SettingsStore(std::filesystem::path dataDir, Log& log);
    /// Saves whatever is still dirty.
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The int stored under `key`; 0 when absent or stored as a string.
    int getInt(std::string_view key) const;
    /// The string stored under `key`; "" when absent or stored as an int.
    std::string getString(std::string_view key) const;
    /// Stores an int, replacing any earlier value of either type. Reaches disk on the next save.
    void setInt(std::string_view key, int32_t value);
    /// Stores a string, replacing any earlier value of either type. Reaches disk on the next save.
    void setString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of either type.
    bool hasKey(std::string_view key) const;
    /// True when `key` holds a string (dumps show values with their type).
    bool isString(std::string_view key) const;

    /// Writes every changed key in one transaction; durable when it returns. No-op when clean.
    void save();
    /// True while some change has not reached the database.
    bool dirty() const { return m_dirtyCount > 0; }
    /// Called every frame with real (unscaled) time in seconds: saves when dirty and at least 1 s has
    /// passed since the last flush, so a busy frame loop writes at most once a second. The first call
    /// after opening, or after an explicit save(), starts the interval.
    void flushIfDue(double realTimeSeconds);

    /// Every key, sorted bytewise (for dumps and debugging).
    std::vector<std::string> keys() const;
    /// What was wrong with the database found at start ("" when it was readable); it was moved aside.
    const std::string& openProblem() const { return m_openProblem; }
    /// True while changes reach the disk: the database is open for writing and the last save worked.
    bool persistent() const { return m_db && !m_saveFailing; }
    /// A short line for the player when progress is at risk or was reset ("" when all is well):
    /// progress not being saved, or a damaged file kept aside. The window shows it.
    const std::string& notice() const { return m_notice; }
    /// True when some change has not reached the disk and may never: the store is in memory only,
    /// or the last save failed. The headless runner exits 2 on it after its final save.
    bool unsaved() const { return m_lost || (m_dirtyCount > 0 && !persistent()); }
    /// Caps the database at `pages` pages of this connection (0: no cap); a write beyond fails like
    /// a full disk. For tests of the store's failure handling.
    void limitPagesForTest(int pages);
    /// `dataDir/settings.sqlite`, whether or not it could be opened.
    const std::filesystem::path& path() const { return m_path; }

private:
    struct Value {
        std::string text;   // meaningful only when isText
        int32_t number = 0; // meaningful only when !isText
        bool isText = false;
        bool dirty = false; // changed since the last successful save
    };
    struct Database;  // the SQLite connection and its prepared statements
    enum class OpenResult { Ok, Unreadable, Unavailable };

    void open(const std::filesystem::path& dataDir);
    OpenResult openDatabase(std::string& message);
    bool loadReadOnly(std::string& message);
    OpenResult loadRows(std::string& message);
    bool moveAside(const bool journalsFound[2], std::filesystem::path& movedTo, std::string& message);
    void closeDatabase();
    Value& slot(std::string_view key, bool& created);
    void markDirty(Value& value);

    std::filesystem::path m_path;
    Log& m_log;
    std::unique_ptr<Database> m_db;  // null: the store works in memory only
    // std::less<> lets lookups take a string_view without building a std::string per call.
    std::map<std::string, Value, std::less<>> m_values;
    std::size_t m_dirtyCount = 0;  // number of values with dirty set
    double m_lastFlushTime = 0;
    bool m_hasFlushTime = false;   // false until flushIfDue has a baseline after open or a save
    bool m_saveFailing = false;    // a failed save logs once, not once a second
    bool m_lost = false;           // a change was dropped: memory-only store
    std::string m_openProblem;
    std::string m_notice;
};

}  // namespace hunt
