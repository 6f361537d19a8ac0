// The match on a small island of its own: a flat ground with its navigation mesh, the real mission
// controller and HUD, opponents waiting in their spawners, and a zone object on a schedule.
#include "game/royale/battle_royale_manager.h"
#include "game/royale/zone_damage.h"

#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/prefab_library.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_paths.h"
#include "engine/ui/text.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/minimap/map_zone.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_outfit.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/vehicle/fighter_driver.h"
#include "kits/vehicle/vehicle_damage.h"
#include "tests/support/fight_scene.h"
#include "tests/support/temp_folder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace quarn::game {
namespace {

// A width, not a radius: a zone object scaled to 60 has its wall 30 m from the centre, which is
// why the tests place things at 45 m to be outside and at 20 m to be inside. Its height is half of
// this, 30.
constexpr float kZoneScale = 60;
// On foot they wait at x = -10, 0 and 10 with z = 20, so they begin inside the 30 m wall.
constexpr int kOpponents = 3;

// One entry of the match's schedule. The start counts in match seconds from the landing, not from
// the loading of the scene, and the size is a diameter like kZoneScale.
struct ZoneRow {
    const char* name;
    float start;
    float size;  // width and depth; the height stays kZoneScale / 2
};

// Opponent 0 may start at the wheel of a car of the island's kind, parked at the route's first point.
struct DriverRow {
    // A route that isn't empty needs at least two points, because the car's heading is worked out
    // from the first leg.
    std::vector<glm::vec3> route;  // empty: every opponent on foot
};

// Builds the match in its constructor and leaves it in the drop; a test calls land() to begin the
// fight. Services, ground, navigation mesh and game mode are set up before the scene is loaded,
// since the components in it depend on them. The destructor puts the static state back for the
// next scene.
class MatchScene : public quarn::testing::FightScene {
public:
    // With the default schedule the zone goes from 60 to 40 at 30 s and from 40 to 20 at 60 s,
    // with everyone on foot.
    explicit MatchScene(std::vector<ZoneRow> schedule = {{"First", 30, 40}, {"Second", 60, 20}}, DriverRow driver = {}) {
        world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        world.addService<PreferenceStore>(folder.path(), world.log());
        input = &world.addService<Input>(world);
        input->loadBindings(std::string(QUARN_SOURCE_DIR) + "/content/input.json");
        // Keeps a copy of each line the world logs from here on, so logged() can look for it
        // afterwards.
        world.log().addSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
        ground(120);
        buildNav();
        // Static state, set before the load so that the mission controller finds the match mode
        // when it comes to life, and set back in the destructor.
        GameConfiguration::gameMode = GameMode::BattleRoyale;
        world.setActiveScene(world.createScene());
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and can't be
        // used in a constructor.
        EXPECT_TRUE(loadSceneText(world, world.activeScene(), "match_test.json", sceneText(schedule, driver), &error))
            << error;
        // Can be read only after the load has created the components. These are plain pointers to
        // objects that live in the world, valid as long as this scene.
        manager = BattleRoyaleManager::Instance.get();
        controller = GameController::Instance.get();
        hud = InGameUiManager::Instance.get();
        run(kFrame);
    }
    // Runs before the members and the base with its world are destroyed, so no static instance is
    // left pointing into a world that is gone. A test makes several of these scenes in a row, and
    // the mode would carry over too.
    ~MatchScene() {
        BattleRoyaleManager::Instance.reset();
        GameController::Instance.reset();
        InGameUiManager::Instance.reset();
        GameConfiguration::gameMode = GameMode::Campaign;
    }

