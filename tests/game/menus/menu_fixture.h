/*
 * Shared base for the menu tests. A test calls beginMenu(), adds pages and panels under the
 * inactive root, then calls finishMenu(), which links the dimming panel and switches the root on;
 * buildStandardMenu() is that sequence ready-made. The add functions store what they create, so
 * fade, popupComponent and drawerComponent stay null in a test that never adds them. Afterwards
 * run() moves time, tap() sends touches, and text() and alphaOf() read the result.
 */
#pragma once
// A small menu built in code: a canvas root with the screen manager and the main menu's handlers,
// a few pages, the dimming panel, the dialog and the drawer, over a fresh preference store, the UI
// service, headless audio and renderer. Taps go through real hit testing.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/menus/fade_in_out.h"
#include "game/menus/menu_manager.h"
#include "game/menus/ui_drawer.h"
#include "game/menus/ui_element_animation_controller.h"
#include "game/menus/ui_manager.h"
#include "game/menus/ui_popup.h"
#include "game/menus/ui_screen.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "game/state/sound_manager.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quarn::game::testing {

class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        store = &world.addService<PreferenceStore>(folder.path(), world.log());
        ui = &world.addService<UiSystem>(world);
        world.addService<AudioClips>(world.log());
        audio = &world.addService<AudioDevice>(world, AudioOutput::None);
        // Added last, when the preference store and the other services are already registered.
        world.createObject("GameConfiguration").addComponent<GameConfiguration>();
    }
    ~MenuFixture() override {
        // The instance and the mode are static and would carry over into the next test. This runs
        // before the members, and so the world, are destroyed.
        GameConfiguration::instance.reset();
        GameConfiguration::gameMode = GameMode::Campaign;
    }

    // A sound manager with a track source and a click source, as the start-up scene has it.
    SoundManager& addSoundManager() {
        // Inactive until both sources are assigned, so the component never wakes with half its
        // references.
        GameObject& object = world.createObject("SoundManager", nullptr, false);
        auto& track = object.addComponent<AudioSource>();
        track.playOnAwake = false;
        auto& click = object.addComponent<AudioSource>();
        // Without this the click source could start on activation and be counted by
        // clicksPlaying().
        click.playOnAwake = false;
        auto& sound = object.addComponent<SoundManager>();
        sound.MainSound = &track;
        sound.ButtonSound = &click;
        object.setActive(true);
        return sound;
    }
    int clicksPlaying() const {
        const auto voices = audio->playing();
        // Voices are told apart by clip name, so a playing music track is not counted.
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const VoiceState& v) { return v.clip == "click"; }));
    }

    // Anchors {0, 0} and {1, 1} with the default zero size fill the parent. Equal anchors leave
    // the size to the size argument, as with the 160 by 60 of a button.
    GameObject& element(const std::string& name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0}) {
        GameObject& object = world.createObject(name, &parent.transform());
        auto& rect = object.addComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }
    Button& button(const std::string& name, GameObject& parent, glm::vec2 position, const std::string& label = "") {
        GameObject& object = element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {160, 60});
        object.addComponent<Image>();
        auto& b = object.addComponent<Button>();
        // Made even when the label is empty, and always as the first child; tests rely on that
        // place to find the text.
        GameObject& text = element("Label", object, {0, 0}, {1, 1});
        text.addComponent<Text>().text = label;
        return b;
    }
    UIScreen& page(UIScreenType type, bool visible) {
        // Needs the root, so beginMenu() must come first.
        GameObject& object = element(screenTypeName(type), *root, {0, 0}, {1, 1});
        auto& group = object.addComponent<CanvasGroup>();
        // Opacity, touch blocking and the screen's own flag are set together, so a hidden page is
        // neither seen nor in the way of taps.
        group.alpha = visible ? 1.0f : 0.0f;
        group.blocksRaycasts = visible;
        auto& screen = object.addComponent<UIScreen>();
        screen.screenID = type;
        screen.visibility = visible;
        return screen;
    }
    void addDim() {
        GameObject& dim = element("Dim", *root, {0, 0}, {1, 1});
        auto& group = dim.addComponent<CanvasGroup>();
        group.alpha = 0;
        // The panel covers the whole canvas, so if it began by blocking it would take the taps
        // meant for the pages.
        group.blocksRaycasts = false;
        dim.addComponent<Image>().color = {0, 0, 0, 0.6f};
        fade = &dim.addComponent<FadeInOut>();
    }
    void addPopup() {
        GameObject& object = element("Popup", *root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 360});
        // Scale 0, opacity 0 and a disabled animation make up the closed state from which the
        // dialog opens.
        object.transform().setLocalScale(glm::vec3(0));
        auto& group = object.addComponent<CanvasGroup>();
        group.alpha = 0;
        object.addComponent<UIElementAnimationController>().setEnabled(false);
        GameObject& panel = element("Panel", object, {0, 0}, {1, 1});
        panel.addComponent<Image>();
        element("Title", panel, {0, 0.7f}, {1, 1}).addComponent<Text>();
        element("Description", panel, {0, 0.35f}, {1, 0.7f}).addComponent<Text>();
        GameObject& buttons = element("Buttons", object, {0, 0}, {1, 0.35f});
        // The centres are at -220, 0 and 220, which leaves 60 units between buttons 160 wide.
        for (int i = 1; i <= 3; ++i) button("Button" + std::to_string(i), buttons, {-220.0f + 220.0f * (i - 1), 0});
        // Added once the whole tree exists. The fixture does not assign the title, description or
        // buttons, yet tests read them through this component, so keep their names and nesting.
        popupComponent = &object.addComponent<UIPopup>();
    }
    void addDrawer() {
        GameObject& object = element("Drawer", *root, {0, 1}, {1, 1}, {0, 0}, {0, 300});
        // With the anchors on the top edge and the pivot at its own bottom, the drawer, 300 high,
        // sits just above the visible area.
        object.getComponent<RectTransform>()->pivot = {0.5f, 0};
        object.addComponent<Image>();
        drawerComponent = &object.addComponent<UIDrawer>();
    }

    // The root, inactive until build() so the manager's creation sees every child.
    GameObject& beginMenu() {
        root = &world.createObject("MenuRoot", nullptr, false);
        root->addComponent<Canvas>();
        manager = &root->addComponent<UIManager>();
        menu = &root->addComponent<MenuManager>();
        return *root;
    }
    // Main, profile and settings pages (main shown), the dimming panel, the drawer and the dialog.
    void buildStandardMenu() {
        beginMenu();
        mainPage = &page(UIScreenType::MainScreen, true);
        profilePage = &page(UIScreenType::ProfileScreen, false);
        settingsPage = &page(UIScreenType::SettingScreen, false);
        addDrawer();
        addDim();
        addPopup();
        finishMenu();
    }
    void finishMenu() {
        // Linked before activation, so the manager has it from the start; a menu without a dimming
        // panel is allowed.
        if (fade) manager->fade = fade;
        root->setActive(true);
        run(0.1);
    }

    void run(double seconds, double dt = 1.0 / 60) {
        // Rounded to the nearest frame: run(0.1) at the default step is 6 frames.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) world.frame(dt);
    }
    // A tap at the centre of the object's rectangle, through hit testing.
    bool tap(const GameObject& object) {
        // Layout runs first so that the rectangle reflects objects moved or added since the last
        // frame.
        ui->layout();
        const auto rect = ui->screenRect(object);
        // False means only that the object has no rectangle; true does not say that anything
        // reacted.
        if (!rect) return false;
        const glm::vec2 centre = rect->center();
        // Press and release fall on the same point with no frame between them, so the gesture
        // cannot become a drag.
        ui->pointer(0, TouchPhase::Began, centre);
        ui->pointer(0, TouchPhase::Ended, centre);
        return true;
    }
    std::string text(const Ref<Text>& t) const { return t ? t->text : std::string("<none>"); }
    float alphaOf(const UIScreen& screen) const { return screen.canvasGroup->alpha; }

    // Declared before the world so that it is destroyed after it: the folder is still there while
    // the services that use it shut down.
    quarn::testing::TempFolder folder;
    World world;
    CurrentWorldScope scope{world};
    PreferenceStore* store = nullptr;
    UiSystem* ui = nullptr;
    AudioDevice* audio = nullptr;
    // The world owns the objects behind these pointers. After destroying the root, build a new
    // menu before using them again.
    GameObject* root = nullptr;
    UIManager* manager = nullptr;
    MenuManager* menu = nullptr;
    UIScreen *mainPage = nullptr, *profilePage = nullptr, *settingsPage = nullptr;
    FadeInOut* fade = nullptr;
    UIPopup* popupComponent = nullptr;
    UIDrawer* drawerComponent = nullptr;
};

}  // namespace quarn::game::testing
