#include "platform/store/settings_store.h"

#include <chrono>
#include <limits>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "platform/runtime/log.h"

namespace hunt {

namespace {

constexpr double kFlushInterval = 1.0;  // seconds of real time between periodic saves
constexpr int kBusyTimeoutMs = 2000;    // another store on the same file may be mid-commit
// Stored in the kind column; never renumber, files on players' disks hold these.
constexpr int kKindInt = 1;
constexpr int kKindText = 2;

constexpr const char* kJournalSuffixes[2] = {"-wal", "-shm"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM settings";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO settings(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kTableInfo = "SELECT name, pk FROM pragma_table_info('settings')";

// A URI for sqlite3_open_v2 naming `path`, with the characters URIs reserve escaped.
std::string fileUri(const std::filesystem::path& path, const char* query) {
    std::string out = "file:";
    for (const char ch : std::filesystem::absolute(path).string()) {
        if (ch == '?' || ch == '#' || ch == '%') out += fmt::format("%{:02X}", static_cast<unsigned char>(ch));
        else out += ch;
    }
    return out + query;
}

// Errors that mean the file itself is bad, as opposed to the disk, permissions or another process.
bool meansUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

struct SettingsStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Database() {
        for (sqlite3_stmt* s : {upsert, begin, commit, rollback}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    std::string error() const { return sqlite3_errmsg(db); }

    // Runs a statement with no parameters to completion. Returns the sqlite result code.
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    int prepare(const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    }

    int run(sqlite3_stmt* s) {
        sqlite3_reset(s);
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    }
};

SettingsStore::SettingsStore(std::filesystem::path dataDir, Log& log)
    : m_path(dataDir / "settings.sqlite"), m_log(log) {
    open(dataDir);
}

SettingsStore::~SettingsStore() { save(); }

void SettingsStore::open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    if (dataDir.empty()) {
        m_notice = "Progress is not being saved: no data folder";
        m_log.engineError("settings store: no data dir given; settings stay in memory only");
        return;
    }
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        m_notice = "Progress is not being saved: the data folder cannot be created";
        m_log.engineError("settings store cannot create {} ({}); settings stay in memory only",
                          dataDir.string(), ec.message());
        return;
    }

    // Reading a WAL-mode file creates its -wal and -shm; only ones that were there before are part
    // of a bad database's evidence.
    bool journalsFound[2] = {};
    for (int i = 0; i < 2; ++i)
        journalsFound[i] = std::filesystem::exists(m_path.string() + kJournalSuffixes[i], ec);

    std::string message;
    // Less than one page is no database, though SQLite would take it for an empty one and write
    // over it: keep it aside like any other unreadable file. (An empty file is a new database.)
    OpenResult result = OpenResult::Ok;
    const auto size = std::filesystem::is_regular_file(m_path, ec) ? std::filesystem::file_size(m_path, ec) : 0;
    if (!ec && size > 0 && size < 512) {
        message = fmt::format("{} bytes, less than a database page", size);
        result = OpenResult::Unreadable;
    } else {
        result = openDatabase(message);
    }
    if (result == OpenResult::Unreadable) {
        closeDatabase();
        m_values.clear();
        std::filesystem::path movedTo;
        std::string moveError;
        if (!moveAside(journalsFound, movedTo, moveError)) {
            m_openProblem = fmt::format("settings store {} unreadable ({}); could not move it aside ({}); "
                                        "settings stay in memory only",
                                        m_path.string(), message, moveError);
            m_log.engineError("{}", m_openProblem);
            return;
        }
        m_openProblem = fmt::format("settings store {} unreadable ({}); moved aside to {}; starting fresh",
                                    m_path.string(), message, movedTo.string());
        m_notice = "Saved progress was damaged and has been reset (the old file is kept)";
        m_log.engineError("{}", m_openProblem);
        result = openDatabase(message);
    }
    if (result != OpenResult::Ok) {
        // A file that cannot be written may still be read: the player keeps their progress for
        // this session, and nothing on disk changes.
        closeDatabase();
        m_values.clear();
        std::string readMessage;
        const bool read = std::filesystem::is_regular_file(m_path, ec) && loadReadOnly(readMessage);
        closeDatabase();
        m_notice = "Progress is not being saved: the settings file cannot be written";
        m_log.engineError("settings store {} unavailable ({}); {}; settings stay in memory only",
                          m_path.string(), message,
                          read ? fmt::format("{} saved values read", m_values.size()) : "nothing could be read");
    }
}

bool SettingsStore::loadReadOnly(std::string& message) {
    // Read-only first, which sees the latest commits in the -wal; a folder that does not allow the
    // -shm beside the file needs immutable, which reads the main file as it stands.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        auto db = std::make_unique<Database>();
        const int rc = sqlite3_open_v2(fileUri(m_path, query).c_str(), &db->db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            message = db->db ? db->error() : sqlite3_errstr(rc);
            continue;
        }
        m_db = std::move(db);
        if (loadRows(message) == OpenResult::Ok) return true;
        closeDatabase();
    }
    return false;
}

SettingsStore::OpenResult SettingsStore::openDatabase(std::string& message) {
    auto db = std::make_unique<Database>();
    const int openRc = sqlite3_open_v2(m_path.c_str(), &db->db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openRc != SQLITE_OK) {
        message = db->db ? db->error() : sqlite3_errstr(openRc);
        return meansUnreadable(openRc) ? OpenResult::Unreadable : OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db->db, kBusyTimeoutMs);
    auto fail = [&](int rc) {
        message = db->error();
        return meansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };

    // Nothing may change the file until it has passed the checks below: a bad file is kept as it
    // was found. Closing without a checkpoint leaves even an unusable -wal in place.
    sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    {
        // The first statement that reads the file, so a non-database fails here; quick_check reads
        // every page, so damage past the header is found now, not mid-game.
        sqlite3_stmt* check = nullptr;
        int rc = db->prepare("PRAGMA quick_check", &check);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return fail(rc);
        if (verdict != "ok") {
            message = "integrity check: " + verdict;
            return OpenResult::Unreadable;
        }
    }

    {
        // A settings table written by something else would make INSERT OR REPLACE misbehave: the
        // key must be the one primary key and the value columns must exist. No table yet is fine.
        sqlite3_stmt* info = nullptr;
        if (int rc = db->prepare(kTableInfo, &info); rc != SQLITE_OK) return fail(rc);
        int columns = 0;
        int found = 0;
        bool keyIsPrimary = false;
        bool otherPrimary = false;
        int rc;
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            const std::string_view name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
            const int pk = sqlite3_column_int(info, 1);
            ++columns;
            if (name == "key") keyIsPrimary = pk == 1;
            else if (pk != 0) otherPrimary = true;
            if (name == "key" || name == "kind" || name == "int_value" || name == "text_value") ++found;
        }
        sqlite3_finalize(info);
        if (rc != SQLITE_DONE) return fail(rc);
        if (columns > 0 && (found != 4 || !keyIsPrimary || otherPrimary)) {
            message = "settings table has a foreign schema";
            return OpenResult::Unreadable;
        }
    }

