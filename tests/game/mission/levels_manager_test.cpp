// The campaign's level manager: which level plays, the fight's start, the player at the level's start,
// the level brought to life when its briefing closes, and a level the scene does not have.
#include "app/game_services.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/mission/levels_manager.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/shooter_events.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace quarn::game {
namespace {

// Keeps the whole history of calls in order, so a test can tell "off, then on" from a crosshair
// that was simply left on.
struct CrosshairProbe : Component, LauncherCrosshair {
    std::vector<bool> shown;
    void setCrosshairShown(bool on) override { shown.push_back(on); }
};

// The initializer runs before main, so the probe type is known to reflection before a test creates
// a scene. The constant's value is never read; it exists so that the lambda runs.
const bool registered = [] {
    reflectComponent<CrosshairProbe>("CrosshairProbe");
    return true;
}();

// Three levels under a manager, a controller and a bare player, built in code; no HUD, so a level
// comes to life as soon as the manager starts.
class LevelsManagerScene : public ::testing::Test {
protected:
    // Gameplay, third in the build list, is an empty file because these tests make its objects in
    // code. The menu holds one object, MenuMarker, whose appearance proves that the menu was
    // loaded. The game mode is static and outlives a test, so each fixture sets it again.
    LevelsManagerScene() {
        world.addService<PreferenceStore>(data.path(), world.log());
        world.log().addSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        content.write("scenes/build_list.json", R"({"scenes": [{"name": "startup", "file": "empty.json"},
            {"name": "menu", "file": "menu.json"}, {"name": "gameplay", "file": "empty.json"}]})");
        content.write("scenes/empty.json", R"({"objects": []})");
        content.write("scenes/menu.json", R"({"objects": [{"name": "MenuMarker"}]})");
        scenes = &world.addService<SceneManager>(world, content.file("scenes/build_list.json"));
        GameConfiguration::gameMode = GameMode::Campaign;
    }
    // Both references are static, while the objects they name belong to this fixture's world. This
    // body runs before the members are destroyed, so the references are dropped while the world
    // still exists.
    ~LevelsManagerScene() override {
        GameController::Instance.reset();
        LevelController::instance.reset();
    }

    // missing: a level number whose entry is left empty, as a level without its file yet.
    void build(bool customLevel = false, int levelNumber = 1, int missing = 0) {
        buildWith([](int, LevelController& level) { level.totalEnemiesCount = 5; }, customLevel, levelNumber, missing);
    }
    // Each level's controller set up by `setUp` before the scene comes to life.
    void buildWith(const std::function<void(int, LevelController&)>& setUp, bool customLevel = false, int levelNumber = 1,
                   int missing = 0) {
        GameObject& scene = world.createObject("Gameplay", nullptr, false);
        player = &world.createObject("Player", &scene.transform());
        GameObject& managerObject = world.createObject("LevelsManager", &scene.transform(), false);
        manager = &managerObject.addComponent<LevelsManager>();
        manager->SetCustomLevel = customLevel;
        manager->levelNumber = levelNumber;
        for (int n = 1; n <= 3; ++n) {
            GameObject& root = world.createObject("Level " + std::to_string(n), &scene.transform());
            auto& level = root.addComponent<LevelController>();
            GameObject& start = world.createObject("Start", &root.transform());
            start.transform().setPosition({float(n) * 10, 0, -5});
            level.playerStartingPosition = &start.transform();
            setUp(n, level);
            if (n == 3) crosshair = &root.addComponent<CrosshairProbe>();
            manager->levels.push_back(n == missing ? Ref<GameObject>() : Ref<GameObject>(&root));
        }
        GameObject& holder = world.createObject("GameController", &scene.transform());
        controller = &holder.addComponent<GameController>();
        controller->levelsManager = &managerObject;
        controller->fpsPlayer = player;
        controller->MainPlayer = player;
        scene.setActive(true);  // the manager's creation step runs now, its start in the next frame
    }
    bool active(int n) const { return manager->levels[n - 1]->activeSelf(); }
    int logged(std::string_view fragment) const {
        return int(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }

    // Order matters here: members are destroyed from last to first. The log lines and folders are
    // declared before the world and so outlive it, which lets the sink still append while the
    // world shuts down. The scope comes after the world because it refers to it.
    quarn::testing::TempFolder data, content;
    std::vector<std::string> log;
    World world;
    CurrentWorldScope scope{world};
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    SceneManager* scenes = nullptr;
    GameObject* player = nullptr;
    LevelsManager* manager = nullptr;
    GameController* controller = nullptr;
    CrosshairProbe* crosshair = nullptr;
};

