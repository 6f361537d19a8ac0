/*
 * Supplies the fixture that the bridge's tests share. Constructing it sets up a world with its
 * services, and load then turns JSON text into the active scene and fills in the bridge, record
 * and hud pointers. Those are null until load has run, so a test loads first, then acts through
 * keys, touches or direct calls and moves time on with the frame helpers. A test can pass load an
 * altered text to start from another setup.
 */
#pragma once
// A small fight scene read from JSON with the real player rig, the on-screen controls on their
// canvas, a HUD and a walkable yard with its navigation mesh, so the action bridge works on the
// components it meets in the game.
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_system.h"
#include "game/control/input_control.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "game/control/quarn_manager.h"
#include "game/hud/in_game_ui_manager.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/touch/on_screen_joystick.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quarn::testing {

// The tests look objects up by the names in this text, so renaming one breaks them. The ground box
// is 1 high and centred at -0.5, which puts its top at y = 0. Near Point and Far Point are the
// goals of a walk that ends at once and of one that takes time. The keyboard tests cut out the
// inputMode entry by its exact spelling, comma included, so it must stay as written.
inline const char* kBridgeScene = R"({"objects": [
  {"name": "GameConfiguration", "components": [{"type": "GameConfiguration"}]},
  {"name": "WeaponStats", "components": [{"type": "WeaponStatsSetup"}]},
  {"name": "NPC Manager", "components": [{"type": "NpcManager"}]},
  {"name": "Yard", "components": [{"type": "NavMeshBuilder"}], "children": [
    {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]}]},
  {"name": "Near Point", "transform": {"position": [0, 0, 0.5]}},
  {"name": "Far Point", "transform": {"position": [0, 0, 8]}},
  {"prefab": "prefabs/player/player_rig.json", "overrides": [{"component": "QuarnManager", "fields": {
     "inputMode": "touch",
     "CombatControls": "ControlsCanvas/CombatControls", "DrivingControls": "ControlsCanvas/DrivingControls"}}]},
  {"name": "ControlsCanvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
   "children": [{"prefab": "prefabs/controls/combat_controls.json"}, {"prefab": "prefabs/controls/driving_controls.json"}]},
  {"name": "InGameUi", "components": [
     {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortOrder": 3}},
     {"type": "InGameUiManager", "fields": {
       "Fader": "InGameUi/Fader", "mpButton": "InGameUi/ContextButton",
       "buttons": [{"Name": "Pickup", "Image": "plus"}, {"Name": "DriveCar", "Image": "play"}],
       "AnimatedDriver": "Driver", "playerCamera": "Orbit Camera", "Speed": 0.1}}],
   "children": [
     {"name": "Pause", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [60, -60],
                                             "sizeDelta": [80, 80]}},
        {"type": "Image"}, {"type": "Button"}]},
     {"name": "ContextButton", "active": false, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, -200], "sizeDelta": [120, 120]}},
        {"type": "Image"}, {"type": "Button"}]},
     {"name": "Fader", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": false}},
        {"type": "Image", "fields": {"color": "#000000"}}]}]},
  {"name": "Driver", "active": false},
  {"name": "Orbit Camera", "active": false}
]})";

class BridgeScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    BridgeScene() {
        world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        input.loadBindings(std::string(QUARN_SOURCE_DIR) + "/content/input.json");
        // The screen has the size of the canvases' reference resolution, so a canvas unit is one
        // pixel. The pause button, 60 right and 60 down from the top left corner, therefore has
        // its middle at (60, 660), with y counted upwards.
        input.setScreenSize({1280, 720});
        world.addService<UiSystem>(world);
        world.addService<PhysicsWorld>(world);
        world.addService<NavMesh>(world);
        world.addService<PreferenceStore>(folder.path(), world.log());
        // Puts the stick's state for this world back to its defaults; tests later read and change
        // the same state through this call.
        touch::OnScreenJoystick::state(world) = {};
    }
    // Builds and activates the scene, then lets it run its first frame.
    void load(const std::string& text = kBridgeScene) {
        SceneBuild build(world, "bridge scene", world.createScene());
        // A fatal check needs a function that returns void, which is why load hands its results
        // over through the members. buildRest runs only if the parse succeeded.
        ASSERT_TRUE(build.parse(text) && build.buildRest()) << build.error();
        // Made the active scene before it is activated, so components that come to life already
        // find it in that role.
        world.setActiveScene(build.scene());
        build.activate();
        world.frame(kFrame);
        bridge = game::QuarnManager::Instance.get();
        ASSERT_NE(bridge, nullptr);
        record = bridge->defaultInput.get();
        ASSERT_NE(record, nullptr);
        // Unlike the bridge and the record, the HUD is not checked here, so it may be null for a
        // scene text without one.
        hud = game::InGameUiManager::Instance.get();
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
    }
    // Frames until the condition holds; false after `seconds` without it.
    bool runUntil(double seconds, const std::function<bool()>& done) {
        // The condition is tested after a frame, not before the first, so at least one frame runs
        // even if it already holds. With 10 seconds the limit is 600 frames.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            world.frame(kFrame);
            if (done()) return true;
        }
        return false;
    }
    // One frame with the key down and one with it up, so that a second call counts as a new press.
    void pressKey(const char* key) {
        input.injectKey(key, true);
        world.frame(kFrame);
        input.injectKey(key, false);
        world.frame(kFrame);
    }
    // Has to reach inactive objects as well, because the tests ask hidden controls for their
    // activeSelf.
    GameObject* object(const char* path) const { return world.findAnywhere(path); }
    // The screen point at the middle of an on-screen control.
    glm::vec2 centre(const char* path) {
        const auto rect = world.service<UiSystem>()->screenRect(*object(path));
        // A fatal check cannot be used in a function that returns a value, so a missing control is
        // recorded as a failure and the origin is returned instead.
        EXPECT_TRUE(rect.has_value()) << path << " is not on screen";
        return rect ? rect->center() : glm::vec2(0);
    }

    // The order matters: the folder outlives the world whose preferences are kept in it, and the
    // scope and the input service need the world to exist first.
    TempFolder folder;
    World world{5};
    game::CurrentWorldScope scope{world};
    Input& input = world.addService<Input>(world);
    game::QuarnManager* bridge = nullptr;
    game::InputControl* record = nullptr;
    game::InGameUiManager* hud = nullptr;
};

}  // namespace quarn::testing