    if (int rc = db->exec("PRAGMA journal_mode=WAL"); rc != SQLITE_OK) return fail(rc);
    // FULL syncs the WAL on every commit: save() promises durability, and it runs at most once a
    // second, so the cost does not matter.
    if (int rc = db->exec("PRAGMA synchronous=FULL"); rc != SQLITE_OK) return fail(rc);
    if (int rc = db->exec(kCreateTable); rc != SQLITE_OK) return fail(rc);
    sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    for (auto [sql, out] : {std::pair{kUpsert, &db->upsert}, std::pair{"BEGIN IMMEDIATE", &db->begin},
                            std::pair{"COMMIT", &db->commit}, std::pair{"ROLLBACK", &db->rollback}}) {
        if (int rc = db->prepare(sql, out); rc != SQLITE_OK) return fail(rc);
    }

    m_db = std::move(db);
    if (OpenResult r = loadRows(message); r != OpenResult::Ok) return r;
    if (sqlite3_db_readonly(m_db->db, "main") == 1) {
        message = "file is read-only";
        return OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::loadRows(std::string& message) {
    sqlite3_stmt* select = nullptr;
    int rc = m_db->prepare(kSelectAll, &select);
    if (rc == SQLITE_OK) rc = sqlite3_step(select);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(select)) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const std::string_view key(keyText ? keyText : "", sqlite3_column_bytes(select, 0));
        const int kind = sqlite3_column_int(select, 1);
        Value value;
        if (kind == kKindInt) {
            const sqlite3_int64 n = sqlite3_column_int64(select, 2);
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
                m_log.engineWarning("settings store {}: key '{}' holds {}, outside int range; ignored",
                                    m_path.string(), key, n);
                continue;
            }
            value.number = static_cast<int32_t>(n);
        } else if (kind == kKindText) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 3));
            value.text.assign(text ? text : "", sqlite3_column_bytes(select, 3));
            value.isText = true;
        } else {
            m_log.engineWarning("settings store {}: key '{}' has unknown kind {}; ignored",
                                m_path.string(), key, kind);
            continue;
        }
        m_values.insert_or_assign(std::string(key), std::move(value));
    }
    sqlite3_finalize(select);
    if (rc == SQLITE_DONE) return OpenResult::Ok;
    message = m_db->error();
    m_values.clear();
    return meansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
}

