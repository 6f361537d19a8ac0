#pragma once
// The persistent key-value store of ints, floats and strings, in SQLite in the data folder.
// Every write is durable when it returns; a damaged file is moved aside and a fresh store started.
#include <cstdint>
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
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Explicit commit: forces everything written so far onto the disk.
    void save();

    std::vector<Entry> entries() const;  // sorted by key
    const std::string& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quarn
