#include "engine/prefs/preference_store.h"

#include "engine/core/log.h"
#include "engine/prefs/browser_storage.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/sqlite_statement.h"

#include <fmt/format.h>

#include <filesystem>
#include <limits>
#include <optional>

namespace quarn {

using prefs_detail::ResetOnExit;
using prefs_detail::Statement;

namespace {

constexpr int kApplicationId = 0x7175726e;  // "qurn": marks the file as our store
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// Another program may have stored a wider integer: the game reads it as missing.
bool fitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"  // 0 int, 1 float, 2 string; no CHECK: it makes every upsert a third slower
    " value BLOB) WITHOUT ROWID;";  // no affinity: "007" stays text, 1.0 stays real

// Why an open failed: a file that is not our store is moved aside; anything else (a locked or
// unreadable folder) must not cost the player their file.
enum class OpenResult { Ok, NotOurs, Unavailable };

struct OpenError {
    OpenResult result = OpenResult::Ok;
    std::string reason;
};

OpenResult classify(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::NotOurs : OpenResult::Unavailable;
}

// A file name as an SQLite URI path: the characters the URI syntax gives a meaning are escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else out += c;
    }
    return out;
}

// Whether the connection can read the file's schema (a journal it cannot set up stops it here).
bool readable(sqlite3* db) {
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A read-only connection to the file, or none. A store in write-ahead mode needs its shared-memory
// side file to be read; where that cannot be made (a read-only folder), the file is read as it is.
sqlite3* openForReading(const std::string& path) {
    for (const std::string& name : {path, "file:" + uriPath(path) + "?immutable=1"}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK && readable(db))
            return db;
        sqlite3_close_v2(db);
    }
    return nullptr;
}

}  // namespace

struct PreferenceStore::Impl {
    Log& log;
    std::string path;
    sqlite3* db = nullptr;
    Statement select, upsert, remove, removeAll, list;
    std::string notKept;  // why writes stay in memory; empty while they go to the file
    std::string lastError;
    int commitDepth = 0;         // inside inOneCommit
    bool commitFailed = false;   // a write of the open commit failed

    Impl(Log& l, std::string p) : log(l), path(std::move(p)) {}
    ~Impl() { close(); }

