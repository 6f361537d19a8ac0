#include "engine/prefs/preference_store.h"

#include "engine/core/log.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/sqlite_statement.h"

#include <filesystem>
#include <limits>
#include <optional>

namespace quarn {

using prefs_detail::ResetOnExit;
using prefs_detail::Statement;

namespace {

constexpr int kApplicationId = 0x7175726e;  // "qurn": marks the file as our store
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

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

}  // namespace

struct PreferenceStore::Impl {
    Log& log;
    std::string path;
    sqlite3* db = nullptr;
    Statement select, upsert, remove, removeAll, list;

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
        if (auto e = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"); e.result != OpenResult::Ok) return e;
        return prepare();
    }

    OpenError checkOurs() {
        int code = SQLITE_OK;
        const auto id = queryInt("PRAGMA application_id", code);
        const auto tables = queryInt("SELECT count(*) FROM sqlite_schema", code);
        if (!id || !tables) return fail(classify(code), code);
        if (*id == 0 && *tables == 0) {  // a new file: make it ours
            if (auto e = exec(kSchema); e.result != OpenResult::Ok) return e;
            return exec("PRAGMA application_id=0x7175726e");
        }
        if (*id != kApplicationId) return {OpenResult::NotOurs, "not a quarn preference file"};
        Statement check(db, "PRAGMA quick_check");
        if (!check.valid() || check.step() != SQLITE_ROW || check.columnText(0) != "ok")
            return {OpenResult::NotOurs, "integrity check failed"};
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
        open(":memory:");
    }

    // Runs a statement that changes the store; autocommit makes it durable before it returns.
    void write(Statement& s, std::string_view key) {
        ResetOnExit reset(s);
        if (s.step() != SQLITE_DONE) log.error("preference store: cannot write '{}': {}", key, sqlite3_errmsg(db));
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
    const bool fits = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<std::int32_t>(v) : missing;
}

float PreferenceStore::getFloat(std::string_view key, float missing) const {
    ResetOnExit reset(impl_->select);
    return impl_->find(key, kFloat) ? static_cast<float>(impl_->select.columnDouble(1)) : missing;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view missing) const {
    ResetOnExit reset(impl_->select);
    return std::string(impl_->find(key, kString) ? impl_->select.columnText(1) : missing);
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    Statement& s = impl_->upsert;
    s.bind(1, key), s.bind(2, std::int64_t{kInt}), s.bind(3, std::int64_t{value});
    impl_->write(s, key);
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    Statement& s = impl_->upsert;
    s.bind(1, key), s.bind(2, std::int64_t{kFloat}), s.bind(3, static_cast<double>(value));
    impl_->write(s, key);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    Statement& s = impl_->upsert;
    s.bind(1, key), s.bind(2, std::int64_t{kString}), s.bind(3, value);
    impl_->write(s, key);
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

void PreferenceStore::save() {
    // Every write is already committed; this also copies the log into the main file and syncs it.
    if (sqlite3_exec(impl_->db, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr) != SQLITE_OK)
        impl_->log.error("preference store: cannot save: {}", sqlite3_errmsg(impl_->db));
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> out;
    Statement& s = impl_->list;
    ResetOnExit reset(s);
    while (s.step() == SQLITE_ROW) {
        std::string key(s.columnText(0));
        switch (s.columnInt(1)) {
            case kInt: out.push_back({std::move(key), static_cast<std::int32_t>(s.columnInt(2))}); break;
            case kFloat: out.push_back({std::move(key), static_cast<float>(s.columnDouble(2))}); break;
            default: out.push_back({std::move(key), std::string(s.columnText(2))}); break;
        }
    }
    return out;
}

const std::string& PreferenceStore::path() const { return impl_->path; }

}  // namespace quarn
