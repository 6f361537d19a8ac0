// A level of the real gameplay scene played ten times in one world, each fight left by Replay from
// the pause popup after a few seconds of shooting: every fight opens on the same count of objects,
// components, hooks, routines, physics and navigation entries, particles, voices, log sinks, event
// handlers and registered enemies, so a long evening of fights keeps nothing of the fights before.
#include "app/game_services.h"
#include "app/quick_start.h"
#include "app/soak/world_census.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/fx/effects.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/control/quarn_manager.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/mission/fight_end.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/shooter_events.h"
#include "tests/support/temp_folder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

namespace quarn::app {
namespace {

class FightReplay : public ::testing::TestWithParam<int> {
protected:
    FightReplay() {
        EXPECT_TRUE(addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
        world.log().setMinimumLevel(LogLevel::Warning);
        EXPECT_TRUE(quickStart(world, PlayRequest{game::GameMode::Campaign, GetParam()}));
    }
    ~FightReplay() override { world.quit(); }

    // Runs frames until `done` holds, at most `seconds` of them.
    bool runUntil(double seconds, const std::function<bool()>& done) {
        for (double t = 0; t < seconds; t += kFrame) {
            world.frame(kFrame);
            if (done()) return true;
        }
        return false;
    }
    void run(double seconds) {
        runUntil(seconds, [] { return false; });
    }
    Button* dialogButton(const std::string& label) {
        for (const char* name : {"Button1", "Button2", "Button3"}) {
            GameObject* o = world.find(std::string("InGameUi/Popup/Dialog/Buttons/") + name);
            if (!o || o->transform().children().empty()) continue;
            const Text* text = o->transform().children().front()->gameObject().getComponent<Text>();
            if (text && text->text == label) return o->getComponent<Button>();
        }
        return nullptr;
    }
    bool briefingShows() {
        return world.find("InGameUi/Popup/Dialog/Buttons/Button1") && !world.find(levelRoot) &&
               game::InGameUiManager::Instance.get();
    }

    static constexpr double kFrame = 1.0 / 60;
    const std::string levelRoot = fmt::format("Level {:02d}", GetParam());
    quarn::testing::TempFolder data;
    World world{5};
    game::CurrentWorldScope scope{world};
};

TEST_P(FightReplay, TenFightsInOneWorldEachOpenOnTheSameCounts) {
    Census atBriefing, atStart;
    for (int fight = 1; fight <= 10; ++fight) {
        SCOPED_TRACE("fight " + std::to_string(fight));
        ASSERT_TRUE(runUntil(10, [&] { return briefingShows(); })) << "the briefing never showed";
        run(0.5);
        // The fight's own components are the live ones, never ones of a fight gone.
        for (Component* c : std::initializer_list<Component*>{game::InGameUiManager::Instance.get(), game::QuarnManager::Instance.get(),
                                                       game::GameController::Instance.get()}) {
            ASSERT_NE(c, nullptr);
            EXPECT_FALSE(c->gameObject().destroying());
        }
        // The first load also makes what lasts the whole run, so the second fight is the measure.
        if (fight == 2) atBriefing = census(world);
        if (fight > 2) EXPECT_EQ(census(world), atBriefing) << "at the briefing";

        Button* ok = dialogButton("Ok");
        ASSERT_NE(ok, nullptr) << "no Ok on the briefing";
        ok->onClick.invoke();
        ASSERT_TRUE(runUntil(2, [&] { return world.find(levelRoot) != nullptr; })) << "the level never started";
        ASSERT_NE(game::LevelController::instance.get(), nullptr);
        EXPECT_TRUE(game::LevelController::instance->gameObject().activeInHierarchy());
        run(0.1);  // a fixed step or two: the hook lists drop the components that have no such hook
        if (fight == 2) atStart = census(world);
        if (fight > 2) EXPECT_EQ(census(world), atStart) << "as the level starts";
        run(3);  // soldiers see the player, shoot and move

        game::InGameUiManager::Instance->PauseGame();
        world.frame(kFrame);
        Button* replay = dialogButton("Replay");
        ASSERT_NE(replay, nullptr) << "no Replay on the pause popup";
        const int scene = world.activeScene();
        replay->onClick.invoke();
        ASSERT_TRUE(runUntil(10, [&] { return world.activeScene() != scene; })) << "Replay loaded nothing";
    }
}

// Level 1, the convoy ambush (splines, trucks, explosives) and the finale (spawners, a tank).
INSTANTIATE_TEST_SUITE_P(Levels, FightReplay, ::testing::Values(1, 5, 10));

}  // namespace
}  // namespace quarn::app
