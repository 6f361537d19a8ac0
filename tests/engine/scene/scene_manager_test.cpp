/*
 * Drives SceneManager through its immediate and its frame-by-frame loads, with a real build list
 * and scene files in a temporary folder. An asynchronous load starts reading in one frame, builds
 * inactive objects over later ones, waits at 0.9 while activation is withheld, and then replaces
 * the old scene in a single frame. A load that fails leaves the running scene alone. Tests advance
 * all this by calling world.frame and look at the load handle, the world's objects and its log.
 */
#include "engine/scene/scene_manager.h"
#include "engine/fx/effects.h"
#include "tests/engine/scene/fixture_components.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <fmt/format.h>

namespace quarn {
namespace {

using testing::TempFolder;

// Names run from M0 to M(count - 1), and each object carries a HookLogger, so the log shows when
// it wakes. The doubled braces are fmt's way of writing one; the comma goes before every object
// but the first, so a count of 0 still gives valid JSON.
std::string manyObjects(int count) {
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects += fmt::format(R"({}{{"name": "M{}", "components": [{{"type": "HookLogger"}}]}})", i ? ",\n" : "", i);
    return R"({"objects": [)" + objects + "]}";
}

// A content folder with a start-up scene holding one ordinary and one surviving object, a large
// menu scene and a broken gameplay scene.
struct Content {
    TempFolder folder;
    Content() {
        folder.write("build_list.json", R"({"scenes": [{"name": "startup", "file": "startup.json"},
            {"name": "menu", "file": "menu.json"}, {"name": "gameplay", "file": "gameplay.json"}]})");
        folder.write("startup.json", R"({"objects": [{"name": "Old", "components": [{"type": "HookLogger"}]},
            {"name": "Survivor", "keepAcrossLoads": true}]})");
        folder.write("menu.json", manyObjects(150));
        // "Nope" is registered nowhere, so this scene is valid JSON that fails only when its
        // component type is looked up.
        folder.write("gameplay.json", R"({"objects": [{"name": "G", "components": [{"type": "Nope"}]}]})");
    }
    std::string list() const { return folder.file("build_list.json"); }
};

TEST(SceneManager, AsyncLoadHoldsAtNinetyUntilAllowedThenReplacesTheScene) {
    Content content;
    World world;
    auto& scenes = world.addService<SceneManager>(world, content.list());
    scenes.setObjectsPerFrame(10);
    // The immediate load needs no frame: its objects can be found on the very next lines.
    ASSERT_TRUE(scenes.loadScene(0));
    // Held as Ref, not as raw pointers, because a Ref turns false once its object is destroyed,
    // and that is checked after the switch.
    Ref<GameObject> old(world.find("Old"));
    Ref<GameObject> survivor(world.find("Survivor"));
    ASSERT_TRUE(old && survivor);

    auto load = scenes.loadSceneAsync(1);
    // Must be cleared before the frames run, or the load would activate as soon as the build is
    // complete.
    load->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 40; ++i) {
        world.frame(0.016);
        progress.push_back(load->progress());
    }
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.1f && p < 0.8f; }))
        << "the build is spread over frames";
    EXPECT_EQ(progress.back(), 0.9f);
    // One frame parses, fifteen build 10 objects each; the last of them ends at 0.9.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 0.9f), 40 - 15);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(old->activeInHierarchy()) << "the old scene runs on while activation is withheld";
    EXPECT_FALSE(world.log().contains("awake M")) << "the new objects wait inactive";
    EXPECT_EQ(scenes.activeSceneIndex(), 0);

    load->allowSceneActivation = true;
    world.frame(0.016);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_FALSE(old) << "the old scene is destroyed";
    EXPECT_TRUE(survivor) << "objects kept across loads stay";
    EXPECT_TRUE(world.log().contains("awake M0") && world.log().contains("awake M149"));
    EXPECT_TRUE(world.find("M149") && world.find("M149")->activeInHierarchy());
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_EQ(scenes.activeSceneName(), "menu");
}

