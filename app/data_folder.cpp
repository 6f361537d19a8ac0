/*
 * Resolves the data folder, clears it on request and creates it. prepareDataFolder runs these
 * steps in that order and stops before creating anything when the clearing is refused. Clearing
 * rests on writtenByTheGame, a list of known names: a new kind of file written to this folder must
 * be added there, or --fresh-data will refuse the folder.
 */
#include "app/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

namespace quarn::app {

namespace fs = std::filesystem;

namespace {

fs::path chosenFolder(const std::string& requested) {
    if (!requested.empty()) return requested;
    // A variable that is set but empty counts as unset, and the next choice is tried.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quarn";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "quarn";
    return fs::current_path() / "quarn-data";
}

// Removes the game's files from the folder, or nothing when anything else lies there: a mistyped
// folder must not cost the player other data.
bool emptyOfTheGamesFiles(const fs::path& folder, std::ostream& err) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return true;
    if (!fs::is_directory(folder, ec)) {
        err << "quarn: --fresh-data: " << folder.string() << " is not a folder\n";
        return false;
    }
    // Paths are only collected during the listing and removed after all of it has passed, so a
    // foreign file met last still leaves everything in place.
    std::vector<fs::path> ours;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!writtenByTheGame(name)) {
            err << "quarn: --fresh-data: " << folder.string() << " holds '" << name
                << "', which the game did not write; nothing was removed (name a new or an empty folder)\n";
            return false;
        }
        ours.push_back(entry.path());
    }
    // A folder that cannot be opened gives an empty loop, which would look like an empty folder
    // without this check.
    if (ec) {
        err << "quarn: --fresh-data: cannot list " << folder.string() << ": " << ec.message() << '\n';
        return false;
    }
    // remove_all because "navmesh" is a folder with contents.
    for (const fs::path& path : ours) fs::remove_all(path, ec);
    return true;
}

}  // namespace

bool writtenByTheGame(std::string_view name) {
    constexpr std::string_view store = "prefs.sqlite3";
    if (name.starts_with(store)) {
        // "prefs.sqlite3-wal" leaves "-wal" and is accepted; "prefs.sqlite3.bak" leaves ".bak" and
        // is not.
        const std::string_view rest = name.substr(store.size());
        // The store's journal side files and its damaged copies kept aside (with their own side files).
        return rest.empty() || rest == "-wal" || rest == "-shm" || rest == "-journal" || rest.starts_with(".damaged-");
    }
    return name == "quarn.log" || name == "analytics.jsonl" || name == "navmesh";
}

std::optional<std::string> prepareDataFolder(const std::string& requested, bool fresh, std::ostream& err) {
    const fs::path folder = chosenFolder(requested);
    if (fresh && !emptyOfTheGamesFiles(folder, err)) return std::nullopt;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder.string();
}

}  // namespace quarn::app
