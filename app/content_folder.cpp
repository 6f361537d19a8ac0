#include "app/content_folder.h"

#include <filesystem>

namespace quarn::app {

namespace fs = std::filesystem;

std::string findContentFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / ".." / ".." / "content";
        if (fs::exists(beside / "scenes" / "build_list.json", ec)) return fs::weakly_canonical(beside, ec).string();
    }
    return (fs::path(QUARN_SOURCE_DIR) / "content").string();
}

}  // namespace quarn::app
