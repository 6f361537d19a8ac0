#pragma once
// Log with levels, sinks (stderr, a file, memory) and a bounded history that tests and the QA driver
// read. A line below the minimum level is not even formatted.
#include <fmt/core.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void write(LogLevel level, std::string_view line);
    template <class... A> void info(fmt::format_string<A...> f, A&&... a) { emit(LogLevel::Info, f, std::forward<A>(a)...); }
    template <class... A> void warning(fmt::format_string<A...> f, A&&... a) { emit(LogLevel::Warning, f, std::forward<A>(a)...); }
    template <class... A> void error(fmt::format_string<A...> f, A&&... a) { emit(LogLevel::Error, f, std::forward<A>(a)...); }
    template <class... A> void debug(fmt::format_string<A...> f, A&&... a) { emit(LogLevel::Debug, f, std::forward<A>(a)...); }
    bool enabled(LogLevel level) const { return level >= minimum_; }

    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    std::size_t sinkCount() const { return sinks_.size(); }
    // Sends every line to standard error from now on.
    void toStderr();
    // Appends every line to a file; false when the file cannot be opened.
    bool toFile(const std::string& path);

    // The latest lines written, at most kKeptLines (kept so tests and the QA driver can look for
    // diagnostics; older ones are dropped, so a long run does not grow).
    const std::deque<std::string>& lines() const { return lines_; }
    static constexpr std::size_t kKeptLines = 4096;
    bool contains(std::string_view fragment) const;
    void setMinimumLevel(LogLevel level) { minimum_ = level; }

    ~Log();

private:
    template <class... A>
    void emit(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        if (enabled(level)) write(level, fmt::vformat(f, fmt::make_format_args(a...)));
    }

    std::vector<Sink> sinks_;
    std::deque<std::string> lines_;
    std::vector<std::FILE*> files_;
    LogLevel minimum_ = LogLevel::Debug;
};

}  // namespace quarn
