#include "app/data_folder.h"

#include <cstdlib>
#include <filesystem>

namespace quarn::app {

namespace fs = std::filesystem;

std::string prepareDataFolder(const std::string& requested, bool fresh) {
    fs::path folder;
    if (!requested.empty()) {
        folder = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = fs::path(xdg) / "quarn";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "quarn";
    } else {
        folder = fs::current_path() / "quarn-data";
    }
    std::error_code ec;
    if (fresh) fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder.string();
}

}  // namespace quarn::app
