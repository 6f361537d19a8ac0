#pragma once
// A prepared SQLite statement that resets itself after each use; private to the preference store.
#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace quarn::prefs_detail {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept {
        std::swap(stmt_, other.stmt_);
        return *this;
    }
    ~Statement() { sqlite3_finalize(stmt_); }

    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    // Binds are 1-based, as in SQLite; text is copied, so the caller's buffer may go away.
    void bind(int i, std::string_view text) { sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
    void bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }

    // One step; SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(stmt_); }
    // Ready for the next use, with the parameters cleared.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    std::int64_t columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
    double columnDouble(int i) const { return sqlite3_column_double(stmt_, i); }
    std::string_view columnText(int i) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))) : std::string_view();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets the statement when the scope ends, whatever path leaves it.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& s) : s_(s) {}
    ~ResetOnExit() { s_.reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& s_;
};

}  // namespace quarn::prefs_detail