    // Writes the scene as JSON. In the format strings a doubled brace stands for a literal one and
    // a single pair takes an argument, so the arguments must keep the order of the gaps: car,
    // zones, three scales, spawner paths, spawners.
    static std::string sceneText(const std::vector<ZoneRow>& schedule, const DriverRow& driver) {
        std::string zones, spawners, spawnerPaths, car;
        std::string route;
        for (const glm::vec3& p : driver.route) route += fmt::format("{}[{}, {}, {}]", route.empty() ? "" : ",", p.x, p.y, p.z);
        // Places opponent i. With a route, opponent 0 stands 2 m to the -x side of its first
        // point, next to the parked car: a route from (-40, 0, -45) puts it at (-42, 0, -45).
        const auto opponentAt = [&](int i) {
            if (i > 0 || driver.route.empty()) return fmt::format("[{}, 0, 20]", -10 + 10 * i);
            return fmt::format("[{}, 0, {}]", driver.route[0].x - 2, driver.route[0].z);
        };
        // The text begins with a comma because it follows the NpcOutfit entry in the component
        // list; for an opponent on foot it is empty and the list stays valid JSON. The car is
        // referred to by its object name, so "Road Car" must match the name given below.
        const auto driving = [&](int i) {
            if (i > 0 || driver.route.empty()) return std::string();
            return fmt::format(R"(, {{"type": "FighterDriver", "fields": {{"car": "Road Car", "route": [{}]}}}})", route);
        };
        // Turns the parked car along the first leg of the route. The yaw is atan2 of the x and z
        // differences, with 0 facing +z: a leg from (-45, -45) to (-30, -30) gives 45 degrees, one
        // from z = -10 to z = -25 gives 180. The text ends in a comma because the next object
        // follows it directly.
        if (!driver.route.empty()) {
            const glm::vec3 from = driver.route[0], to = driver.route[1];
            car = fmt::format(R"({{"prefab": "prefabs/vehicles/saloon_red.json", "name": "Road Car",
                "transform": {{"position": [{}, 0.6, {}], "rotation": [0, {}, 0]}}}},)",
                              from.x, from.z, glm::degrees(std::atan2(to.x - from.x, to.z - from.z)));
        }
        // The height asked for is the one the zone object already has, 30, so a shrink has only
        // width and depth to change.
        for (const ZoneRow& z : schedule)
            zones += fmt::format(R"({}{{"name": "{}", "StartTimeSeconds": {}, "size": [{}, {}, {}]}})",
                                 zones.empty() ? "" : ",", z.name, z.start, z.size, kZoneScale / 2, z.size);
        // Each opponent is the child of an inactive spawner, so it takes no part until the spawner
        // is switched on after the landing.
        for (int i = 0; i < kOpponents; ++i) {
            spawners += fmt::format(R"({}{{"name": "S{}", "active": false, "children": [
                {{"name": "Opponent {}", "transform": {{"position": {}}},
                  "components": [{{"type": "NpcOutfit"}}{}]}}]}})",
                                    i ? "," : "", i, i, opponentAt(i), driving(i));
            // Full paths from the scene's root, in the order of the opponents' indices, so S0
            // holds the opponent that may drive.
            spawnerPaths += fmt::format(R"({}"Royale/Opponents/S{}")", i ? "," : "", i);
        }
        // The match and the HUD are written as inactive and are brought up by the running game.
        // "Landed" is the player on foot; "Diver" stands for the body that glides down, and is
        // tilted on purpose (30 and 10 degrees beside its heading of 90) so a test can see what
        // the landing keeps of it.
        return fmt::format(R"({{"objects": [{}
            {{"name": "GameController", "components": [{{"type": "GameController", "fields": {{
                "battleRoyaleManager": "Royale", "inGameUiManager": "InGameUi", "fpsPlayer": "Landed"}}}}]}},
            {{"prefab": "prefabs/hud/in_game_ui.json", "name": "InGameUi", "active": false}},
            {{"name": "Landed", "components": [{{"type": "FPSPlayer"}}]}},
            {{"name": "Diver", "transform": {{"position": [5, 0.2, -7], "rotation": [30, 90, 10]}}}},
            {{"name": "Royale", "active": false, "components": [{{"type": "BattleRoyaleManager", "fields": {{
                "Esc": {{"path": "Royale/Opponents", "component": "EnemySpawnersController"}},
                "ParacuteController": "Royale/DropIn", "safeZoneObject": "Royale/Zone", "zones": [{}]}}}}],
             "children": [
                {{"name": "DropIn", "active": false}},
                {{"name": "Zone", "transform": {{"position": [0, 0, 0], "scale": [{}, {}, {}]}}}},
                {{"name": "Opponents", "active": false, "components": [
                    {{"type": "EnemySpawnersController", "fields": {{"spawners": [{}]}}}}], "children": [{}]}}]}}
        ]}})",
                           car, zones, kZoneScale, kZoneScale / 2, kZoneScale, spawnerPaths, spawners);
    }

    GameObject* object(const std::string& path) const { return findInScene(world, world.activeScene(), path); }
    Transform& zone() const { return object("Royale/Zone")->transform(); }
    // Takes a path below the HUD's root, while shown() takes one from the scene's root. When there
    // is no text it returns a message with the path, so a failed comparison names the missing
    // object and the test doesn't crash.
    std::string hudText(const std::string& path) const {
        GameObject* o = object("InGameUi/" + path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    // Asks for the whole chain of parents: an active object below an inactive one is not shown. An
    // object that isn't found reads as not shown.
    bool shown(const std::string& path) const {
        GameObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    // Matches the start of a line only, as rfind with position 0 can find nothing further on. A
    // test can so leave out the part that varies, such as the coordinates after "Zone 0 Safe point
    // 0(".
    bool logged(std::string_view start) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    // Ends the drop by handing over the diver's place. The match clock has already moved by about
    // 0.2 s on return, which is why the tests run for a target time minus m.Timer and not for the
    // target time itself.
    void land() {
        manager->StartGame(object("Diver")->transform());
        run(0.2);  // the spawners bring the opponents one frame apart
    }
    // The opponents registered at this moment. A killed one drops out of the list, so the indices
    // are good only until the next kill.
    std::vector<shooter::NpcBrain*> opponents() { return shooter::NpcManager::of(world)->brains(); }
    // Holds the key for one frame and then releases it for one, so that a second call counts as a
    // new press and not as the same key held down. It has its forced-shrink meaning only while the
    // debug bindings are on.
    void pressForceShrink() {
        input->injectKey("S", true);
        run(kFrame);
        input->injectKey("S", false);
        run(kFrame);
    }

    std::vector<std::string> lines;
    // Holds the preferences of this scene alone, so kills, losses and deaths start from zero with
    // each new scene.
    quarn::testing::TempFolder folder;
    Input* input = nullptr;
    BattleRoyaleManager* manager = nullptr;
    GameController* controller = nullptr;
    InGameUiManager* hud = nullptr;
    // As a member it is in place before the constructor's body loads the scene, and as the last
    // one declared it is the first to be destroyed.
    CurrentWorldScope scope{world};
};

TEST(BattleRoyaleMatch, TheDropComesFirstAndTheLandingStartsTheFightOnce) {
    MatchScene scene;
    BattleRoyaleManager& m = *scene.manager;
    EXPECT_TRUE(scene.shown("Royale")) << "the mode's controller switches the match on";
    EXPECT_TRUE(scene.shown("Royale/DropIn"));
    EXPECT_FALSE(scene.shown("Royale/Zone")) << "no zone during the drop";
    EXPECT_EQ(m.targetSize, glm::vec3(kZoneScale, kZoneScale / 2, kZoneScale));
    EXPECT_EQ(m.BattleRoyaleStats.CurrentZone, "Not Started");
    EXPECT_EQ(m.BattleRoyaleStats.SafeZoneStatus, "Dis-Active");
    EXPECT_EQ(m.totalEnemiesCount, kOpponents);
    // The debug key is switched on here so that the check below shows the drop holding the shrink
    // back, not a missing binding.
    scene.input->setDebugBindings(true);
    scene.pressForceShrink();
    EXPECT_FALSE(m.zones[0].isStarted) << "the forced shrink waits for the match";
    scene.run(10);
    EXPECT_EQ(m.Timer, 0) << "the clock stands still during the drop";

    scene.land();
    EXPECT_TRUE(scene.shown("Royale/Zone"));
    EXPECT_EQ(scene.controller->gameStatus, GameStatus::Playing);
    // The player takes over the diver's position and heading but not its tilt: a yaw of 90 degrees
    // turns forward from +z to +x, and an up vector whose dot product with the world's is 1 has no
    // lean.
    const Transform& player = scene.object("Landed")->transform();
    EXPECT_EQ(player.position(), glm::vec3(5, 0.2f, -7));
    EXPECT_NEAR(glm::dot(player.up(), glm::vec3(0, 1, 0)), 1, 1e-4) << "upright, whatever the glide's tilt";
    EXPECT_NEAR(player.forward().x, 1, 1e-4) << "facing the diver's heading";
    EXPECT_EQ(scene.opponents().size(), static_cast<std::size_t>(kOpponents));
    EXPECT_EQ(scene.hudText("TopBar/Enemies/Value"), "3/3");
    EXPECT_EQ(scene.hudText("TopBar/Kills/Value"), "0");
    EXPECT_FALSE(scene.shown("InGameUi/TopBar/Timer")) << "a match shows no count-down";

    // Moves the diver and hands over again; the player must stay where the first landing put it.
    scene.object("Diver")->transform().setPosition({50, 0, 50});
    scene.manager->StartGame(scene.object("Diver")->transform());
    EXPECT_EQ(player.position(), glm::vec3(5, 0.2f, -7)) << "one hand-over per drop";
}

TEST(BattleRoyaleMatch, WarnsFifteenSecondsAheadAndShrinksOnRealTimeInWidthAndDepthOnly) {
    MatchScene scene;
    BattleRoyaleManager& m = *scene.manager;
    scene.land();
    // The first zone starts at 30 s, so its warning is due at 15 s. The two checks stand close on
    // either side, at 14.8 and 15.1 s, and the start is checked the same way at 29.9 and 30.1 s.
    scene.run(14.8 - m.Timer);
    EXPECT_FALSE(m.zones[0].sentAlert);
    scene.run(0.3);
    EXPECT_TRUE(m.zones[0].sentAlert) << "at " << m.Timer;
    EXPECT_EQ(scene.hudText("Popup/Banner/Text"), BattleRoyaleManager::kShrinkWarning);
    EXPECT_TRUE(scene.shown("InGameUi/Popup/Banner"));
    scene.run(29.9 - m.Timer);
    EXPECT_FALSE(m.zones[0].isStarted);
    EXPECT_EQ(m.BattleRoyaleStats.SafeZoneStatus, "Dis-Active");
    scene.run(0.2);
    EXPECT_TRUE(m.zones[0].isStarted);
    EXPECT_EQ(m.BattleRoyaleStats.CurrentZone, "First");
    EXPECT_EQ(m.BattleRoyaleStats.SafeZoneStatus, "Active");
    // At about 30.1 s the clock text is rounded to the nearest second.
    EXPECT_EQ(m.BattleRoyaleStats.Timer, "00:30");

    scene.world.time().timeScale = 0;  // the pause menu stops the game, not the zone
    scene.run(1.0);
    // One second with the game time stopped has to take more than 4 off the width, so the shrink
    // must not depend on scaled time.
    EXPECT_LT(scene.zone().localScale().x, kZoneScale - 4);
    scene.world.time().timeScale = 1;
    scene.run(5);
    const glm::vec3 scale = scene.zone().localScale();
    // The shrink goes in steps and may pass its target by less than one step, so the width ends
    // between 40 minus kShrinkStep and 40, not exactly at 40.
    EXPECT_LE(scale.x, 40);
    EXPECT_GT(scale.x, 40 - BattleRoyaleManager::kShrinkStep - 1e-3);
    EXPECT_EQ(scale.x, scale.z);
    EXPECT_EQ(scale.y, kZoneScale / 2) << "the wall keeps its height";
    // The index moves on when a shrink ends, not when it starts; from here it points at the zone
    // still to come.
    EXPECT_EQ(m.currentZone, 1);
    EXPECT_FALSE(m.ShrinkingArea);
}

TEST(BattleRoyaleMatch, TheMapsShowTheZoneFromTheLandingWithTheCircleItClosesInToNext) {
    MatchScene scene;
    BattleRoyaleManager& m = *scene.manager;
    // Doubles the radius so the result can be compared with the schedule's diameters. It gives 0
    // both when no zone is on the maps and when no further circle is announced.
    const auto next = [&]() -> float {
        const auto zone = minimap::MapZone::of(scene.world).current();
        return zone && zone->next ? zone->next->radius * 2 : 0;
    };
    EXPECT_FALSE(minimap::MapZone::of(scene.world).current()) << "no zone on the maps during the drop";
    scene.land();
    ASSERT_TRUE(minimap::MapZone::of(scene.world).current());
    EXPECT_EQ(minimap::MapZone::of(scene.world).current()->now.radius, kZoneScale / 2);
    EXPECT_EQ(next(), 40) << "the first zone's size";
    // At 31 s the first shrink is under way, so its own target is still the next circle. Six
    // seconds later it has ended and the second zone's size takes over.
    scene.run(31 - m.Timer);
    EXPECT_EQ(next(), 40) << "while it shrinks towards it";
    scene.run(6);
    ASSERT_EQ(m.currentZone, 1);
    EXPECT_EQ(next(), 20);
    // Runs to 67 s of match time: the second zone starts at 60 s and has then had time to close
    // from 40 to 20. An index of 2 is one past the last zone.
    scene.run(61 - m.Timer + 6);
    ASSERT_EQ(m.currentZone, 2);
    EXPECT_EQ(next(), 0) << "after the last zone nothing is announced";
}

TEST(BattleRoyaleMatch, TheScheduleAndTheForcedShrinkFollowTheirEdgeCases) {
    // The warning is due 15 s before a zone starts. For a start at 12 s or at 1 s that moment lies
    // before the landing, so the warning comes at once; for the start at 300 s it is due at 285 s,
    // which the forced shrink at 3 s comes well before.
    struct Case {
        const char* what;
        std::vector<ZoneRow> schedule;
        double after;                // match seconds run after the landing
        bool forceAt;                // press the forced shrink at that time
        int currentZone;             // what the match has reached by then
        bool firstWarned;
    } cases[] = {
        {"no zones: the clock runs and nothing shrinks", {}, 20, false, 0, false},
        {"an early first zone warns on the first playing frame", {{"Early", 12, 50}}, 0.05, false, 0, true},
        {"a zone larger than the zone object is done at its first step", {{"Wide", 1, 80}, {"Next", 100, 30}}, 1.5,
         false, 1, true},
        {"the forced shrink starts the next zone, unwarned", {{"Late", 300, 50}}, 3, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchScene scene(c.schedule);
        BattleRoyaleManager& m = *scene.manager;
        scene.input->setDebugBindings(true);
        scene.land();
        scene.run(c.after - m.Timer);
        // Four seconds are enough for the shrink from 60 to 50 to end, so the index has reached 1
        // when it is checked.
        if (c.forceAt) {
            scene.pressForceShrink();
            scene.run(4);
        }
        EXPECT_GT(m.Timer, c.after - 0.1);
        EXPECT_EQ(m.currentZone, c.currentZone);
        // With an empty schedule there is no zones[0] to read.
        if (!c.schedule.empty()) {
            EXPECT_EQ(m.zones[0].sentAlert, c.firstWarned);
        }
        EXPECT_EQ(scene.zone().localScale().y, kZoneScale / 2);
    }
}

TEST(BattleRoyaleMatch, ThePlayerKeyDoesNothingDuringAShrinkAndIsOffInANormalRun) {
    // The starts at 300 and 400 s are far beyond this test's run, so a zone that starts here can
    // only have been started by the key.
    MatchScene scene({{"First", 300, 50}, {"Second", 400, 30}});
    BattleRoyaleManager& m = *scene.manager;
    scene.land();
    scene.pressForceShrink();
    EXPECT_FALSE(m.zones[0].isStarted) << "S is the walk-back key in a normal run";
    scene.input->setDebugBindings(true);
    scene.pressForceShrink();
    EXPECT_TRUE(m.ShrinkingArea);
    // The first zone is still closing at this second press. Neither the next zone's flag nor the
    // index may move, or one shrink would cut into another.
    scene.pressForceShrink();
    EXPECT_FALSE(m.zones[1].isStarted) << "pressed during a shrink, it does nothing";
    EXPECT_EQ(m.currentZone, 0);
}

TEST(BattleRoyaleMatch, SafePointsLieOnTheMeshInsideTheirZoneAndEveryOpponentGetsAnOrder) {
    // The second zone is sampled far out at sea, where no mesh is: its points fall back to the mesh
    // point nearest the centre, with a log line.
    MatchScene scene({{"Island", 20, 40}, {"Sea", 60, 1}});
    BattleRoyaleManager& m = *scene.manager;
    scene.land();
    scene.zone().setPosition({0, 30, 0});  // drawn points 30 m up miss the mesh 1 m below them
    // The safe points are worked out a few seconds into the match, well before the first zone at
    // 20 s. By 5.5 s the work is done and its log lines can be checked.
    scene.run(5.5 - m.Timer);
    EXPECT_FALSE(m.once);
    EXPECT_TRUE(scene.logged("Calculating Zones"));
    EXPECT_TRUE(scene.logged("Zone 0 Safe point 0("));
    EXPECT_TRUE(scene.logged("Sending Zones"));
    EXPECT_TRUE(scene.logged("Length : 3"));
    EXPECT_TRUE(scene.logged("Zone 1 has no safe point for opponent 0 after 500 tries"));
    // Being out of tries must not leave an opponent without a point. The fallback lies on the
    // ground near y = 0 although the zone's centre was lifted to 30.
    for (int i = 0; i < kOpponents; ++i) {
        EXPECT_TRUE(m.zones[1].hasSafePoint(i));
        EXPECT_NEAR(m.zones[1].GetSafePoint(i).y, 0, 0.5) << "on the ground below the centre";
    }

    // A latecomer beyond the computed points still gets a point of its own.
    GameObject& late = scene.world.createObject("Latecomer", nullptr, false);
    late.transform().setPosition({0, 0, -40});
    late.addComponent<shooter::NpcOutfit>();
    late.setActive(true);
    scene.run(0.1);
    // Brings the zone back down to the ground before the first shrink at 20 s sends everyone their
    // orders.
    scene.zone().setPosition({0, 0, 0});
    scene.run(20.5 - m.Timer);
    ASSERT_TRUE(m.zones[0].isStarted);
    const std::vector<shooter::NpcBrain*> all = scene.opponents();
    // The three from the spawners plus the latecomer; without this check the loop below could pass
    // over a missing opponent.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kOpponents + 1));
    for (shooter::NpcBrain* brain : all) {
        const NavMeshAgent* agent = brain->agent();
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->hasPath()) << brain->gameObject().name;
        // The limit is the first zone's radius of 20 plus half a metre of tolerance, measured over
        // the ground without the height.
        EXPECT_LE(glm::length(glm::vec2(agent->destination().x, agent->destination().z)), 20.5f)
            << brain->gameObject().name << " is sent inside the first zone";
    }
}

TEST(BattleRoyaleMatch, KillsCountByWhoseHandAndTheLastOneWinsOnce) {
    struct Kill {
        bool byPlayer, headShot;
    };
    // A head shot by the player, one by another opponent, and a plain kill by the player. The
    // second tells the two counts apart: it takes an opponent off the match but adds neither a
    // kill nor a head shot to the profile.
    const Kill kills[] = {{true, true}, {false, true}, {true, false}};
    // Running totals after each kill, not the change it makes. After the third, three are dead,
    // two of them by the player and one by the player's head shot, and "0/3" remain.
    struct After {
        int killed, byPlayer, profileKills, profileHeadShots;
        const char* remaining;
    } expected[] = {{1, 1, 1, 1, "2/3"}, {2, 1, 1, 1, "1/3"}, {3, 2, 2, 1, "0/3"}};
    MatchScene scene;
    BattleRoyaleManager& m = *scene.manager;
    scene.land();
    int wins = 0;
    scene.controller->missionCompleteCalled.subscribe([&] { ++wins; });
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Checked before each kill, so the match is seen to be still on with one opponent left,
        // and only the last kill can end it.
        EXPECT_FALSE(scene.controller->ended());
        scene.controller->EnemyKill(kills[i].byPlayer, nullptr, kills[i].headShot, "a", "b", WeaponName::AK47);
        EXPECT_EQ(m.enemiesKilled, expected[i].killed);
        EXPECT_EQ(m.killByPlayer, expected[i].byPlayer);
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::Kills), expected[i].profileKills);
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::HeadShots), expected[i].profileHeadShots);
        EXPECT_EQ(scene.hudText("TopBar/Enemies/Value"), expected[i].remaining);
    }
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(scene.controller->ended());
    EXPECT_EQ(scene.controller->summary().enemiesKilled, 2) << "the summary counts the player's own kills";
    // The place is the number of opponents still alive plus one, here 0 + 1. The "of 4" on the
    // dialog counts the three opponents and the player.
    EXPECT_EQ(m.placement(), 1);
    scene.run(GameController::kSummaryDelay + 0.1);
    EXPECT_EQ(scene.hudText("Popup/Dialog/Title"), "You Win");
    EXPECT_EQ(scene.hudText("Popup/Dialog/Placement"), "#1 of 4");
    EXPECT_EQ(scene.hudText("Popup/Dialog/RewardPanel/Kills/Count"), "2");
    scene.controller->TruckDestroy(nullptr);
    EXPECT_EQ(m.enemiesKilled, 3) << "a destroyed vehicle changes no count";
}

