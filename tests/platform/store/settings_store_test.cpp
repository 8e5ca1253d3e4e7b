/*
 * Tests the settings store against real files in temporary folders: a store writes, is closed or
 * killed, and a new store opened on the same folder shows what reached the disk. The tests read a
 * Log beside the values, because opening a damaged or unusable folder still gives a working store
 * and the trouble shows in the log. Inner scopes matter throughout: they end a store's life, and
 * so force its last write, before the next store opens the file. Helper functions prepare the
 * damaged files, run the killed writer and lock a folder against writing.
 */
#include "platform/store/settings_store.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/runtime/log.h"
#include "temp_dir.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::TempDir;

int errorCount(const Log& log) {
    int n = 0;
    for (const LogEntry& e : log.entries())
        if (e.level == LogLevel::Error) ++n;
    return n;
}

// Searching backwards from position 0 can match only at position 0, so rfind(prefix, 0) == 0 means
// "starts with". Subfolders are not entered, and directory order is unspecified, so callers must
// not rely on the order of the result.
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    return out;
}

// A file that cannot be opened reads as an empty string, because the iterator is then at its end
// from the start.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are out of its
// buffer before a store opens the file.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// ---- values survive a reopen, with their types ----

TEST(SettingsStore, ValuesRoundTripAcrossInstancesWithTheirTypes) {
    TempDir dir("roundtrip");
    using Stored = std::variant<int32_t, std::string>;
    // The s suffix on the last key keeps its length, so the part after the zero byte is kept; a
    // plain literal would stop at "nul". The "e" in the accented key is a separate literal because
    // it would otherwise be read as one more hex digit of the escape before it.
    const std::vector<std::pair<std::string, Stored>> cases = {
        {"zero", 0},
        {"negative", -42},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"empty", ""s},
        {"quoted", "it's \"quoted\"; -- not SQL"s},
        {"x'); DROP TABLE settings;--", "still a plain key"s},
        {"gr\xC3\xB6\xC3\x9F" "e", "\xE2\x9C\x93"s},
        {"nul\0inside"s, 7},
    };

    {
        // The log is declared before the store so that it outlives it: locals are destroyed in
        // reverse order, and the store still holds unsaved values when its destructor runs.
        Log log;
        SettingsStore store(dir.path(), log);
        for (const auto& [key, value] : cases) {
            if (const auto* n = std::get_if<int32_t>(&value)) store.setInt(key, *n);
            else store.setString(key, std::get<std::string>(value));
        }
        EXPECT_TRUE(store.dirty());
        // No save(): the destructor must write them.
    }

    Log log;
    SettingsStore store(dir.path(), log);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(store.dirty());
    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        expectedKeys.push_back(key);
        EXPECT_TRUE(store.hasKey(key));
        if (const auto* n = std::get_if<int32_t>(&value)) {
            EXPECT_EQ(store.getInt(key), *n);
            EXPECT_EQ(store.getString(key), "");  // an int read as a string is absent
        } else {
            EXPECT_EQ(store.getString(key), std::get<std::string>(value));
            EXPECT_EQ(store.getInt(key), 0);  // a string read as an int is absent
        }
    }
    // The cases are not listed in order, while keys() is expected to return them sorted by byte
    // value.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(store.keys(), expectedKeys);
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getString("missing"), "");
}

TEST(SettingsStore, SetOfTheOtherTypeReplacesAcrossAReopen) {
    TempDir dir("retype");
    {
        Log log;
        SettingsStore store(dir.path(), log);
        // Both keys are saved with their first type, so the second save has to replace stored rows
        // of the other type and not merely add new ones.
        store.setInt("a", 5);
        store.setString("b", "text");
        store.save();
        store.setString("a", "now text");
        store.setInt("b", -3);
        EXPECT_EQ(store.getInt("a"), 0);
        EXPECT_EQ(store.getString("b"), "");
        store.save();
        EXPECT_FALSE(store.dirty());
    }
    Log log;
    SettingsStore store(dir.path(), log);
    EXPECT_EQ(store.getString("a"), "now text");
    EXPECT_EQ(store.getInt("a"), 0);
    EXPECT_EQ(store.getInt("b"), -3);
    EXPECT_EQ(store.getString("b"), "");
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "b"}));
}

