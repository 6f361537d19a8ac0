/*
 * Checks the two uses of a scene file: printing it as text and loading it into a world at boot.
 * The in-process tests write a small build list and scene into a temporary content folder. The
 * dump tests pass that folder straight to dumpScene and read its exit code and streams, while the
 * boot tests first add the game services to a world and then load a scene into it. A failed boot
 * shows as a false result plus a log entry. The last two tests run the real program through the
 * shell and are skipped when QUARN_BIN is not set.
 */
#include "app/game_services.h"
#include "app/scene_dump.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/boot_content.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sstream>

namespace quarn::app {
namespace {

using quarn::testing::TempFolder;

// A list with a single scene, so 0 is the only valid build index in the tests that use it.
const char* const kBuildList = R"({"scenes": [{"name": "startup", "file": "startup.json"}]})";

TEST(SceneDump, PrintsTheTreeWithoutRunningIt) {
    TempFolder content;
    content.write("scenes/build_list.json", kBuildList);
    content.write("scenes/startup.json", R"({"objects": [{"name": "Root", "active": false,
        "children": [{"name": "Leaf", "transform": {"position": [0, 1.5, 0]}}]}]})");
    std::ostringstream out, err;
    EXPECT_EQ(dumpScene(0, content.path(), out, err), 0) << err.str();
    // Compared character by character, so indentation, key order and the final line end are all
    // part of the contract. The dump fills in what the source left out: Root gets a full
    // transform, and Leaf keeps its height of 1.5 and gains rotation and scale. "active" is
    // printed for the inactive Root but not for Leaf, which never set it.
    EXPECT_EQ(out.str(), R"({
  "objects": [
    {
      "name": "Root",
      "active": false,
      "transform": {
        "position": [0, 0, 0],
        "rotation": [0, 0, 0],
        "scale": [1, 1, 1]
      },
      "children": [
        {
          "name": "Leaf",
          "transform": {
            "position": [0, 1.5, 0],
            "rotation": [0, 0, 0],
            "scale": [1, 1, 1]
          }
        }
      ]
    }
  ]
}
)");
}

// A broken scene is the content's fault (1); an index outside the build list is the caller's (2).
TEST(SceneDump, ABrokenSceneExitsWithOneAnIndexOutsideTheListWithTwo) {
    TempFolder content;
    content.write("scenes/build_list.json", kBuildList);
    content.write("scenes/startup.json", R"({"objects": [{"name": 3}]})");
    std::ostringstream out, err;
    EXPECT_EQ(dumpScene(0, content.path(), out, err), 1);
    // The message gives the path to the value inside the scene, so the faulty object can be found
    // in a large file.
    EXPECT_NE(err.str().find("at /objects/0/name: expected a string, found 3"), std::string::npos) << err.str();
    // Both calls write to the same streams, so the error text now holds two messages and each is
    // searched for rather than compared whole.
    EXPECT_EQ(dumpScene(4, content.path(), out, err), 2);
    EXPECT_NE(err.str().find("no scene with build index 4: the build list has 1 (0 to 0)"), std::string::npos) << err.str();
    // Neither failure may leave a partial dump on the output stream, which a tool reading it could
    // mistake for a scene.
    EXPECT_EQ(out.str(), "");
}

TEST(GameBoot, LoadsTheStartUpSceneWithItsServices) {
    TempFolder content, data;
    content.write("scenes/build_list.json", kBuildList);
    content.write("scenes/startup.json", R"({"objects": [{"name": "Initializer"}]})");
    quarn::testing::copyBootContent(content);
    World world;
    // The services come first: loading the scene works on the world they were added to. Both steps
    // are fatal here because the checks below rely on them.
    ASSERT_TRUE(addGameServices(world, data.path(), content.path(), nullptr));
    ASSERT_TRUE(loadStartupScene(world));
    EXPECT_NE(world.find("Initializer"), nullptr);
    ASSERT_NE(world.service<PreferenceStore>(), nullptr);
    // Preferences are stored in the data folder, apart from the content folder.
    EXPECT_EQ(world.service<PreferenceStore>()->path(), data.file("prefs.sqlite3"));
    EXPECT_EQ(world.service<SceneManager>()->activeSceneIndex(), 0);
}

