// A headless boot whose menu scene cannot load: the run ends at once with status 1, and the
// scene's error is in the log once.
#include "app/game_services.h"
#include "app/headless_run.h"
#include "engine/core/world.h"
#include "tests/support/boot_content.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace quarn::app {
namespace {

using quarn::testing::TempFolder;

// The test never asks for the menu itself: the run goes from this scene to scene 1 by its own
// means.
constexpr const char* kStartup = R"({"objects": [{"name": "Boot", "components": [{"type": "Initializer"}]}]})";
// The build index is the place in this list: startup is 0 and menu is 1.
constexpr const char* kTwoScenes =
    R"({"scenes": [{"name": "startup", "file": "startup.json"}, {"name": "menu", "file": "menu.json"}]})";

// Counts log lines, not matches, from the world's own log in memory; a line that holds the
// fragment twice counts once.
int countLines(World& world, const std::string& fragment) {
    const auto& lines = world.log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

TEST(HeadlessRun, AMenuSceneThatCannotLoadEndsTheRunWithOne) {
    struct Case {
        const char* name;
        const char* buildList;
        const char* menu;  // nothing: no file
        // A line expected exactly once; for the menu that loads it is the line of success.
        const char* error;
        // Also the expected count of the closing verdict line: 1 when the load fails, 0 when it
        // does not.
        int status;
    };
    const Case cases[] = {
        {"broken menu file", kTwoScenes, "{\"objects\": [", "menu.json': not valid JSON", 1},
        {"missing menu file", kTwoScenes, nullptr, "menu.json': cannot be read", 1},
        {"menu not in the build list", R"({"scenes": [{"name": "startup", "file": "startup.json"}]})", "{\"objects\": []}",
         "no scene with build index 1: the build list has 1", 1},
        {"a menu that loads", kTwoScenes, "{\"objects\": []}", "scene 1 'menu' active", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder content, data;
        content.write("scenes/build_list.json", c.buildList);
        content.write("scenes/startup.json", kStartup);
        if (c.menu) content.write("scenes/menu.json", c.menu);
        quarn::testing::copyBootContent(content);
        // Declared after the folders, so it is destroyed before they are.
        World world;
        ASSERT_TRUE(addGameServices(world, data.path(), content.path(), nullptr));
        ASSERT_TRUE(loadStartupScene(world));
        // The run stops at a requested quit or after 10 seconds on the world's clock, so a case in
        // which nobody asks to quit still ends.
        const int status =
            runHeadless(world, 1.0 / 60, [&] { return world.quitRequested() || world.time().realtimeSinceStartup >= 10; });
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(countLines(world, c.error), 1);
        EXPECT_EQ(countLines(world, "the headless run ends: scene 1 could not be loaded"), c.status);
        if (c.status) {
            // The first-run test sees the menu load at 2.00 s, so a limit of 3 leaves room for
            // that and is still far from the 10 second stop.
            EXPECT_LT(world.time().realtimeSinceStartup, 3.0) << "ends when the load fails, not at the time limit";
        }
    }
}

}  // namespace
}  // namespace quarn::app
