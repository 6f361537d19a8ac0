/*
 * Renames a file, with its -wal and -shm companions, to a time-stamped name and returns that name,
 * or an empty string if the main file could not be moved.
 */
#include "engine/prefs/move_aside.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <filesystem>

namespace quarn::prefs_detail {

namespace fs = std::filesystem;

namespace {

std::string freeName(const std::string& path) {
    const std::string stamped = fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", path, fmt::localtime(std::time(nullptr)));
    std::error_code ec;
    if (!fs::exists(stamped, ec)) return stamped;
    // A second file moved within the same second gets -2 after the stamp, a third -3.
    for (int n = 2;; ++n) {
        std::string numbered = fmt::format("{}-{}", stamped, n);
        if (!fs::exists(numbered, ec)) return numbered;
    }
}

}  // namespace

std::string moveAside(const std::string& path) {
    const std::string target = freeName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    // Leaving before the companions are touched keeps them beside the file they belong to.
    if (ec) return {};
    // The write-ahead log belongs to the damaged file: replaying it into a fresh store would fail.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
    return target;
}

}  // namespace quarn::prefs_detail