// Without a custom level the stored number decides; with one, the manager's own number wins and is
// written back. In the third case 1 is stored, the manager is fixed to 3, level 3 plays and
// CurrentLevel then reads 3.
TEST_F(LevelsManagerScene, TheCurrentLevelPlaysFromItsStartAndTheOthersStayOff) {
    struct Case {
        int stored;
        bool custom;
        int customNumber;
        int plays;
    } cases[] = {{1, false, 1, 1}, {2, false, 1, 2}, {1, true, 3, 3}, {2, true, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << (c.custom ? " custom " : " ") << c.customNumber);
        // All the passes share one world, so the controller of the previous pass is let go before
        // build makes another.
        GameController::Instance.reset();
        GameConfiguration::CurrentLevel(c.stored);
        build(c.custom, c.customNumber);
        // One frame is enough: creation ran inside build, and the start step runs in the first
        // frame after it.
        world.frame(1.0 / 60);
        EXPECT_EQ(GameConfiguration::CurrentLevel(), c.plays) << "a fixed level is stored as the current one";
        EXPECT_EQ(manager->levelCount(), 3);
        ASSERT_NE(manager->level.get(), nullptr);
        EXPECT_EQ(&manager->level->gameObject(), manager->levels[c.plays - 1].get());
        EXPECT_EQ(controller->gameStatus, GameStatus::Playing);
        EXPECT_TRUE(player->activeSelf());
        EXPECT_EQ(manager->fpsPlayerTransform.get(), &player->transform());
        EXPECT_EQ(player->transform().position(), glm::vec3(float(c.plays) * 10, 0, -5));
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(active(n), n == c.plays) << "level " << n;
        // The extra frame lets the destruction finish, so the next pass does not find two Gameplay
        // roots.
        world.destroy(*world.find("Gameplay"));
        world.frame(1.0 / 60);
    }
}

// The exact history is compared at two moments. The single false is recorded inside build, before
// a frame has run, and the true comes with the first frame, when the level goes live. A repeated
// call would fail the comparison too.
TEST_F(LevelsManagerScene, APlaneLevelsCrosshairIsOffUntilTheLevelComesToLife) {
    GameConfiguration::CurrentLevel(3);
    build();
    EXPECT_EQ(crosshair->shown, (std::vector<bool>{false}));
    world.frame(1.0 / 60);
    EXPECT_EQ(crosshair->shown, (std::vector<bool>{false, true}));
}

