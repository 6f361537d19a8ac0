/*
 * Tests the waits before a scene change and the fading of a panel, in frames of 1/60 s so that a
 * delay can be counted exactly. Content writes a small build list and its scenes to a temporary
 * folder, SceneManager loads them from there, and marker objects show which scene is in. LoadingMy
 * and Initializer start the loads; the FadeInOut test needs only a World and one panel.
 */
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/fade_in_out.h"
#include "game/menus/initializer.h"
#include "game/menus/loading_my.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

using quarn::testing::TempFolder;
constexpr double kFrame = 1.0 / 60;

// Three tiny scenes: a start-up scene with an inactive loading screen, and a marker in each other.
struct Content {
    TempFolder folder;
    Content() {
        // The order gives the scene numbers used below: startup is 0, menu 1 and gameplay 2.
        folder.write("build_list.json", R"({"scenes": [{"name": "startup", "file": "startup.json"},
            {"name": "menu", "file": "menu.json"}, {"name": "gameplay", "file": "gameplay.json"}]})");
        // LoadingMy finds its text and image by path, so these names must match the objects of the
        // same scene.
        folder.write("startup.json", R"({"objects": [
            {"name": "Percentage", "components": [{"type": "Text"}]},
            {"name": "Filler", "components": [{"type": "Image"}]},
            {"name": "Loader", "active": false, "components": [{"type": "LoadingMy", "fields": {
                "LoadingPercentage": {"path": "Percentage", "component": "Text"},
                "LoadingFiller": {"path": "Filler", "component": "Image"}}}]}]})");
        folder.write("menu.json", R"({"objects": [{"name": "MenuMarker"}]})");
        folder.write("gameplay.json", R"({"objects": [{"name": "GameplayMarker"}]})");
    }
};

struct LoadingTest : ::testing::Test {
    // Declared before the world and the scene manager because members are initialised in order:
    // the files must exist before SceneManager is given the build list.
    Content content;
    World world;
    SceneManager& scenes = world.addService<SceneManager>(world, content.folder.file("build_list.json"));
    void run(double seconds) {
        // The small tolerance keeps rounding errors in the summed time from adding a frame:
        // run(1.9) is 114 frames.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
    }
};

TEST_F(LoadingTest, LoadsItsTargetOneSecondAfterActivationAndLetsItInAtPointNine) {
    struct Case {
        LoadingScreen target;
        const char* marker;
    };
    for (Case c : {Case{LoadingScreen::MainMenu, "MenuMarker"}, Case{LoadingScreen::GamePlay, "GameplayMarker"}}) {
        // Each case ends in another scene, so the start-up scene is loaded again to get a new
        // Loader.
        ASSERT_TRUE(scenes.loadScene(0));
        GameObject* loader = world.findAnywhere("Loader");
        auto* screen = loader->getComponent<LoadingMy>();
        // Set before activation, which starts the one-second wait.
        screen->toScreen = c.target;
        loader->setActive(true);
        int frames = 0;
        while (!screen->asynchOperation && frames < 200) world.frame(kFrame), ++frames;
        EXPECT_EQ(frames, 60) << "the load starts one second after activation";
        ASSERT_TRUE(screen->asynchOperation);
        // An own reference to the load, because the scene change destroys Loader and with it the
        // screen that the loop would otherwise have to ask.
        std::shared_ptr<SceneLoad> load = screen->asynchOperation;
        std::string lastText;
        // The limit of 600 frames, ten seconds, turns a load that never ends into a failed check
        // instead of a hang.
        for (int i = 0; i < 600 && !load->isDone(); ++i) {
            world.frame(kFrame);
            // The text disappears with its scene, so the last value seen is copied while it still
            // exists.
            if (auto* text = world.find("Percentage")) lastText = text->getComponent<Text>()->text;
        }
        EXPECT_TRUE(load->isDone());
        EXPECT_EQ(lastText, "90 %") << "the text ends at 90, the switch follows without passing 100";
        EXPECT_NE(world.find(c.marker), nullptr);
        EXPECT_EQ(world.find("Loader"), nullptr);
    }
}

TEST_F(LoadingTest, StartUpWaitsTwoSecondsOfGameTimeEvenAfterAPausedRun) {
    ASSERT_TRUE(scenes.loadScene(2));
    // With a time scale of 0 game time stands still and the two-second wait would never end, so
    // Initializer has to set it back to 1.
    world.time().timeScale = 0;
    world.createObject("Initializer").addComponent<Initializer>();
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    run(1.9);
    EXPECT_EQ(world.find("MenuMarker"), nullptr);
    // This brings the total to 2.4 s, past the two-second mark that 1.9 s had not reached.
    run(0.5);
    EXPECT_NE(world.find("MenuMarker"), nullptr);
    EXPECT_TRUE(world.log().contains("scene 1 'menu' loading at 2.00 s of game time"));
}

TEST(FadeInOut, OpacityArrivesThenDecidesTouchBlocking) {
    struct Case {
        float from, target;
        bool blockingBefore, blockingAfter;
    };
    // Arriving at 1 turns blocking on and arriving at 0 turns it off. At 0.5 it stays as it was,
    // which takes two cases to show, one starting unblocked and one blocked.
    for (Case c : {Case{0, 1, false, true}, Case{1, 0, true, false}, Case{0, 0.5f, false, false},
                   Case{1, 0.5f, true, true}}) {
        World world;
        GameObject& panel = world.createObject("Dim", nullptr, false);
        auto& group = panel.addComponent<CanvasGroup>();
        auto& fade = panel.addComponent<FadeInOut>();
        panel.setActive(true);
        // The starting values are set after activation, so nothing that runs on activation can
        // replace them.
        group.alpha = c.from;
        group.blocksRaycasts = c.blockingBefore;
        fade.SetAlpha(c.target, 0);
        int frames = 0;
        while (fade.isFading && frames < 100) world.frame(kFrame), ++frames;
        EXPECT_LE(frames, 3) << "smoothing time 0 arrives within a few frames";
        // Compared exactly: the fade must end on the target itself, not merely close to it.
        EXPECT_EQ(group.alpha, c.target);
        EXPECT_EQ(group.blocksRaycasts, c.blockingAfter) << c.from << " -> " << c.target;
    }
}

}  // namespace
}  // namespace quarn::game
