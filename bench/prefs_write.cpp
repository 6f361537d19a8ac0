// A durable preference write against a raw SQLite upsert of the same row with the same settings.
#include "bench/ratio.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Owns a fresh temporary directory and deletes it with its contents when it goes out of scope.
struct Folder {
    std::string path;
    Folder() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "quarn-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
};

void StoreSetInt(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the store goes first, then its
    // directory.
    Folder folder;
    quarn::Log log;
    quarn::PreferenceStore store(folder.path, log);
    std::int32_t i = 0;
    // The same key with a new value each time: one row is rewritten and no write repeats the
    // stored number.
    for (auto _ : state) store.setInt("Dollars", ++i);
}
BENCHMARK(StoreSetInt);

void RawUpsert(benchmark::State& state) {
    Folder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path + "/raw.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value BLOB) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    std::int64_t i = 0;
    for (auto _ : state) {
        // SQLITE_STATIC spares a copy, which is allowed because the literal outlives the
        // statement.
        sqlite3_bind_text(upsert, 1, "Dollars", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert, 2, 0);
        sqlite3_bind_int64(upsert, 3, ++i);
        sqlite3_step(upsert);
        // A stepped statement must be reset before it can be bound and run again.
        sqlite3_reset(upsert);
    }
    // sqlite3_close refuses to close a connection that still has prepared statements, so the
    // statement goes first.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(RawUpsert);

}  // namespace

int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(argc, argv, {{"durable preference write / raw SQLite upsert", "StoreSetInt", "RawUpsert", 1.2}});
}
