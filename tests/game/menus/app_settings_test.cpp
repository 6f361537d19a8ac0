/*
 * Checks how AppSettings is read from JSON and which addresses openAddress() lets through. Bad
 * files are written to a temporary folder and given to AppSettings::load(), which still returns an
 * object and puts its complaints in the world's log. Each load or opened address under test gets a
 * fresh World, so the log lines inspected belong to it alone.
 */
#include "engine/core/world.h"
#include "game/menus/address_opener.h"
#include "game/menus/app_settings.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

TEST(AppSettings, TheShippedFileNamesEveryAddressAndKey) {
    World world;
    const AppSettings& settings = appSettings(world);
    // The store address is made of two settings, so only the joined text has to be a web address.
    EXPECT_TRUE(isWebAddress(settings.storeDetailsPrefix + settings.applicationId));
    EXPECT_TRUE(isWebAddress(settings.developerPage));
    EXPECT_TRUE(isWebAddress(settings.privacyPage));
    EXPECT_FALSE(settings.adsAppKey.empty());
    EXPECT_EQ(settings.adsTestKey.size(), 9u);
    EXPECT_EQ(settings.adsTestKey.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(world.log().contains("settings"));
}

TEST(AppSettings, ABadOrMissingFileGivesOneClearErrorAndEmptySettings) {
    testing::TempFolder folder;
    struct Case {
        const char* content;
        const char* expected;
    };
    // A null content means that no file is written and the path points to nothing. Columns count
    // from 1: in {"developerPage": 7} the value 7 is the 19th character.
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{\"developerPage\": ", "not valid JSON: parse error at line 1"},
        {"[1, 2]", "at the top level: expected an object with the fields of AppSettings, found an array (line 1, column 1)"},
        {"{\"developerPage\": 7}", "at /developerPage: expected a string, found 7 (line 1, column 19)"},
    };
    for (const Case& c : cases) {
        World world;
        const std::string path = c.content ? folder.write("settings.json", c.content) : folder.file("none.json");
        const AppSettings settings = AppSettings::load(path, world.log());
        EXPECT_TRUE(settings.developerPage.empty()) << c.expected;
        // This has to be an ASSERT because the next line reads lines()[0], which needs a line to
        // exist.
        ASSERT_EQ(world.log().lines().size(), 1u) << c.expected;
        EXPECT_NE(world.log().lines()[0].find(path), std::string::npos);
        EXPECT_TRUE(world.log().contains(c.expected)) << world.log().lines()[0];
    }
}

TEST(AppSettings, AWronglyTypedOrUnknownKeyIsNamedAndTheOtherSettingsAreKept) {
    testing::TempFolder folder;
    const std::string path = folder.write("settings.json", R"({
  "developerPage": "https://example.com/dev",
  "privacyPage": 7,
  "privcyPage": "https://example.com/p",
  "localAds": {"videoSeconds": "long", "rewardedVideoAvailable": false},
  "adsAppKey": "key"
})");
    World world;
    const AppSettings settings = AppSettings::load(path, world.log());
    EXPECT_EQ(settings.developerPage, "https://example.com/dev");
    EXPECT_EQ(settings.adsAppKey, "key");
    EXPECT_TRUE(settings.privacyPage.empty());
    // A wrong value costs only its own field: videoSeconds is refused, yet its neighbour in the
    // same object is applied.
    EXPECT_FALSE(settings.localAds.rewardedVideoAvailable);
    // Compared with a default-constructed LocalAdSettings, so the test stays right when the
    // default changes.
    EXPECT_EQ(settings.localAds.videoSeconds, ads::LocalAdSettings{}.videoSeconds);
    const std::vector<std::string> expected = {
        path + ": at /localAds/videoSeconds: expected a number, found the string \"long\" (line 5, column 32)",
        path + ": at /privacyPage: expected a string, found 7 (line 3, column 18)",
        path + ": at /privcyPage: expected a field of AppSettings; it has no field \"privcyPage\" (line 4, column 17)",
    };
    const auto& lines = world.log().lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), expected);
}

TEST(AddressOpener, OnlyWellFormedHttpAndHttpsAddressesAreOpened) {
    // The scheme is matched without regard to case, something must follow the slashes, and a space
    // or line break makes the whole address refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.quarn", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"example.com", false},
        {"", false},
    };
    for (auto [address, expected] : cases) {
        World world;
        EXPECT_EQ(openAddress(world, address), expected) << address;
        // The outcome must also show in the log, with exactly one of the two messages for each
        // address.
        EXPECT_EQ(world.log().contains("Opening address"), expected) << address;
        EXPECT_EQ(world.log().contains("Refused to open"), !expected) << address;
    }
}

}  // namespace
}  // namespace quarn::game
