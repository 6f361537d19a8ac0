/*
 * Drives the text access to single component fields on a live scene: each value goes out as JSON
 * text and comes in as JSON text, looked up by its registered name. The kitchen scene supplies the
 * starting values, and the checks run in order on one Kitchen, so later expectations build on
 * earlier writes. References travel as object paths in both directions.
 */
#include "engine/scene/field_access.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/fixture_components.h"
#include "tests/engine/scene/scene_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarn {
namespace {

using namespace quarn::testing;

TEST(FieldAccess, ReadsAndWritesLiveFieldsByName) {
    World world;
    ASSERT_TRUE(loadSceneText(world, world.activeScene(), "kitchen.json", kKitchenScene, nullptr));
    Kitchen& k = *world.find("Root")->getComponent<Kitchen>();

    EXPECT_EQ(readFieldText(k, "label"), "\"hello\"");
    EXPECT_EQ(readFieldText(k, "speed"), "0.1");
    EXPECT_EQ(readFieldText(k, "mood"), "\"Angry\"");
    EXPECT_EQ(readFieldText(k, "other"), "\"Root/Child\"");
    EXPECT_EQ(readFieldText(k, "nothing"), std::nullopt);
    // JSON has no NaN, so the element becomes null while its neighbour 2.0 is still written.
    k.size.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(readFieldText(k, "size"), "[null,2.0]") << "the dump stays valid JSON whatever the game did";

    std::string error;
    EXPECT_TRUE(writeFieldText(k, "numbers", "[4, 5]", &error)) << error;
    EXPECT_EQ(k.numbers, (std::vector<int>{4, 5}));
    EXPECT_TRUE(writeFieldText(k, "other", "\"Spawn\"", &error)) << error;
    // Spawn is a template, so a written path may name one.
    EXPECT_EQ(k.other.get(), world.findAnywhere("Spawn"));

    struct Case { const char* field; const char* json; const char* error; };
    const Case bad[] = {
        {"mood", "\"Happy\"", "field \"mood\": expected a Mood name (Calm, Angry, Sleepy), found the string \"Happy\""},
        {"numbers", "[1, true]", "field \"numbers\": at /1: expected a whole number from -2147483648 to 2147483647, found true"},
        {"other", "\"Nowhere\"", "field \"other\": expected a path to an object of this scene or one kept across loads; nothing is at \"Nowhere\""},
        {"label", "{", "\"{\" is not valid JSON"},
        {"lable", "\"x\"", "Kitchen has no field \"lable\""},
    };
    // The same string is reused, so each failure must replace the message left by the one before.
    for (const Case& c : bad) {
        SCOPED_TRACE(c.field);
        EXPECT_FALSE(writeFieldText(k, c.field, c.json, &error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(k.mood, Mood::Angry) << "a bad value leaves the field as it was";
    // "[1, true]" fails at its second element, yet the 1 was not stored: a write takes the whole
    // value or nothing.
    EXPECT_EQ(k.numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(k.other.get(), world.findAnywhere("Spawn"));
}

}  // namespace
}  // namespace quarn