// Building by the clock: a budget far beyond what 150 objects cost builds them all in the frame
// after the one that starts the read; a budget spent at once still builds one batch of 8 a frame.
TEST(SceneManager, AnAsyncLoadBuiltByTheClockTakesTheFramesItsBudgetAllows) {
    struct Case {
        double secondsPerFrame;
        int framesToNinety;
    };
    // The tiny budget needs 19 batches, as 18 x 8 = 144 leaves 6 objects over; with the frame that
    // starts the read this makes 20.
    for (const Case& c : {Case{10.0, 2}, Case{1e-12, 1 + 19}}) {
        Content content;
        World world;
        auto& scenes = world.addService<SceneManager>(world, content.list());
        scenes.setBuildTimePerFrame(c.secondsPerFrame);
        ASSERT_TRUE(scenes.loadScene(0));
        auto load = scenes.loadSceneAsync(1);
        load->allowSceneActivation = false;
        // The loop below stops at 100 frames, so a stalled load fails the comparison instead of
        // hanging the test.
        int frames = 0;
        while (load->progress() < 0.9f && frames < 100) world.frame(0.016), ++frames;
        EXPECT_EQ(frames, c.framesToNinety) << c.secondsPerFrame << " s a frame";
        load->allowSceneActivation = true;
        world.frame(0.016);
        EXPECT_TRUE(load->isDone());
        EXPECT_TRUE(world.find("M149") && world.find("M149")->activeInHierarchy());
    }
}

// A burning wreck's smoke, a point effect and one on an object kept across loads: the replaced
// scene's two end with it at once, particles and all (a dialog over the next scene may stop the
// time that would have let them die out); the kept object's goes on.
TEST(SceneManager, AReplacedSceneTakesItsEffectsWithIt) {
    Content content;
    World world;
    auto& scenes = world.addService<SceneManager>(world, content.list());
    ASSERT_TRUE(scenes.loadScene(0));
    Effects& effects = Effects::of(world);
    EmitterSettings puffs;
    puffs.mesh = "box";
    puffs.rate = 20;
    puffs.duration = 1;
    // Far longer than the six frames of 0.1 run here, so no particle dies of age and a drop in
    // their number means they were removed.
    puffs.lifetime = {5, 5};
    effects.define("smoke", EffectDefinition{true, {puffs}});
    const EffectHandle wreck = effects.attach("smoke", world.find("Old")->transform());
    const EffectHandle spot = effects.spawn("smoke", {0, 0, 0});
    const EffectHandle kept = effects.attach("smoke", world.find("Survivor")->transform());
    for (int i = 0; i < 5; ++i) world.frame(0.1);
    const std::size_t particlesBefore = effects.liveParticles();
    ASSERT_GT(particlesBefore, 0u);

    ASSERT_TRUE(scenes.loadScene(1));
    world.frame(0.1);
    EXPECT_FALSE(effects.playing(wreck));
    EXPECT_FALSE(effects.playing(spot));
    EXPECT_TRUE(effects.playing(kept));
    EXPECT_EQ(effects.liveEffects(), 1u);
    // A third of them, and those born in the frame since.
    EXPECT_LE(effects.liveParticles(), particlesBefore / 3 + 3) << "only the kept effect's particles are left";
}

TEST(SceneManager, ABrokenSceneFailsAndThePreviousSceneKeepsRunning) {
    Content content;
    World world;
    auto& scenes = world.addService<SceneManager>(world, content.list());
    ASSERT_TRUE(scenes.loadScene(0));

    auto load = scenes.loadSceneAsync("gameplay");
    for (int i = 0; i < 5; ++i) world.frame(0.016);
    EXPECT_TRUE(load->failed());
    // A failed load does not count as done, so code that waits for isDone alone would wait
    // forever; it has to look at failed too.
    EXPECT_FALSE(load->isDone());
    EXPECT_FALSE(scenes.loadScene(2));
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    ASSERT_NE(world.find("Old"), nullptr);
    EXPECT_TRUE(world.find("Old")->activeInHierarchy());
    EXPECT_EQ(world.find("G"), nullptr);
    EXPECT_TRUE(world.log().contains(
        fmt::format("scene file '{}': at /objects/0/components/0/type: expected a component type; \"Nope\" is not one",
                    content.folder.file("gameplay.json"))));
}

// The broken scene serves as a probe: its error can appear only once the file's content has been
// taken over, which tells the two frames apart.
TEST(SceneManager, TheFrameThatStartsALoadLeavesTheFileToAWorkerAndTheNextTakesItOver) {
    Content content;
    World world;
    auto& scenes = world.addService<SceneManager>(world, content.list());
    auto load = scenes.loadSceneAsync("gameplay");
    world.frame(0.016);
    EXPECT_FALSE(load->failed()) << "nothing of the file is judged in the first frame";
    EXPECT_TRUE(world.log().lines().size() == 1 && world.log().contains("loading"));
    // No loop waits for the worker here; the second frame itself must have the result, however
    // slow the read was.
    world.frame(0.016);
    EXPECT_TRUE(load->failed());
    EXPECT_TRUE(world.log().contains("\"Nope\" is not one"));
}