// An island car blown up by the player's shots, empty and far from everyone, counts as nothing: not
// as a kill, not for the player's profile, not off the remaining opponents; nor does one that
// announces its destruction as a level's target would.
TEST(BattleRoyaleMatch, AWreckedCarChangesNoCount) {
    MatchScene scene;
    scene.land();
    BattleRoyaleManager& m = *scene.manager;
    const std::string remaining = scene.hudText("TopBar/Enemies/Value");
    // Both cars are wrecked in the same scene and the counts aren't reset in between, so a count
    // added by the first would show in the second round as well.
    for (const bool target : {false, true}) {
        SCOPED_TRACE(target ? "a car that announces its end" : "a parked car");
        GameObject* car = PrefabLibrary::of(scene.world).spawn("prefabs/vehicles/saloon_red.json", {40, 0.6f, -40},
                                                               glm::quat(1, 0, 0, 0));
        ASSERT_NE(car, nullptr);
        auto* damage = car->getComponent<vehicle::VehicleDamage>();
        damage->reportsKill = target;
        scene.run(0.2);
        shooter::DamageInfo shot;
        // Enough to wreck the car with one hit. The check of destroyed() below confirms it, as
        // unchanged counts would mean nothing for a car that survived.
        shot.amount = 1000;
        shot.byPlayer = true;
        shooter::deliverDamage(*car, shot);
        scene.run(0.5);
        EXPECT_TRUE(damage->destroyed());
        EXPECT_EQ(m.enemiesKilled, 0);
        EXPECT_EQ(m.killByPlayer, 0);
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::Kills), 0);
        EXPECT_EQ(scene.hudText("TopBar/Enemies/Value"), remaining);
        EXPECT_EQ(scene.opponents().size(), static_cast<std::size_t>(kOpponents));
    }
}