TEST(GameBoot, ABrokenStartUpSceneFailsTheBoot) {
    TempFolder content, data;
    content.write("scenes/build_list.json", kBuildList);
    content.write("scenes/startup.json", "{ not json");
    quarn::testing::copyBootContent(content);
    World world;
    // Adding the services succeeds even though the scene file is broken; the error only comes up
    // when the scene is loaded.
    ASSERT_TRUE(addGameServices(world, data.path(), content.path(), nullptr));
    EXPECT_FALSE(loadStartupScene(world));
    EXPECT_TRUE(world.log().contains("startup.json': not valid JSON"));
}

TEST(GameBoot, ASceneFileStartsInsteadOfTheBuildListsFirst) {
    // The scene to start lies in a third folder, outside the content, to show that it is taken by
    // its path and not looked up in the build list.
    TempFolder content, data, elsewhere;
    content.write("scenes/build_list.json", kBuildList);
    content.write("scenes/startup.json", R"({"objects": [{"name": "Initializer"}]})");
    quarn::testing::copyBootContent(content);
    struct Case {
        const char* text;
        bool loads;
        const char* logged;
    };
    // One scene that loads, one with valid JSON but an unknown component type, and one that is not
    // JSON.
    for (const Case c : {Case{R"({"objects": [{"name": "Preview"}]})", true, "active"},
                         Case{R"({"objects": [{"name": "Preview", "components": [{"type": "NoSuchThing"}]}]})", false, "NoSuchThing"},
                         Case{"{ not json", false, "not valid JSON"}}) {
        // A new world for each case, so that objects and log entries of an earlier case can't
        // satisfy the checks of a later one.
        World world;
        ASSERT_TRUE(addGameServices(world, data.path(), content.path(), nullptr));
        const std::string file = elsewhere.write("preview.json", c.text);
        EXPECT_EQ(loadSceneFile(world, file), c.loads) << c.text;
        // A failed load must leave nothing behind. In the unknown component case the object itself
        // is well formed, yet it must not be found in the world.
        EXPECT_EQ(world.find("Preview") != nullptr, c.loads) << c.text;
        EXPECT_EQ(world.find("Initializer"), nullptr) << "the build list's first scene is not loaded";
        EXPECT_TRUE(world.log().contains(c.logged)) << c.text;
        EXPECT_TRUE(world.log().contains("preview.json")) << c.text;
    }
}

TEST(GameBoot, TheSceneOptionRunsHeadlessAndWindowed) {
    const char* bin = std::getenv("QUARN_BIN");
    if (!bin) GTEST_SKIP() << "QUARN_BIN is not set (run through ctest)";
    TempFolder data, scenes;
    const std::string scene = scenes.write("box.json", R"({"objects": [
        {"name": "Camera", "transform": {"position": [0, 1, -4]}, "components": [{"type": "Camera"}]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "color": "#ff0000"}}]}]})");
    // Shared by the headless and the windowed run. The paths are quoted for the shell, and the
    // frame limit makes each run end by itself.
    const std::string common = " --frames 3 --data-dir '" + data.path() + "' --scene '" + scene + "'";
    EXPECT_EQ(std::system((std::string(bin) + " --headless" + common + " 2>/dev/null").c_str()), 0);
    const std::string shot = scenes.file("shot.png");
    const int windowed = std::system(("SDL_VIDEODRIVER=offscreen " + std::string(bin) + common + " --screenshot '" + shot + "' 2>/dev/null").c_str());
    // The picture is required only when the windowed run exits with 0.
    if (windowed == 0) EXPECT_TRUE(std::filesystem::exists(shot));
    // A scene path that does not exist has to fail the run instead of falling back to the build
    // list.
    EXPECT_NE(std::system((std::string(bin) + " --headless --frames 1 --scene /no/such/scene.json 2>/dev/null").c_str()), 0);
}

TEST(GameBoot, TheShippedScenesBoot) {
    const char* bin = std::getenv("QUARN_BIN");
    if (!bin) GTEST_SKIP() << "QUARN_BIN is not set (run through ctest)";
    TempFolder data;
    // No scene is named, so this boots the program's own content the usual way for five frames.
    const std::string command = std::string(bin) + " --headless --frames 5 --data-dir '" + data.path() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Dumps build indexes 0 to 2. Only the dump itself is discarded, so an error message still
    // reaches the test output.
    for (int index = 0; index < 3; ++index) {
        const std::string dump = std::string(bin) + " --dump-scene " + std::to_string(index) + " > /dev/null";
        EXPECT_EQ(std::system(dump.c_str()), 0) << "scene " << index;
    }
}

}  // namespace
}  // namespace quarn::app
