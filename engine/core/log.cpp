/*
 * Passes lines that meet the minimum level to a bounded history and then to each sink in the order
 * added; the stderr and file outputs are themselves sinks.
 */
#include "engine/core/log.h"

#include <fmt/format.h>

namespace quarn {

namespace {
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    // Tested here too, because write can be called directly, without the check in emit.
    if (!enabled(level)) return;
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.emplace_back(line);
    for (auto& sink : sinks_) sink(level, line);
}

void Log::toStderr() {
    addSink([](LogLevel level, std::string_view line) {
        fmt::print(stderr, "[{}] {}\n", levelName(level), line);
    });
}

bool Log::toFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    files_.push_back(file);
    addSink([file](LogLevel level, std::string_view line) {
        fmt::print(file, "[{}] {}\n", levelName(level), line);
        // Flushed after each line, so the file stays current even if the process ends abruptly.
        std::fflush(file);
    });
    return true;
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

Log::~Log() {
    // Sinks go first, because the file sinks hold the raw pointers that the loop below closes.
    sinks_.clear();
    for (auto* file : files_) std::fclose(file);
}

}  // namespace quarn
