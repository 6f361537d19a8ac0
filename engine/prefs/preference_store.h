#pragma once
// The persistent key-value store of ints, floats and strings, in SQLite in the data folder.
// Every write is durable when it returns; a damaged file is moved aside and a fresh store started.
// A store that can be read but not written (a read-only folder) is copied into memory: the run
// sees the saved values and its own writes, and nothing of it is kept.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quarn {

class Log;

class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Opens or creates folder/prefs.sqlite3.
    PreferenceStore(const std::string& folder, Log& log);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key missing, or stored with another type, reads as the given missing value.
    std::int32_t getInt(std::string_view key, std::int32_t missing = 0) const;
    float getFloat(std::string_view key, float missing = 0.0f) const;
    std::string getString(std::string_view key, std::string_view missing = "") const;
    // Writes return whether the value is now kept in the file; when not, lastError() says why.
    bool setInt(std::string_view key, std::int32_t value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Explicit commit: forces everything written so far onto the disk; false when it could not.
    bool save();
    // Runs the writes `writes` makes as one commit: a crash keeps all of them or none. False, with
    // none of them kept, when any write failed. A call inside another joins the outer commit.
    bool inOneCommit(const std::function<void()>& writes);

    // Every row as the getters read it (sorted by key): an integer outside 32 bits or a row of an
    // unknown type reads as missing, so it is left out.
    std::vector<Entry> entries() const;
    const std::string& path() const;
    // False when the run's writes stay in memory (the file could not be opened for writing).
    bool keepsWrites() const;
    const std::string& lastError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quarn