    void close() {
        select = {}, upsert = {}, remove = {}, removeAll = {}, list = {};
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    OpenError fail(OpenResult result, int code) const {
        return {result, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    }

    OpenError exec(const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? OpenError{} : fail(classify(sqlite3_extended_errcode(db)), rc);
    }

    // Reads one integer pragma or query result; nothing when the file cannot be read.
    std::optional<std::int64_t> queryInt(const char* sql, int& code) {
        Statement s(db, sql);
        if (!s.valid()) return code = sqlite3_extended_errcode(db), std::nullopt;
        const int rc = s.step();
        if (rc == SQLITE_ROW) return s.columnInt(0);
        code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        return rc == SQLITE_DONE ? std::optional<std::int64_t>(0) : std::nullopt;
    }

    OpenError open(const std::string& file) {
        const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(classify(rc), rc);
        sqlite3_busy_timeout(db, 5000);  // `quarn prefs set` may write while the game runs
        // Look before changing anything: a file that is not ours must be moved aside untouched.
        if (auto e = checkOurs(); e.result != OpenResult::Ok) return e;
        // A write-protected file opens for reading only, and every write would fail.
        if (sqlite3_db_readonly(db, "main") == 1) return {OpenResult::Unavailable, "the file is read-only"};
        if (auto e = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"); e.result != OpenResult::Ok) return e;
        // A journal side file that cannot be written leaves the connection read-only without a word:
        // ask for the write lock once, without waiting (another program holding it is no reason to
        // stop here, nor to wait).
        sqlite3_busy_timeout(db, 0);
        const int probe = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db, 5000);
        if ((probe & 0xff) == SQLITE_READONLY) return {OpenResult::Unavailable, sqlite3_errmsg(db)};
        return prepare();
    }

    // The saved store copied into memory, for a file that can be read but not written.
    bool openCopy() {
        sqlite3* source = openForReading(path);
        if (!source) return false;
        bool copied = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        if (copied) {
            sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
            copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
        sqlite3_close_v2(source);
        if (copied && checkOurs().result == OpenResult::Ok && prepare().result == OpenResult::Ok) return true;
        close();
        return false;
    }

    OpenError checkOurs() {
        int code = SQLITE_OK;
        const auto id = queryInt("PRAGMA application_id", code);
        const auto tables = queryInt("SELECT count(*) FROM sqlite_schema", code);
        if (!id || !tables) return fail(classify(code), code);
        if (*id == 0 && *tables == 0) return makeOurs();
        if (*id != kApplicationId) return {OpenResult::NotOurs, "not a quarn preference file"};
        Statement check(db, "PRAGMA quick_check");
        if (!check.valid() || check.step() != SQLITE_ROW || check.columnText(0) != "ok")
            return {OpenResult::NotOurs, "integrity check failed"};
        return {};
    }

    // A new, empty file gets its table and mark in one write-ahead commit. It holds nothing yet, so
    // it is not flushed to the disk: a power cut here leaves an empty file, which the next run makes
    // ours again. (The file's first transactions in the default journal mode flushed it a dozen
    // times, tens of milliseconds of the first boot on a busy disk.)
    OpenError makeOurs() {
        if (auto e = exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;"); e.result != OpenResult::Ok) return e;
        const std::string create = std::string("BEGIN; ") + kSchema + " PRAGMA application_id=0x7175726e; COMMIT;";
        if (auto e = exec(create.c_str()); e.result != OpenResult::Ok) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return e;
        }
        return {};
    }

    OpenError prepare() {
        select = Statement(db, "SELECT type, value FROM prefs WHERE key = ?1");
        upsert = Statement(db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        remove = Statement(db, "DELETE FROM prefs WHERE key = ?1");
        removeAll = Statement(db, "DELETE FROM prefs");
        list = Statement(db, "SELECT key, type, value FROM prefs ORDER BY key");
        for (Statement* s : {&select, &upsert, &remove, &removeAll, &list})
            if (!s->valid()) return {OpenResult::NotOurs, std::string("unexpected table layout: ") + sqlite3_errmsg(db)};
        return {};
    }

    void openOrRecover() {
        OpenError first = open(path);
        if (first.result == OpenResult::Ok) return;
        close();
        if (first.result == OpenResult::Unavailable && openCopy()) {
            notKept = "the store cannot be written (" + first.reason + ")";
            log.warning("preference store {} cannot be written ({}); the game runs with the saved values and "
                        "nothing of this run will be kept",
                        path, first.reason);
            return;
        }
        if (first.result == OpenResult::NotOurs) {
            const std::string aside = prefs_detail::moveAside(path);
            if (!aside.empty()) {
                log.error("preference store {} is damaged ({}); moved it aside to {} and started a fresh store",
                          path, first.reason, aside);
                if (open(path).result == OpenResult::Ok) return;
                close();
            }
        }
        log.error("preference store {} cannot be opened ({}); preferences of this run stay in memory only",
                  path, first.reason);
        notKept = "the store cannot be opened (" + first.reason + "); this run's preferences stay in memory";
        open(":memory:");
    }

    // Runs a statement that changes the store; autocommit makes it durable before it returns.
    bool write(Statement& s, std::string_view key) {
        ResetOnExit reset(s);
        if (s.step() != SQLITE_DONE) {
            commitFailed = true;
            lastError = sqlite3_errmsg(db);
            log.error("preference store: cannot write '{}': {}", key, lastError);
            return false;
        }
        if (commitDepth == 0) keepCommittedDataInBrowser();
        return kept();
    }

    bool kept() {
        if (notKept.empty()) return true;
        lastError = notKept;
        return false;
    }

    // The stored row of key when it has the wanted type.
    bool find(std::string_view key, StoredType type) {
        select.bind(1, key);
        return select.step() == SQLITE_ROW && select.columnInt(0) == type;
    }
};

PreferenceStore::PreferenceStore(const std::string& folder, Log& log)
    : impl_(std::make_unique<Impl>(log, (std::filesystem::path(folder) / "prefs.sqlite3").string())) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    impl_->openOrRecover();
}

PreferenceStore::~PreferenceStore() = default;

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t missing) const {
    ResetOnExit reset(impl_->select);
    if (!impl_->find(key, kInt)) return missing;
    const std::int64_t v = impl_->select.columnInt(1);
    return fitsInt32(v) ? static_cast<std::int32_t>(v) : missing;
}

float PreferenceStore::getFloat(std::string_view key, float missing) const {
    ResetOnExit reset(impl_->select);
    return impl_->find(key, kFloat) ? static_cast<float>(impl_->select.columnDouble(1)) : missing;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view missing) const {
    ResetOnExit reset(impl_->select);
    return std::string(impl_->find(key, kString) ? impl_->select.columnText(1) : missing);
}

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    Statement& s = impl_->upsert;
    s.bind(1, key), s.bind(2, std::int64_t{kInt}), s.bind(3, std::int64_t{value});
    return impl_->write(s, key);
}

bool PreferenceStore::setFloat(std::string_view key, float value) {
    Statement& s = impl_->upsert;
    s.bind(1, key), s.bind(2, std::int64_t{kFloat}), s.bind(3, static_cast<double>(value));
    return impl_->write(s, key);
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    Statement& s = impl_->upsert;
    s.bind(1, key), s.bind(2, std::int64_t{kString}), s.bind(3, value);
    return impl_->write(s, key);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    ResetOnExit reset(impl_->select);
    impl_->select.bind(1, key);
    return impl_->select.step() == SQLITE_ROW;
}

void PreferenceStore::deleteKey(std::string_view key) {
    impl_->remove.bind(1, key);
    impl_->write(impl_->remove, key);
}

void PreferenceStore::deleteAll() { impl_->write(impl_->removeAll, "*"); }

bool PreferenceStore::save() {
    if (!impl_->kept()) return false;
    // Every write is already committed; this also copies the log into the main file and syncs it.
    if (sqlite3_exec(impl_->db, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    impl_->lastError = sqlite3_errmsg(impl_->db);
    impl_->log.error("preference store: cannot save: {}", impl_->lastError);
    return false;
}

bool PreferenceStore::inOneCommit(const std::function<void()>& writes) {
    if (impl_->commitDepth > 0) {
        writes();
        return !impl_->commitFailed;
    }
    if (sqlite3_exec(impl_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        impl_->lastError = sqlite3_errmsg(impl_->db);
        impl_->log.error("preference store: cannot start a commit: {}", impl_->lastError);
        return false;
    }
    impl_->commitDepth = 1;
    impl_->commitFailed = false;
    try {
        writes();
    } catch (...) {
        impl_->commitDepth = 0;
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    impl_->commitDepth = 0;
    if (impl_->commitFailed) {
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (sqlite3_exec(impl_->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        impl_->lastError = sqlite3_errmsg(impl_->db);
        impl_->log.error("preference store: cannot commit: {}", impl_->lastError);
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    keepCommittedDataInBrowser();
    return impl_->kept();
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> out;
    Statement& s = impl_->list;
    ResetOnExit reset(s);
    while (s.step() == SQLITE_ROW) {
        std::string key(s.columnText(0));
        switch (s.columnInt(1)) {
            case kInt:
                if (const std::int64_t v = s.columnInt(2); fitsInt32(v)) out.push_back({std::move(key), static_cast<std::int32_t>(v)});
                break;
            case kFloat: out.push_back({std::move(key), static_cast<float>(s.columnDouble(2))}); break;
            case kString: out.push_back({std::move(key), std::string(s.columnText(2))}); break;
            default: break;
        }
    }
    return out;
}

const std::string& PreferenceStore::path() const { return impl_->path; }

bool PreferenceStore::keepsWrites() const { return impl_->notKept.empty(); }

const std::string& PreferenceStore::lastError() const { return impl_->lastError; }

}  // namespace quarn
