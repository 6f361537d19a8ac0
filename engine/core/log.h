#pragma once
// Log with levels, sinks (stderr, a file, memory) and a capture that tests read.
#include <fmt/format.h>

#include <cstdio>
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
    template <class... A> void info(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> void warning(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> void error(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> void debug(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }

    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    // Sends every line to standard error from now on.
    void toStderr();
    // Appends every line to a file; false when the file cannot be opened.
    bool toFile(const std::string& path);

    // Every line written so far (kept so tests and the QA driver can look for diagnostics).
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void setMinimumLevel(LogLevel level) { minimum_ = level; }

    ~Log();

private:
    std::vector<Sink> sinks_;
    std::vector<std::string> lines_;
    std::vector<std::FILE*> files_;
    LogLevel minimum_ = LogLevel::Debug;
};

}  // namespace quarn
