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
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{\"developerPage\": ", "bad settings file"},
        {"[1, 2]", "expected an object"},
        {"{\"developerPage\": 7}", "bad settings file"},
    };
    for (const Case& c : cases) {
        World world;
        const std::string path = c.content ? folder.write("settings.json", c.content) : folder.file("none.json");
        const AppSettings settings = AppSettings::load(path, world.log());
        EXPECT_TRUE(settings.developerPage.empty()) << c.expected;
        ASSERT_EQ(world.log().lines().size(), 1u) << c.expected;
        EXPECT_NE(world.log().lines()[0].find(path), std::string::npos);
        EXPECT_TRUE(world.log().contains(c.expected)) << world.log().lines()[0];
    }
}

TEST(AddressOpener, OnlyWellFormedHttpAndHttpsAddressesAreOpened) {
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
        EXPECT_EQ(world.log().contains("Opening address"), expected) << address;
        EXPECT_EQ(world.log().contains("Refused to open"), !expected) << address;
    }
}

}  // namespace
}  // namespace quarn::game