// Three ways to ask for a level that cannot play: 4 is past the end, 0 is before the first, and 2
// is in range but has an empty entry. The reported text changes with the gap, from a range "1 to
// 3" to a list "1, 3".
TEST_F(LevelsManagerScene, ALevelTheSceneDoesNotHaveIsReportedAndTheGameGoesHome) {
    struct Case {
        int current, missing;
        const char* has;
    } cases[] = {{4, 0, "3 levels (1 to 3)"}, {0, 0, "3 levels (1 to 3)"}, {2, 2, "2 levels (1, 3)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // The lines of the previous pass are dropped, so the count of one below belongs to this
        // pass.
        log.clear();
        GameController::Instance.reset();
        GameConfiguration::CurrentLevel(c.current);
        build(false, 1, c.missing);
        // Checked before a frame runs, so the report has to come from the creation step, and
        // exactly once.
        EXPECT_EQ(logged(fmt::format("campaign level {} is not in the gameplay scene: it has {}", c.current, c.has)), 1);
        EXPECT_EQ(manager->level.get(), nullptr);
        EXPECT_EQ(controller->gameStatus, GameStatus::NotStarted) << "no fight starts";
        for (int n = 1; n <= 3; ++n)
            if (n != c.missing) EXPECT_FALSE(active(n));
        // Loading the menu takes some frames. The loop stops as soon as the marker exists and
        // gives up after 30 frames, half a second of game time.
        for (int i = 0; i < 30 && !world.find("MenuMarker"); ++i) world.frame(1.0 / 60);
        EXPECT_NE(world.find("MenuMarker"), nullptr) << "the menu is loaded";
    }
}

// A level with no enemies to count would be won at its first kill (or at none): refused, as a level
// the scene lacks is.
TEST_F(LevelsManagerScene, ALevelWithoutEnemiesToWinOnIsRefusedAndTheGameGoesHome) {
    const struct {
        int level, enemies;
    } cases[] = {{2, 0}, {3, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemies);
        log.clear();
        GameController::Instance.reset();
        GameConfiguration::CurrentLevel(c.level);
        buildWith([&](int n, LevelController& level) { level.totalEnemiesCount = n == c.level ? c.enemies : 5; });
        EXPECT_EQ(logged(fmt::format("campaign level {}: totalEnemiesCount is {}: expected at least one enemy", c.level, c.enemies)), 1);
        EXPECT_EQ(manager->level.get(), nullptr);
        EXPECT_EQ(controller->gameStatus, GameStatus::NotStarted) << "no fight starts";
        for (int i = 0; i < 30 && !world.find("MenuMarker"); ++i) world.frame(1.0 / 60);
        EXPECT_NE(world.find("MenuMarker"), nullptr) << "the menu is loaded";
    }
}

// The real gameplay scene: the briefing shows over the waiting level and keeps the player standing at
// the start; closing it brings the level to life and frees the player's legs.
TEST(GameplayLevelStart, TheBriefingHoldsThePlayerAtTheStartUntilItCloses) {
    quarn::testing::TempFolder data;
    World world{3};
    CurrentWorldScope scope{world};
    ASSERT_TRUE(app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
    GameConfiguration::gameMode = GameMode::Campaign;
    ASSERT_TRUE(world.service<SceneManager>()->loadScene(2));
    // Advances in fixed steps of 1/60 s, so a run of one second is about sixty frames however fast
    // the machine is.
    const auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) world.frame(1.0 / 60);
    };
    run(1.0);
    auto* manager = world.findObjectOfType<LevelsManager>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->level.get(), nullptr);
    GameObject& level = manager->level->gameObject();
    Transform& start = *manager->level->playerStartingPosition;
    auto* legs = world.findObjectOfType<shooter::FPSMovement>(true);
    ASSERT_NE(legs, nullptr);
    EXPECT_FALSE(level.activeSelf());
    EXPECT_FALSE(legs->enabled()) << "the level's ground is not there yet";
    // The first check is tight, as the player is held in place. After the release the tolerance
    // grows to 0.3, because the body then settles onto the ground.
    EXPECT_LT(glm::distance(legs->transform().position(), start.position()), 0.05f);
    EXPECT_NE(world.find("InGameUi/Popup/Dialog"), nullptr) << "the briefing shows";

    manager->ActiveLevel();  // what the briefing's Ok runs
    run(1.0);
    EXPECT_TRUE(level.activeSelf());
    EXPECT_TRUE(legs->enabled());
    EXPECT_LT(glm::distance(legs->transform().position(), start.position()), 0.3f) << "standing on the level's ground";
    // There is no fixture here to clear the static references, so the test does it while its world
    // still exists.
    GameController::Instance.reset();
    LevelController::instance.reset();
}

std::string textAt(World& world, const char* path) {
    GameObject* object = world.find(path);
    Text* text = object ? object->getComponent<Text>() : nullptr;
    return text ? text->text : "(no text at " + std::string(path) + ")";
}

