#include "game/store/weapon_types.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quarn::app {
namespace {

using quarn::testing::TempFolder;

// Runs the quarn binary with arguments and returns what it printed (both streams) and its status.
std::pair<std::string, int> quarn(const std::string& args) {
    const char* bin = std::getenv("QUARN_BIN");
    std::string out;
    FILE* pipe = ::popen((std::string(bin) + " " + args + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = ::pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The weapon keys written at start-up (owned flags and stats, from the catalogue) are left out: the
// store's tests check them.
std::string withoutWeaponKeys(const std::string& dump) {
    std::string kept;
    std::size_t start = 0;
    while (start < dump.size()) {
        const std::size_t end = dump.find('\n', start);
        const std::string line = dump.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        std::string key = line.substr(0, line.find('\t'));
        for (const char* suffix : {"damage", "clip", "range", "upgradeLevel"})
            if (key.size() > std::strlen(suffix) && key.ends_with(suffix)) key.resize(key.size() - std::strlen(suffix));
        if (!game::weaponFromText(key)) kept += line;
        start = end == std::string::npos ? dump.size() : end + 1;
    }
    return kept;
}

TEST(FirstRun, WritesTheDefaultsShowsTheStartUpSceneThenLoadsTheMenuAtTwoSeconds) {
    if (!std::getenv("QUARN_BIN")) GTEST_SKIP() << "QUARN_BIN is not set (run through ctest)";
    TempFolder data;
    const std::string dir = " --data-dir '" + data.path() + "'";
    auto [log, status] = quarn("--headless --seconds 3" + dir);
    EXPECT_EQ(status, 0) << log;
    const auto startup = log.find("scene 0 'startup' active at 0.00 s of game time");
    const auto menu = log.find("scene 1 'menu' loading at 2.00 s of game time");
    EXPECT_NE(startup, std::string::npos) << log;
    EXPECT_NE(menu, std::string::npos) << log;
    EXPECT_LT(startup, menu);

    // The menu's level buttons advance the experience counter as they read the cleared count, so the
    // untouched defaults are read from a run that ends before the menu.
    TempFolder beforeMenu;
    const std::string splashOnly = " --data-dir '" + beforeMenu.path() + "'";
    EXPECT_EQ(quarn("--headless --seconds 1" + splashOnly).second, 0);
    auto [dump, dumpStatus] = quarn("prefs dump" + splashOnly);
    EXPECT_EQ(dumpStatus, 0);
    EXPECT_NE(dump.find("M4damage\tint\t"), std::string::npos) << "a first fight finds the stats";
    EXPECT_EQ(withoutWeaponKeys(dump),
              "Dollars\tint\t100\nGold\tint\t10\nMusic\tint\t0\nPlayerRank\tint\t1\nPlayerXp\tint\t5\n"
              "Playername\tstring\tYour Name\nSelectedQuality\tint\t2\nSound\tint\t0\nVolume\tfloat\t1\n"
              "defaultkey\tint\t1\nplayerXP\tint\t0\nprimaryWeapon\tstring\tM4\nsecondryWeapon\tstring\tM1911\n"
              "selectedWeaponType\tint\t0\n");

    EXPECT_EQ(quarn("prefs set Dollars int 5000" + dir).second, 0);
    EXPECT_EQ(quarn("--headless --seconds 3" + dir).second, 0);
    EXPECT_EQ(quarn("prefs get Dollars" + dir).first, "5000\n");
}

}  // namespace
}  // namespace quarn::app
