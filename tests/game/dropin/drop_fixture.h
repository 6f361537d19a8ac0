#pragma once
// The drop as a scene places it: the drop-in prefab over flat ground with a strip of sea, the
// mission controller a lost drop reports to, the match a landing starts, the fight's player it puts
// at the landing, and a stand-in for the on-foot objects the hand-over switches on. The flight is short and low so a whole drop takes seconds.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "game/dropin/airplane_controller.h"
#include "game/dropin/player_lobby.h"
#include "game/dropin/screen_fader.h"
#include "game/dropin/sky_diver.h"
#include "game/dropin/sky_diver_ui.h"
#include "game/mission/game_controller.h"
#include "game/royale/battle_royale_manager.h"
#include "game/state/game_world.h"
#include "kits/camera/follow_camera_rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quarn::game::testing {

namespace drop = Verrine::SkyDiver;

class DropWorld {
public:
    static constexpr double kFrame = 1.0 / 60;

    DropWorld() {
        world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        world.addService<AudioClips>(world.log());
        world.addService<AudioDevice>(world, AudioOutput::None);
        world.addService<PhysicsWorld>(world);
        input = &world.addService<Input>(world);
        input->loadBindings(std::string(QUARN_SOURCE_DIR) + "/content/input.json");
        world.setActiveScene(world.createScene());
    }

    // Loads the drop with the flight `altitude` metres up, from z = -120 to z = 120, over ground at
    // y = 0 (800 m square) with a strip of sea (a death surface) from x = 300 to 500.
    void load(float altitude = 60, const std::string& lobbyFields = R"({"gameStartTime": 4.5})") {
        const std::string scene = R"({"objects": [
            {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
             "components": [{"type": "BoxCollider", "fields": {"size": [800, 1, 800]}}]},
            {"name": "Sea", "layer": 4, "transform": {"position": [400, -0.4, 0]},
             "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 800]}}]},
            {"name": "InGameUi", "active": false},
            {"name": "Player", "active": false},
            {"name": "GameController", "components": [{"type": "GameController", "fields": {
                "inGameUiManager": "InGameUi", "fpsPlayer": "Player", "MainPlayer": "Player"}}]},
            {"name": "Match", "components": [{"type": "BattleRoyaleManager", "fields": {"ParacuteController": "DropIn"}}]},
            {"name": "OnFoot", "active": false},
            {"prefab": "prefabs/dropin/drop_in.json", "name": "DropIn", "overrides": [
                {"path": "Lobby", "component": "PlayerLobby", "fields": )" + lobbyFields + R"(},
                {"path": "Flight/Plane/Diver", "component": "SkyDiver", "fields": {
                    "ActiveOrDeactiveObjs": ["OnFoot"], "PostionObjects": ["OnFoot"], "RotationObjects": ["OnFoot"]}}]}
        ]})";
        std::string error;
        ASSERT_TRUE(loadSceneText(world, world.activeScene(), "drop_test.json", scene, &error))
            << error;
        world.find("DropIn/Flight/StartPoint")->transform().setPosition({0, altitude, -120});
        world.find("DropIn/Flight/TargetPoint")->transform().setPosition({0, altitude, 120});
        world.find("DropIn/Lobby")->transform().setPosition({0, 0, -150});
        diver = drop::SkyDiver::Instance(world);
        plane = world.findObjectOfType<drop::AirplaneController>();
        fader = Verrine::ScreenFader::Instance(world);
        lobby = world.findObjectOfType<drop::PlayerLobby>();
        ASSERT_TRUE(diver && plane && fader && lobby);
    }

    void frame(double length = kFrame) { world.frame(length); }
    // Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds = 60, double length = kFrame) {
        for (double t = 0; t < seconds; t += length) {
            frame(length);
            if (done()) return true;
        }
        return false;
    }
    void skipTheLobby() {
        ASSERT_TRUE(runUntil([&] { return diver->currentState == drop::States::Stop; }, 15));
    }
    void toFreeFall() {
        skipTheLobby();
        ASSERT_TRUE(runUntil([&] { return plane->distance() > 0; }, 2));
        diver->JumpButton();
        ASSERT_EQ(diver->currentState, drop::States::FreeFall);
    }

    World world;
    CurrentWorldScope scope{world};
    Input* input = nullptr;
    drop::SkyDiver* diver = nullptr;
    drop::AirplaneController* plane = nullptr;
    Verrine::ScreenFader* fader = nullptr;
    drop::PlayerLobby* lobby = nullptr;
};

class DropFixture : public ::testing::Test, public DropWorld {};

}  // namespace quarn::game::testing