bool SettingsStore::moveAside(const bool journalsFound[2], std::filesystem::path& movedTo,
                              std::string& message) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Two failures within one second must not overwrite the first evidence.
    std::string base = m_path.string() + ".corrupt-" + std::to_string(now);
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "." + std::to_string(n);

    std::filesystem::rename(m_path, target, ec);
    if (ec) {
        message = ec.message();
        return false;
    }
    // The journal files belong to the bad database; a fresh one must not replay them.
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path from = m_path.string() + kJournalSuffixes[i];
        if (journalsFound[i]) std::filesystem::rename(from, target.string() + kJournalSuffixes[i], ec);
        if (!journalsFound[i] || ec) std::filesystem::remove(from, ec);
    }
    movedTo = std::move(target);
    return true;
}

void SettingsStore::closeDatabase() { m_db = nullptr; }

int SettingsStore::getInt(std::string_view key) const {
    auto it = m_values.find(key);
    return it != m_values.end() && !it->second.isText ? it->second.number : 0;
}

std::string SettingsStore::getString(std::string_view key) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.isText ? it->second.text : std::string();
}

bool SettingsStore::isString(std::string_view key) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.isText;
}

bool SettingsStore::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

SettingsStore::Value& SettingsStore::slot(std::string_view key, bool& created) {
    auto it = m_values.lower_bound(key);
    created = it == m_values.end() || it->first != key;
    if (created) it = m_values.emplace_hint(it, std::string(key), Value{});
    return it->second;
}

void SettingsStore::markDirty(Value& value) {
    if (value.dirty) return;
    value.dirty = true;
    ++m_dirtyCount;
}

void SettingsStore::setInt(std::string_view key, int32_t value) {
    bool created = false;
    Value& v = slot(key, created);
    // Setting what is already there every frame must not keep the store dirty.
    if (!created && !v.isText && v.number == value) return;
    v.isText = false;
    v.number = value;
    v.text.clear();
    markDirty(v);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    bool created = false;
    Value& v = slot(key, created);
    if (!created && v.isText && v.text == value) return;
    v.isText = true;
    v.number = 0;
    v.text.assign(value);
    markDirty(v);
}

void SettingsStore::save() {
    if (m_dirtyCount == 0) return;
    m_hasFlushTime = false;
    auto markClean = [this] {
        for (auto& [key, value] : m_values) value.dirty = false;
        m_dirtyCount = 0;
    };
    if (!m_db) {
        // Memory only: the failure was logged at open; the changes live on until the process ends.
        m_lost = true;
        markClean();
        return;
    }

    Database& db = *m_db;
    int rc = db.run(db.begin);
    if (rc == SQLITE_DONE) {
        for (const auto& [key, value] : m_values) {
            if (!value.dirty) continue;
            sqlite3_reset(db.upsert);
            sqlite3_bind_text64(db.upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (value.isText) {
                sqlite3_bind_int(db.upsert, 2, kKindText);
                sqlite3_bind_null(db.upsert, 3);
                sqlite3_bind_text64(db.upsert, 4, value.text.data(), value.text.size(), SQLITE_STATIC,
                                    SQLITE_UTF8);
            } else {
                sqlite3_bind_int(db.upsert, 2, kKindInt);
                sqlite3_bind_int(db.upsert, 3, value.number);
                sqlite3_bind_null(db.upsert, 4);
            }
            rc = sqlite3_step(db.upsert);
            sqlite3_reset(db.upsert);
            if (rc != SQLITE_DONE) break;
        }
        sqlite3_clear_bindings(db.upsert);
        if (rc == SQLITE_DONE) rc = db.run(db.commit);
    }
    if (rc == SQLITE_DONE) {
        markClean();
        if (m_saveFailing) {
            m_log.engineWarning("settings store {} saved again", m_path.string());
            m_notice.clear();
        }
        m_saveFailing = false;
        return;
    }

    const std::string message = db.error();
    if (!sqlite3_get_autocommit(db.db)) db.run(db.rollback);
    // Changes stay dirty, so the next flush retries; one line per outage, not one per second.
    if (!m_saveFailing) {
        m_log.engineError("settings store {} save failed ({}); will retry", m_path.string(), message);
        m_notice = "Progress could not be saved: " + message;
    }
    m_saveFailing = true;
}

void SettingsStore::limitPagesForTest(int pages) {
    if (!m_db) return;
    const std::string sql = fmt::format("PRAGMA max_page_count={}", pages > 0 ? pages : 1073741823);
    m_db->exec(sql.c_str());
}

void SettingsStore::flushIfDue(double realTimeSeconds) {
    // The first call after open or a save starts the interval; a clock that went back restarts it.
    if (!m_hasFlushTime || realTimeSeconds < m_lastFlushTime) {
        m_lastFlushTime = realTimeSeconds;
        m_hasFlushTime = true;
    }
    if (m_dirtyCount == 0 || realTimeSeconds - m_lastFlushTime < kFlushInterval) return;
    save();
    m_lastFlushTime = realTimeSeconds;
    m_hasFlushTime = true;
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values) out.push_back(key);
    return out;
}

}  // namespace hunt