TEST(SceneManager, UnknownScenesFailWithAClearError) {
    Content content;
    World world;
    auto& scenes = world.addService<SceneManager>(world, content.list());
    EXPECT_EQ(scenes.sceneCount(), 3);
    EXPECT_FALSE(scenes.loadScene(7));
    EXPECT_TRUE(world.log().contains("no scene with build index 7: the build list has 3"));
    // The handle comes back already failed, without a frame being run, for an index below zero as
    // for an unknown name.
    EXPECT_TRUE(scenes.loadSceneAsync(-1)->failed());
    EXPECT_TRUE(scenes.loadSceneAsync("credits")->failed());
    EXPECT_TRUE(world.log().contains("no scene named 'credits' in the build list"));
}

TEST(SceneManager, LoadsRunOneAfterTheOther) {
    Content content;
    World world;
    auto& scenes = world.addService<SceneManager>(world, content.list());
    auto menu = scenes.loadSceneAsync(1);
    auto startup = scenes.loadSceneAsync(0);
    // Both loads were requested before the first frame. The later one must wait for the menu to
    // finish, and its scene is the one left standing.
    for (int i = 0; i < 10 && !startup->isDone(); ++i) world.frame(0.016);
    EXPECT_TRUE(menu->isDone() && startup->isDone());
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    EXPECT_EQ(world.find("M0"), nullptr) << "the menu was replaced by the later load";
    EXPECT_NE(world.find("Old"), nullptr);
}

// The frame a load ends on depends on how much the scene holds and on what ran before it; the scene's
// first fixed steps must not, or adding an object anywhere in a scene would change how its fights go.
TEST(SceneManager, ASceneStepsTheSameWayHoweverLongItsLoadTook) {
    TempFolder folder;
    folder.write("build_list.json", R"({"scenes": [{"name": "fight", "file": "fight.json"}]})");
    folder.write("fight.json", R"({"objects": [{"name": "Stepper", "components": [{"type": "StepRecorder"}]}]})");
    // Runs one whole life of a world: idle frames, the load, then 12 more frames. The recorder
    // counts from the frame it woke in, so results can be compared although the absolute frame
    // numbers differ.
    const auto firstSteps = [&](int idleFrames) {
        World world;
        auto& scenes = world.addService<SceneManager>(world, folder.file("build_list.json"));
        for (int i = 0; i < idleFrames; ++i) world.frame(1.0 / 60);
        auto load = scenes.loadSceneAsync(0);
        while (!load->isDone()) world.frame(1.0 / 60);
        for (int i = 0; i < 12; ++i) world.frame(1.0 / 60);
        // The vector is returned by value, which is necessary because the world and its component
        // are gone when the lambda ends.
        return world.find("Stepper")->getComponent<testing::StepRecorder>()->stepFrames;
    };
    const std::vector<std::int64_t> reference = firstSteps(0);
    // Without this check, runs that never took a fixed step would all compare equal.
    ASSERT_FALSE(reference.empty());
    // Up to 6 idle frames shift the load's start by as much as 6 / 60 = 0.1 seconds, so it begins
    // at different points between fixed steps.
    for (int idle = 1; idle <= 6; ++idle) EXPECT_EQ(firstSteps(idle), reference) << idle << " frames before the load";
}

TEST(SceneManager, ABadBuildListLeavesNoScenes) {
    TempFolder folder;
    folder.write("build_list.json", R"({"scenes": [{"name": "a"}]})");
    World world;
    auto& scenes = world.addService<SceneManager>(world, folder.file("build_list.json"));
    // The one entry lacks its "file", which leaves the list empty; the manager is still usable and
    // simply refuses index 0.
    EXPECT_EQ(scenes.sceneCount(), 0);
    EXPECT_TRUE(world.log().contains("at /scenes/0: expected {\"name\": \"...\", \"file\": \"...\"}"));
    EXPECT_FALSE(scenes.loadScene(0));
}

}  // namespace
}  // namespace quarn