// An opponent at the wheel is still one of the match: counted, hurt by the zone, and killed through
// its car, the kill going to whoever fired.
TEST(BattleRoyaleMatch, AnOpponentAtTheWheelStaysInTheMatchAndIsKilledThroughItsCar) {
    struct Case {
        const char* what;
        bool byPlayer;
        int killByPlayer;
        const char* feed;
    } cases[] = {{"the player's shot", true, 1, "Player killed Driver with AK47"},
                 {"another opponent's shot", false, 0, "Shooter killed Driver with AK47"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole route runs along x = -40, outside the 30 m wall, so the driver is outside the
        // zone wherever it has got to. The zone's shrink at 30 s lies beyond the end of the test.
        MatchScene scene({{"First", 30, 40}}, {{{-40, 0, -45}, {-40, 0, -20}, {-40, 0, 5}, {-40, 0, 30}}});
        BattleRoyaleManager& m = *scene.manager;
        scene.object("Royale/Zone")->addComponent<ZoneDamage>();  // its wall stands 30 m out
        scene.land();
        GameObject* driverObject = scene.object("Royale/Opponents/S0/Opponent 0");
        auto* driver = driverObject->getComponent<vehicle::FighterDriver>();
        ASSERT_TRUE(driver->driving());
        auto* brain = driverObject->getComponent<shooter::NpcBrain>();
        brain->npcName = "Driver";
        EXPECT_TRUE(brain->seated());
        EXPECT_EQ(scene.opponents().size(), static_cast<std::size_t>(kOpponents)) << "still a registered opponent";
        EXPECT_EQ(scene.hudText("TopBar/Enemies/Value"), "3/3");

        // A reference, so the checks and the shot's strength below read the current hit points and
        // not those at the landing.
        auto& hitPoints = driverObject->getComponent<shooter::CharacterDamage>()->hitPoints;
        const float full = hitPoints;
        // The zone hurts once a second, so a little more than a second is sure to contain one
        // hurt.
        scene.run(1.1);
        EXPECT_LT(hitPoints, full) << "the zone hurts a driver outside it too";
        ASSERT_TRUE(driver->driving()) << "and it drives on";

        GameObject* shooterObject = scene.object("Royale/Opponents/S1/Opponent 1");
        shooterObject->getComponent<shooter::NpcBrain>()->npcName = "Shooter";
        shooter::DamageInfo shot;
        // The shot hits the car, and hurtShare is the part that reaches the driver; dividing by it
        // cancels that out and leaves twice the driver's hit points. With 90 hit points and a
        // share of 0.5 the shot would be 360, of which 180 arrive.
        shot.amount = 2 * hitPoints / driver->hurtShare;
        shot.byPlayer = c.byPlayer;
        // The player's shot is marked by byPlayer alone. For the other case the attacker's
        // transform leads to the name "Shooter" in the kill feed, which is why npcName is set
        // before the shot.
        shot.attacker = c.byPlayer ? nullptr : &shooterObject->transform();
        shot.origin = driverObject->transform().position() + glm::vec3(10, 1, 0);
        shot.weapon = WeaponName::AK47;
        shooter::deliverDamage(*scene.object("Road Car"), shot);
        scene.run(0.2);
        EXPECT_TRUE(brain->dead());
        EXPECT_FALSE(driver->driving());
        EXPECT_EQ(driver->exitReason(), vehicle::DriverExit::Killed);
        EXPECT_EQ(m.enemiesKilled, 1);
        EXPECT_EQ(m.killByPlayer, c.killByPlayer);
        EXPECT_EQ(scene.hudText("TopBar/Enemies/Value"), "2/3");
        EXPECT_EQ(scene.hudText("KillFeed/Lines"), c.feed);
        EXPECT_EQ(scene.opponents().size(), static_cast<std::size_t>(kOpponents - 1));
    }
}

// The zone's order reaches an opponent at the wheel. A route that ends near its safe point is kept
// (it walks the rest); one that leads out of the zone gives way to the way to the safe point.
TEST(BattleRoyaleMatch, ADriverGoesWhereTheZoneSendsIt) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> route;
        bool keepsRoute;
    } cases[] = {{"a road out of the zone", {{0, 0, -10}, {0, 0, -25}, {0, 0, -40}, {0, 0, -55}}, false},
                 {"a road into the zone", {{-45, 0, -45}, {-30, 0, -30}, {-15, 0, -15}, {0, 0, 0}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size of 16 means a radius of 8, so the safe point may lie at most 8.5 m from the
        // centre with the tolerance. The start at 300 s is never reached; the shrink is called
        // directly.
        MatchScene scene({{"First", 300, 16}}, {c.route});
        BattleRoyaleManager& m = *scene.manager;
        scene.land();
        GameObject* driverObject = scene.object("Royale/Opponents/S0/Opponent 0");
        auto* driver = driverObject->getComponent<vehicle::FighterDriver>();
        auto* brain = driverObject->getComponent<shooter::NpcBrain>();
        ASSERT_TRUE(driver->driving());
        // Keeps the driver alive through up to 40 s among armed opponents, as a death would end
        // the drive for a reason this test isn't about.
        driverObject->getComponent<shooter::CharacterDamage>()->hitPoints = 1e6f;
        scene.run(0.5);
        m.ShrinkSafeZone();
        // No frame has run since the call, so the order must be given within ShrinkSafeZone
        // itself. The driver gets one frame after this to act on it.
        ASSERT_TRUE(brain->order().given) << "the driver has its order";
        const glm::vec3 safe = brain->order().position;
        EXPECT_LE(glm::length(glm::vec2(safe.x, safe.z)), 8.5f);
        scene.run(scene.kFrame);
        // The last point tells whether the route was kept. The first road ends 55 m out and must
        // be replaced; the second ends at the centre, within reach of any safe point in a circle
        // of radius 8.
        EXPECT_EQ(driver->route.back() == c.route.back(), c.keepsRoute);
        if (!c.keepsRoute) {
            EXPECT_LT(glm::distance(driver->route.back(), safe), 1.0f) << "the way to its safe point";
        }
        float nearest = 1e9f;
        // Runs for at most 40 s and stops early once both conditions hold. Being near is not
        // enough, since the car may pass the point while still driving; the closest distance is
        // kept for the check after the run.
        scene.run(40, [&] {
            nearest = std::min(nearest, glm::distance(driverObject->transform().position(), safe));
            return nearest < 2.5f && !driver->driving();
        });
        EXPECT_LT(nearest, 2.5f) << "it reaches its safe point, by car and on foot";
        EXPECT_FALSE(driver->driving());
        EXPECT_LT(glm::length(glm::vec2(scene.object("Road Car")->transform().position().x,
                                        scene.object("Road Car")->transform().position().z)),
                  30.0f)
            << "the car stays inside the zone's first wall";
    }
}

TEST(BattleRoyaleMatch, ALossShowsThePlayersPlaceAndNextStartsAnotherMatch) {
    MatchScene scene;
    // Gives the campaign a current level, so a win wrongly credited to it would show in
    // LevelsCleared below.
    GameConfiguration::CurrentLevel(4);
    scene.land();
    // One opponent falls to another, which leaves two alive when the player loses: place 2 + 1 = 3
    // among four.
    scene.controller->EnemyKill(false, nullptr, false, "Liam", "Noah", WeaponName::AK47);
    scene.controller->MissionOver();
    scene.run(GameController::kSummaryDelay + 0.1);
    EXPECT_EQ(scene.hudText("Popup/Dialog/Placement"), "#3 of 4") << "two opponents outlived the player";
    scene.controller->MissionComplete();
    EXPECT_EQ(GameConfiguration::LevelsCleared(GameMode::Campaign), 0) << "a match clears no campaign level";
}

TEST(BattleRoyaleMatch, QuittingCountsALossOnlyDuringTheLiveMatch) {
    struct Case {
        const char* when;
        bool landed, ended;
        int losses;
    } cases[] = {{"in the lobby or the drop", false, false, 0}, {"in the live match", true, false, 1},
                 {"after its end", true, true, 0}};
    // A new scene for each row starts with its own empty preferences, so the loss recorded in the
    // second row isn't seen by the third, and the expected numbers are totals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        MatchScene scene;
        if (c.landed) scene.land();
        if (c.ended) scene.controller->MissionOver();
        // Called directly in place of closing the game. A loss and a death are recorded together,
        // so both are compared with the same number.
        scene.manager->onApplicationQuit();
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::Gameloss), c.losses);
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::Deaths), c.losses);
    }
}