TEST(SettingsStore, SettingTheSameValueAgainLeavesTheStoreClean) {
    TempDir dir("same");
    Log log;
    SettingsStore store(dir.path(), log);
    store.setInt("n", 0);  // a new key is a change even when it holds the default
    EXPECT_TRUE(store.dirty());
    store.setString("s", "v");
    // Saving clears the dirty flag, so the two repeated sets below would show up if either counted
    // as a change.
    store.save();
    store.setInt("n", 0);
    store.setString("s", "v");
    EXPECT_FALSE(store.dirty());
    store.setString("n", "");  // same "absent" reading, different type: a change
    EXPECT_TRUE(store.dirty());
}

// ---- a killed writer never leaves a half-written batch ----

constexpr int kBatchKeys = 40;

// The prefixes keep the two families apart: keys int.0 to int.39, text.0 to text.39 and the single
// key "batch".
std::string intKey(int i) { return "int." + std::to_string(i); }
std::string textKey(int i) { return "text." + std::to_string(i); }
// Long enough that one batch spans several database pages.
std::string textFor(int batch) { return "batch " + std::to_string(batch) + " " + std::string(120, 'x'); }

// Runs in the forked child: no gtest here, and it leaves only through _exit.
[[noreturn]] void runWriter(const fs::path& dataDir, int reportFd) {
    Log log;
    SettingsStore store(dataDir, log);
    if (errorCount(log) != 0) _exit(2);
    // An absent number reads as 0, so the first round starts at batch 1 and later rounds go on
    // from the batch found in the file.
    for (int32_t batch = store.getInt("batch") + 1;; ++batch) {
        // Each key of a batch carries the batch's own number, so a mix of two batches is visible
        // to the reader as soon as one key differs from "batch".
        for (int i = 0; i < kBatchKeys; ++i) {
            store.setInt(intKey(i), batch);
            store.setString(textKey(i), textFor(batch));
        }
        store.setInt("batch", batch);
        store.save();
        if (store.dirty()) _exit(3);
        // The number is sent only after save() has returned and left the store clean, which makes
        // a reported batch a committed one. The reader's lower bound depends on this order.
        if (write(reportFd, &batch, sizeof batch) != sizeof batch) _exit(0);
    }
}

// Kills and reaps the child if the test bails out before doing so itself.
struct ChildGuard {
    // Anything not above 0 means there is no child to kill. The test puts -1 back after its own
    // waitpid, since the system may then give the old number to another process.
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST(SettingsStore, KilledWriterLeavesTheLastCommittedBatchWhole) {
    TempDir dir("crash");
    int32_t previous = 0;
    // Several rounds, each killing after a different amount of work, so the kill lands at different
    // points of the next batch's sets, statements and commit; each round continues the same file.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ChildGuard child;
        child.pid = fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            close(fds[0]);
            runWriter(dir.path(), fds[1]);
        }
        // The parent must drop its copy of the write end. While it stays open, a read from the
        // pipe would wait forever after the child's death instead of reporting the end.
        close(fds[1]);

        int32_t reported = -1;
        int reports = 0;
        // Rounds 0 to 4 wait for 3, 5, 7, 9 and 11 reports.
        const int wanted = 3 + round * 2;
        while (reports < wanted) {
            int32_t batch = 0;
            if (read(fds[0], &batch, sizeof batch) != sizeof batch) break;
            reported = batch;
            ++reports;
        }
        ASSERT_EQ(reports, wanted) << "writer died before being killed";
        // The delay grows by 173 microseconds a round, from 0 to 692, to shift the kill within the
        // writer's next batch.
        usleep(static_cast<useconds_t>(round * 173));
        kill(child.pid, SIGKILL);
        int status = 0;
        // Reaping the child before the file is opened again ensures that the writer is gone, and
        // its file locks with it.
        waitpid(child.pid, &status, 0);
        child.pid = -1;
        // An ordinary exit would mean that the writer stopped by itself, for example with code 2
        // for a failed open or 3 for a failed save.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Reports written before the kill still sit in the pipe.
        for (int32_t batch = 0; read(fds[0], &batch, sizeof batch) == sizeof batch;) reported = batch;
        close(fds[0]);

