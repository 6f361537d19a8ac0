/*
 * Checks how prepareDataFolder treats a folder that is fresh, shared with other files, missing or
 * blocked by a plain file. The tests fill a temporary folder, call it with the fresh-data flag on
 * or off, then compare the names on disk, the returned path and the text sent to the error stream.
 * With the flag on, clearing is all or nothing: one unknown name keeps every entry.
 */
#include "app/data_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace quarn::app {
namespace {

namespace fs = std::filesystem;
using quarn::testing::TempFolder;

// Lists the top level only, folders included, so 'navmesh/navmesh-00000000000000ff.bin' shows up
// as 'navmesh'. A set makes the comparison independent of directory order.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

const char* const kGameFiles[] = {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm", "prefs.sqlite3-journal",
                                  "prefs.sqlite3.damaged-20261223-101500", "prefs.sqlite3.damaged-20261223-101500-2-wal",
                                  "quarn.log", "analytics.jsonl", "navmesh/navmesh-00000000000000ff.bin"};

TEST(DataFolder, FreshDataRemovesTheGamesOwnFiles) {
    TempFolder data;
    for (const char* name : kGameFiles) data.write(name, "x");
    std::ostringstream err;
    const auto folder = prepareDataFolder(data.path(), true, err);
    ASSERT_TRUE(folder) << err.str();
    EXPECT_EQ(*folder, data.path());
    // Empty here means the navmesh folder itself is gone too, not just the file inside it.
    EXPECT_TRUE(namesIn(data.path()).empty());
    EXPECT_EQ(err.str(), "");
}

// One name that is not the game's keeps the whole folder as it is.
TEST(DataFolder, FreshDataRefusesAFolderHoldingAnythingElse) {
    // Several of these are near misses: 'prefs.sqlite3.bak', 'prefs.sqlite3x' and 'quarn.log.1'
    // begin with a name the game does use, so matching by prefix alone would wrongly let them
    // through.
    for (const char* stranger : {"notes.txt", "prefs.sqlite3.bak", "prefs.sqlite3x", "Documents", ".bashrc", "quarn.log.1"}) {
        SCOPED_TRACE(stranger);
        TempFolder data;
        for (const char* name : kGameFiles) data.write(name, "x");
        data.write(stranger, "mine");
        const auto before = namesIn(data.path());
        std::ostringstream err;
        EXPECT_FALSE(prepareDataFolder(data.path(), true, err));
        // Game files deleted before the stranger was noticed would be absent from the second
        // listing.
        EXPECT_EQ(namesIn(data.path()), before);
        EXPECT_NE(err.str().find("holds '" + std::string(stranger) + "', which the game did not write; nothing was removed"),
                  std::string::npos)
            << err.str();
    }
}

TEST(DataFolder, AMissingFolderIsMadeAndAFileInItsPlaceRefused) {
    TempFolder data;
    std::ostringstream err;
    // Neither 'a' nor 'a/b' exists yet, so both levels have to be created, and the path comes back
    // as it was given.
    EXPECT_EQ(prepareDataFolder(data.file("a/b"), true, err), data.file("a/b"));
    EXPECT_TRUE(fs::is_directory(data.file("a/b")));
    data.write("plain", "x");
    EXPECT_FALSE(prepareDataFolder(data.file("plain"), true, err));
    EXPECT_EQ(data.read("plain"), "x");
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos) << err.str();
}

TEST(DataFolder, WithoutFreshDataNothingIsRemoved) {
    TempFolder data;
    data.write("prefs.sqlite3", "x");
    data.write("notes.txt", "mine");
    std::ostringstream err;
    // The same kind of stranger that blocks clearing is accepted here, since nothing is to be
    // deleted.
    EXPECT_TRUE(prepareDataFolder(data.path(), false, err));
    EXPECT_EQ(namesIn(data.path()), (std::set<std::string>{"notes.txt", "prefs.sqlite3"}));
}

}  // namespace
}  // namespace quarn::app