// Every level of the real scene starts as its record says: the briefing names the mission and says
// the level's text, the top bar shows the timer only on a timed level, and a stealth level hides the stick.
TEST(GameplayLevelStart, EveryLevelStartsWithItsBriefingTimerAndStick) {
    // Each level gets its own world and data folder, so preferences saved by one level cannot
    // influence the next.
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(number);
        quarn::testing::TempFolder data;
        World world{3};
        CurrentWorldScope scope{world};
        ASSERT_TRUE(app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
        GameConfiguration::gameMode = GameMode::Campaign;
        // The level has to be chosen before the scene loads, because the manager picks its level
        // during its creation step.
        GameConfiguration::CurrentLevel(number);
        ASSERT_TRUE(world.service<SceneManager>()->loadScene(2));
        for (int i = 0; i < 30; ++i) world.frame(1.0 / 60);
        auto* manager = world.findObjectOfType<LevelsManager>();
        // The order of the conditions protects the index: the manager must exist and the number
        // must be within the list before the entry is read. The manager itself can be gone, since
        // a level the scene does not have sends the game to the menu.
        if (!manager || number > manager->levelCount() || !manager->levels[number - 1]) continue;  // not built yet
        ASSERT_NE(manager->level.get(), nullptr);
        const LevelController& level = *manager->level;
        EXPECT_EQ(textAt(world, "InGameUi/Popup/Banner/Text"), "Mission " + std::to_string(number));
        EXPECT_EQ(textAt(world, "InGameUi/Popup/Dialog/Description"), level.missionDetails);
        // The lookup must return the timer even when it is off, because an untimed level is
        // expected to keep it inactive. The same holds for the stick on a stealth level.
        GameObject* timer = world.findAnywhere("InGameUi/TopBar/Timer");
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->activeSelf(), level.UsingTime);
        GameObject* stick = world.findAnywhere("ControlsCanvas/CombatControls/Joystick");
        ASSERT_NE(stick, nullptr);
        EXPECT_EQ(stick->activeSelf(), !level.StelthMission);
        GameController::Instance.reset();
        LevelController::instance.reset();
    }
}

// Replay and Next load the gameplay scene over itself: the new scene's controllers take over from the
// old ones, which are still being destroyed while the new scene is created.
TEST(GameplayLevelStart, AReloadedSceneHasItsOwnControllersAndTheyNameTheEnemies) {
    quarn::testing::TempFolder data;
    World world{3};
    CurrentWorldScope scope{world};
    ASSERT_TRUE(app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
    GameConfiguration::gameMode = GameMode::Campaign;
    auto& scenes = *world.service<SceneManager>();
    // The first pass loads into a fresh world, the second over the scene just loaded, so the same
    // checks cover a plain start and a replay.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(scenes.loadScene(2));
        world.frame(1.0 / 60);
        auto* manager = world.findObjectOfType<LevelsManager>();
        ASSERT_NE(manager, nullptr);
        GameController* controller = GameController::Instance.get();
        ASSERT_NE(controller, nullptr);
        // Guards against the static reference still naming the controller of the scene that is
        // going away.
        EXPECT_FALSE(controller->gameObject().destroying());
        // Ties the controller to the manager of its own scene; a controller holding the old
        // scene's manager would fail here.
        EXPECT_EQ(&controller->levelsManager->getComponent<LevelsManager>()->gameObject(), &manager->gameObject());
        EXPECT_EQ(controller->gameStatus, GameStatus::Playing) << "this scene's fight started";
        manager->ActiveLevel();  // the briefing closed: the level's controller is created
        ASSERT_NE(LevelController::instance.get(), nullptr);
        EXPECT_EQ(LevelController::instance.get(), manager->level.get());
        // The name provider belongs to the world and not to a scene, so the second pass also shows
        // that it is set after the first scene has been replaced.
        EXPECT_TRUE(shooter::ShooterEvents::of(world).nameProvider) << "the enemies get names";
    }
    GameController::Instance.reset();
    LevelController::instance.reset();
}

}  // namespace
}  // namespace quarn::game