        Log log;
        SettingsStore store(dir.path(), log);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty log.
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
        const int32_t batch = store.getInt("batch");
        // If 3 was the last number in the pipe, the file may hold 3, or 4 when the kill fell
        // between the commit and the report.
        EXPECT_GE(batch, reported);
        EXPECT_LE(batch, reported + 1);  // at most the one batch committed but not yet reported
        EXPECT_GT(batch, previous);
        for (int i = 0; i < kBatchKeys; ++i) {
            ASSERT_EQ(store.getInt(intKey(i)), batch) << intKey(i);
            ASSERT_EQ(store.getString(textKey(i)), textFor(batch)) << textKey(i);
        }
        // Two families of 40 keys and "batch" make 81.
        EXPECT_EQ(store.keys().size(), 2u * kBatchKeys + 1);
        previous = batch;
    }
}

// ---- an unreadable database is moved aside and the game starts fresh ----

void writeGarbage(const fs::path& db) {
    std::string bytes;
    // The formula gives the same bytes on each run, starting 13, 252, 235, so a failure can be
    // repeated.
    for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    writeFile(db, bytes);
    // The extra file lets the test check that a -wal file moves along with its database.
    writeFile(db.string() + "-wal", "not a wal either");
}

// A real SQLite file whose settings table was made by something else.
void writeForeignSchema(const fs::path& db) {
    sqlite3* handle = nullptr;
    // The file itself is valid SQLite with a table of the expected name, so the mismatch lies in
    // the columns and not in the file format.
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE settings(name TEXT, value BLOB); "
                                   "INSERT INTO settings VALUES('volume', x'01')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
}

// A store's own file cut short, as a full disk or an interrupted copy leaves it.
void writeTruncated(const fs::path& db) {
    {
        // The store takes the folder and not the file, hence parent_path(). The scope must close
        // before the file is measured and cut, because the destructor is what writes the 400
        // values, some 80,000 bytes of text.
        Log log;
        SettingsStore store(db.parent_path(), log);
        for (int i = 0; i < 400; ++i) store.setString("key." + std::to_string(i), std::string(200, 'v'));
    }
    fs::resize_file(db, fs::file_size(db) / 2);
}

TEST(SettingsStore, UnreadableDatabaseIsMovedAsideAndStoreStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes", writeGarbage},
        {"foreign schema", writeForeignSchema},
        {"truncated file", writeTruncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("corrupt");
        const fs::path db = dir.path() / "settings.sqlite";
        c.damage(db);
        // Both facts are taken before a store touches the folder, to be compared with the moved
        // files afterwards.
        const std::string damaged = readFile(db);
        const bool hadWal = fs::exists(db.string() + "-wal");

        {
            Log log;
            SettingsStore store(dir.path(), log);
            EXPECT_TRUE(store.keys().empty());
            // This has to be an ASSERT: the next line takes the first entry, which an empty log
            // does not have.
            ASSERT_EQ(log.entries().size(), 1u);
            const LogEntry& line = log.entries().front();
            EXPECT_EQ(line.level, LogLevel::Error);
            EXPECT_EQ(line.text.rfind("[engine] settings store ", 0), 0u) << line.text;
            EXPECT_NE(line.text.find(db.string()), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("moved aside to " + db.string() + ".corrupt-"), std::string::npos)
                << line.text;

            const auto moved = filesStartingWith(dir.path(), "settings.sqlite.corrupt-");
            // Moved -wal and -shm files share the prefix, so they are filtered out to leave the
            // database itself.
            std::vector<fs::path> mains;
            for (const auto& p : moved)
                if (p.string().find("-wal") == std::string::npos &&
                    p.string().find("-shm") == std::string::npos)
                    mains.push_back(p);
            ASSERT_EQ(mains.size(), 1u);
            // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary content.
            EXPECT_TRUE(readFile(mains[0]) == damaged);  // the evidence is kept byte for byte
            EXPECT_EQ(fs::exists(mains[0].string() + "-wal"), hadWal);

            store.setInt("after", 5);
            store.save();
        }
        // The second opening shows that the replacement is a sound database: it is not moved aside
        // in turn, and it holds the value saved after the recovery.
        Log log;
        SettingsStore store(dir.path(), log);
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(store.getInt("after"), 5);
        EXPECT_EQ(store.keys().size(), 1u);
    }
}

TEST(SettingsStore, UnusableDataDirKeepsSettingsInMemory) {
    TempDir dir("nodir");
    writeFile(dir.path() / "file", "a file where a directory should be");
    Log log;
    // A path below a regular file cannot be created by any user, root included, so this fails the
    // same way everywhere.
    SettingsStore store(dir.path() / "file" / "data", log);
    EXPECT_EQ(errorCount(log), 1);
    EXPECT_EQ(log.count((dir.path() / "file" / "data").string()), 1);
    store.setInt("volume", 3);
    store.setString("name", "player");
    store.save();
    store.flushIfDue(100.0);
    EXPECT_EQ(store.getInt("volume"), 3);
    EXPECT_EQ(store.getString("name"), "player");
    EXPECT_EQ(errorCount(log), 1);  // saving in memory-only mode does not repeat the error
}