TEST(BattleRoyaleMatch, TheZoneHurtsWhoeverStandsOutsideAndMoreWithEachZone) {
    MatchScene scene({{"First", 300, 50}});
    auto& damage = scene.object("Royale/Zone")->addComponent<ZoneDamage>();
    scene.run(3);
    auto* player = scene.object("Landed")->getComponent<shooter::FPSPlayer>();
    EXPECT_EQ(player->hitPoints, 100) << "nobody is hurt during the drop";
    scene.object("Diver")->transform().setPosition({45, 0, 0});  // the zone's radius is 30
    scene.land();
    // Opponent 1 waits at (0, 0, 20), 20 m from the centre and inside the 30 m wall. Opponent 0 is
    // warped to (-25, 0, 25): each coordinate is below 30, but the distance is about 35 m, so it
    // is outside the round zone.
    shooter::NpcBrain* inside = scene.opponents()[1];
    shooter::NpcBrain* outside = scene.opponents()[0];
    const float before = outside->gameObject().getComponent<shooter::CharacterDamage>()->hitPoints;
    outside->agent()->warp({-25, 0, 25});
    scene.run(2.0);
    // The match has run for 2.2 s, 0.2 of them in land(), which puts the player's hurts at 0, 1
    // and 2 s. The opponent went outside after the first, so it takes only two.
    EXPECT_EQ(player->hitPoints, 100 - 3 * damage.damage) << "one hurt at the landing, then one a second";
    EXPECT_EQ(outside->gameObject().getComponent<shooter::CharacterDamage>()->hitPoints, before - 2 * damage.damage);
    EXPECT_EQ(inside->gameObject().getComponent<shooter::CharacterDamage>()->hitPoints, before);
    EXPECT_EQ(scene.manager->enemiesKilled, 0);
    const float inTheFirstZone = damage.damageAfter(1);
    EXPECT_GT(inTheFirstZone, damage.damageAfter(0));
    EXPECT_GT(damage.damageAfter(3), inTheFirstZone);
    // Starts the first zone without waiting for its 300 s. The single hurt in the second that
    // follows must already be the higher amount.
    scene.manager->ShrinkSafeZone();
    const float hp = player->hitPoints;
    scene.run(1.0);
    EXPECT_EQ(player->hitPoints, hp - inTheFirstZone);
    scene.controller->MissionComplete();
    scene.run(2.0);
    EXPECT_EQ(player->hitPoints, hp - inTheFirstZone) << "the zone hurts nobody once the match is over";
}

