/*
 * Finds the content folder by looking for the scene list file, first where the environment points,
 * then around the executable.
 */
#include "engine/scene/content_folder.h"

#include <cstdlib>
#include <filesystem>

namespace quarn {

namespace fs = std::filesystem;

bool holdsContent(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::exists(fs::path(folder) / "scenes" / "build_list.json", ec);
}

std::string contentBesideExecutable() {
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, the result is empty.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / "content", dir / ".." / "share" / "quarn" / "content", dir / ".." / ".." / "content"})
        if (holdsContent(candidate.string())) return fs::weakly_canonical(candidate, ec).string();
    return {};
}

std::string defaultContentFolder() {
    // A named folder without the scene list is passed over, not an error.
    if (const char* named = std::getenv("QUARN_CONTENT"); named && holdsContent(named)) return named;
    return contentBesideExecutable();
}

}  // namespace quarn