// ---- the frame loop's periodic flush ----

TEST(SettingsStore, FlushIfDueWritesOnlyAfterASecondOfRealTime) {
    TempDir dir("flush");
    Log log;
    SettingsStore store(dir.path(), log);
    // Opens a second store on the same folder, so the answer comes from the file and not from the
    // first store's memory. A key not yet written reads as 0.
    auto onDisk = [&](std::string_view key) {
        Log other;
        return SettingsStore(dir.path(), other).getInt(key);
    };

    store.setInt("volume", 7);
    // The first call writes nothing and starts the interval: 10.999 is still too early, and 11.0
    // is a full second after 10.0.
    store.flushIfDue(10.0);
    store.flushIfDue(10.5);
    store.flushIfDue(10.999);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(onDisk("volume"), 0);
    store.flushIfDue(11.0);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(onDisk("volume"), 7);

    // The interval counts from the last flush, not from when the value changed.
    store.setInt("volume", 8);
    store.flushIfDue(11.2);
    store.flushIfDue(11.9);
    EXPECT_EQ(onDisk("volume"), 7);
    store.flushIfDue(12.0);
    EXPECT_EQ(onDisk("volume"), 8);

    // A clean store has nothing due; the first change after a quiet spell goes out at once.
    store.flushIfDue(30.0);
    store.setInt("volume", 9);
    // The last flush was at 12.0. The call at 30.0 found nothing to write and did not restart the
    // interval, otherwise 30.1 would be too early.
    store.flushIfDue(30.1);
    EXPECT_EQ(onDisk("volume"), 9);

    // An explicit save restarts the interval.
    store.setInt("volume", 10);
    store.save();
    store.setInt("volume", 11);
    // save() is given no time, so the interval starts at the next call, 30.5. That makes 31.4 too
    // early, at 0.9 seconds, and 31.5 due.
    store.flushIfDue(30.5);
    store.flushIfDue(31.4);
    EXPECT_EQ(onDisk("volume"), 10);
    store.flushIfDue(31.5);
    EXPECT_EQ(onDisk("volume"), 11);
    EXPECT_TRUE(log.entries().empty());
}


// ---- failures the player must hear about ----

namespace failures {

// A folder whose files can be read but not written, for root too: a tmpfs remounted read-only
// (root ignores permission bits), else a folder without write permission.
class ReadOnlyDir {
public:
    explicit ReadOnlyDir(const fs::path& path) : m_path(path) {
        fs::create_directories(path);
        // The mount is tried only for root. If it fails, m_mounted stays false, usable() returns
        // false for root and the test is skipped.
        m_mounted = geteuid() == 0 && std::system(("mount -t tmpfs -o size=4m tmpfs " + path.string() + " 2>/dev/null").c_str()) == 0;
    }
    // Undoes the lock so that the surrounding temporary folder can be removed. An object of this
    // class must therefore be declared after its TempDir, to be destroyed before it.
    ~ReadOnlyDir() {
        if (m_mounted) std::system(("umount " + m_path.string() + " 2>/dev/null").c_str());
        else fs::permissions(m_path, fs::perms::owner_all);
    }
    bool usable() const { return m_mounted || geteuid() != 0; }
    /// Makes the folder (and the files in it) read-only from now on.
    bool lock() {
        if (m_mounted) return std::system(("mount -o remount,ro " + m_path.string()).c_str()) == 0;
        // The files are locked before the folder. Read and execute rights on the folder still
        // allow listing and opening, but creating a file there, such as a journal, fails.
        for (const auto& e : fs::directory_iterator(m_path)) fs::permissions(e.path(), fs::perms::owner_read);
        fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }

private:
    fs::path m_path;
    bool m_mounted = false;
};

}  // namespace failures