// The last zone closes completely so that every match ends: its shrink stops once nothing is left,
// and then the centre itself is outside, so an opponent waiting there is hurt like everyone else.
TEST(BattleRoyaleMatch, AZoneClosedToNothingEndsItsShrinkAndSheltersNobody) {
    MatchScene scene({{"Closing", 1, 0}});
    auto& damage = scene.object("Royale/Zone")->addComponent<ZoneDamage>();
    scene.land();
    shooter::NpcBrain* atTheCentre = scene.opponents()[1];
    atTheCentre->agent()->warp({0, 0, 0});
    // The number of steps from the full width down to nothing. The run below allows the zone's 1 s
    // start and half as much time again as the steps' waits add up to.
    const double steps = kZoneScale / BattleRoyaleManager::kShrinkStep;
    scene.run(1 + 1.5 * steps * BattleRoyaleManager::kShrinkStepWait);  // each wait ends on a frame
    // Exactly 0: the last step must not carry the scale below zero, although a shrink to a larger
    // size may pass its target by a fraction of a step.
    EXPECT_EQ(scene.zone().localScale().x, 0);
    EXPECT_EQ(scene.manager->currentZone, 1) << "the shrink ended";
    EXPECT_FALSE(scene.manager->ShrinkingArea);
    // The opponent's distance and the zone's radius are both 0 here, and that has to count as
    // outside.
    EXPECT_TRUE(damage.outside(atTheCentre->gameObject().transform().position()));
    auto* health = atTheCentre->gameObject().getComponent<shooter::CharacterDamage>();
    const float before = health->hitPoints;
    scene.run(1.0);
    EXPECT_LT(health->hitPoints, before);
}

// The seconds are rounded before they are split into minutes: 65.2 becomes 65 and reads 01:05, and
// 754 is 12 times 60 plus 34.
TEST(BattleRoyaleMatch, TheClockReadsMinutesAndRoundedSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {5.4f, "00:05"}, {65.2f, "01:05"}, {754, "12:34"}};
    for (const auto& c : cases) EXPECT_EQ(matchClockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace quarn::game