TEST(SettingsStore, ReadOnlyDataDirStillGivesTheSavedProgress) {
    TempDir dir("readonly");
    failures::ReadOnlyDir ro(dir.path() / "data");
    if (!ro.usable()) GTEST_SKIP() << "no way to make a read-only folder for root here";
    {
        // The progress is written while the folder is still writable, and the store is closed
        // before lock() is called.
        Log log;
        SettingsStore store(dir.path() / "data", log);
        store.setInt("coins", 750);
        store.setString("mode", "ancient");
        store.save();
        ASSERT_TRUE(log.entries().empty());
    }
    ASSERT_TRUE(ro.lock());
    Log log;
    SettingsStore store(dir.path() / "data", log);
    EXPECT_EQ(store.getInt("coins"), 750);
    EXPECT_EQ(store.getString("mode"), "ancient");
    EXPECT_EQ(errorCount(log), 1);
    EXPECT_EQ(log.count("unavailable"), 1) << log.entries().front().text;
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(store.notice().empty());
    EXPECT_FALSE(store.unsaved()) << "nothing changed yet";
    // The new value lives in memory only: it reads back as 800, while unsaved() turns true because
    // save() could not write it.
    store.setInt("coins", 800);
    store.save();
    EXPECT_TRUE(store.unsaved()) << "the change never reaches the disk";
    EXPECT_EQ(store.getInt("coins"), 800);
}

TEST(SettingsStore, AFileTooShortToBeADatabaseIsKeptAside) {
    // A single byte, 300 zero bytes, and the 15 visible characters of SQLite's 16-byte file
    // signature without its closing zero byte.
    for (const std::string& bytes : {"x"s, std::string(300, '\0'), "SQLite format 3"s}) {
        SCOPED_TRACE(bytes.size());
        TempDir dir("short");
        writeFile(dir.path() / "settings.sqlite", bytes);
        Log log;
        {
            // The scope ends before the folder is listed, so the destructor has written "coins" to
            // the new database by then.
            SettingsStore store(dir.path(), log);
            EXPECT_EQ(log.count("moved aside"), 1);
            EXPECT_TRUE(store.persistent());
            store.setInt("coins", 1);
        }
        const auto kept = filesStartingWith(dir.path(), "settings.sqlite.corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), bytes);
        Log again;
        EXPECT_EQ(SettingsStore(dir.path(), again).getInt("coins"), 1);
    }
}

TEST(SettingsStore, AFailedWriteIsRetriedAndSucceedsOnceThereIsRoomAgain) {
    TempDir dir("full");
    Log log;
    SettingsStore store(dir.path(), log);
    store.setInt("coins", 10);
    store.save();
    // The disk fills up: the file may not grow by another page.
    store.limitPagesForTest(1);
    // About 20,000 bytes of text cannot fit into the pages the file already has, so the save must
    // ask for more and be refused.
    for (int i = 0; i < 200; ++i) store.setString("filler." + std::to_string(i), std::string(100, 'f'));
    store.setInt("coins", 20);
    store.save();
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.unsaved());
    // The changes stay dirty after the failure, which is what gives the later retries something to
    // write.
    EXPECT_TRUE(store.dirty());
    EXPECT_NE(store.notice().find("could not be saved"), std::string::npos) << store.notice();
    // Three more attempts while the limit still holds, one direct and two through the timer, must
    // add no further error line.
    store.save();
    store.flushIfDue(5.0);
    store.flushIfDue(7.0);
    EXPECT_EQ(errorCount(log), 1) << "one line per outage";

    store.limitPagesForTest(0);  // room again
    store.flushIfDue(9.0);
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.unsaved());
    EXPECT_TRUE(store.notice().empty());
    EXPECT_EQ(log.count("saved again"), 1);
    Log other;
    // The last filler key together with the new coin value shows that the retry wrote the changes
    // made during the outage, not just the latest one.
    SettingsStore reopened(dir.path(), other);
    EXPECT_EQ(reopened.getInt("coins"), 20);
    EXPECT_EQ(reopened.getString("filler.199"), std::string(100, 'f'));
}

TEST(SettingsStore, AMemoryOnlyStoreReportsItsChangesAsUnsaved) {
    TempDir dir("memory");
    writeFile(dir.path() / "file", "a file where a directory should be");
    Log log;
    // Here the data folder's own path is a regular file, while the earlier in-memory test uses a
    // path below one.
    SettingsStore store(dir.path() / "file", log);
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(store.unsaved());
    EXPECT_NE(store.notice().find("not being saved"), std::string::npos);
    store.setInt("coins", 5);
    store.save();
    EXPECT_TRUE(store.unsaved());
}

}  // namespace
}  // namespace hunt
