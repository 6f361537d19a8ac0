/*
 * Sets the HUD up, drives its per-frame work and writes the top bar, health and countdown. Static
 * registration first gives the component's fields and methods their names for reflection; awake()
 * then publishes the instance and connects the popup, counters and traffic, and start() looks up
 * the player through the orbit camera. Each update() refreshes the driving panel, ammo and
 * countdown, then advances a fade if one is under way. Health and time running out are passed on
 * to the GameController, which may be absent. The widget helpers skip empty references, so a scene
 * may leave widgets out.
 */
#include "game/hud/in_game_ui_manager.h"

#include "engine/audio/audio_device.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/countdown_text.h"
#include "game/menus/loading_my.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"
#include "kits/vehicle/orbit_camera.h"

namespace quarn::game {

namespace {

// The constant exists for its initializer: running the lambda during static initialization
// registers the types without anyone having to call a setup function.
const bool registered = [] {
    // The strings are separate from the C++ names, so renaming an enumerator or a member here
    // leaves its registered name as it was. Changing a string changes the name that lookups
    // through reflection must use.
    reflectEnum<MpButtonType>("MpButtonType", {{"Pickup", MpButtonType::Pickup},
                                               {"DriveBike", MpButtonType::DriveBike},
                                               {"DriveCar", MpButtonType::DriveCar},
                                               {"OutofCar", MpButtonType::OutofCar},
                                               {"OutofBike", MpButtonType::OutofBike},
                                               {"Hostage", MpButtonType::Hostage},
                                               {"BombPlant", MpButtonType::BombPlant}});
    reflectRecord<MpButtonObject>("MpButtonObject")
        .field("Name", &MpButtonObject::Name)
        .field("Image", &MpButtonObject::Image);
    using H = InGameUiManager;
    // StartFade and ShowTicker are overloaded, so a static_cast picks the one to register; a bare
    // member pointer would be ambiguous. The casts choose the StartFade without an action and the
    // ShowTicker that takes one text.
    reflectComponent<H>("InGameUiManager")
        .field("timerDisplay", &H::timerDisplay)
        .field("enemiesKilledDisplay", &H::enemiesKilledDisplay)
        .field("enemiesRemainingDisplay", &H::enemiesRemainingDisplay)
        .field("timeText", &H::timeText)
        .field("enemiesKilledText", &H::enemiesKilledText)
        .field("enemiesRemainingText", &H::enemiesRemainingText)
        .field("healthText", &H::healthText)
        .field("exitButton", &H::exitButton)
        .field("exitSprite", &H::exitSprite)
        .field("pauseSprite", &H::pauseSprite)
        .field("healthFiller", &H::healthFiller)
        .field("UsingTime", &H::UsingTime)
        .field("LevelTime", &H::LevelTime)
        .field("Timer", &H::Timer)
        .field("inGamePopup", &H::inGamePopup)
        .field("tachometerNeedle", &H::tachometerNeedle)
        .field("barShiftGUI", &H::barShiftGUI)
        .field("speedText", &H::speedText)
        .field("gearText", &H::gearText)
        .field("drivingPanel", &H::drivingPanel)
        .field("onFootCrosshair", &H::onFootCrosshair)
        .field("AnimatedDriver", &H::AnimatedDriver)
        .field("vehicleCamera", &H::vehicleCamera)
        .field("playerCamera", &H::playerCamera)
        .field("drivingTimer", &H::drivingTimer)
        .field("player", &H::player)
        .field("gearst", &H::gearst)
        .field("thisAngle", &H::thisAngle)
        .field("mpButton", &H::mpButton)
        .field("buttons", &H::buttons)
        .field("currentButton", &H::currentButton)
        .field("Fader", &H::Fader)
        .field("canvasGroup", &H::canvasGroup)
        .field("isFading", &H::isFading)
        .field("currentVelocity", &H::currentVelocity)
        .field("targetAlpha", &H::targetAlpha)
        .field("Speed", &H::Speed)
        .field("NormalControls", &H::NormalControls)
        .field("joystickParent", &H::joystickParent)
        .field("loadingScreen", &H::loadingScreen)
        .field("volumeSlider", &H::volumeSlider)
        .field("placementText", &H::placementText)
        .field("PrimaryWeaponDialog", &H::PrimaryWeaponDialog)
        .field("SecondryWeaponDialog", &H::SecondryWeaponDialog)
        .field("PrimaryWeaponImage", &H::PrimaryWeaponImage)
        .field("SecondryWeaponImage", &H::SecondryWeaponImage)
        .field("PrimaryWeaponName", &H::PrimaryWeaponName)
        .field("SecondryWeaponName", &H::SecondryWeaponName)
        .field("PrimaryAmmo", &H::PrimaryAmmo)
        .field("SecondryAmmo", &H::SecondryAmmo)
        .field("primaryWeapon", &H::primaryWeapon)
        .field("secondryWeapon", &H::secondryWeapon)
        .field("primaryWeaponTotal", &H::primaryWeaponTotal)
        .field("SecondryWeaponTotal", &H::SecondryWeaponTotal)
        .field("primaryWeaponRemaining", &H::primaryWeaponRemaining)
        .field("SecondryWeaponRemaining", &H::SecondryWeaponRemaining)
        .field("currentPrimary", &H::currentPrimary)
        .field("currentSecondry", &H::currentSecondry)
        .field("primaryWeaponName", &H::primaryWeaponName)
        .field("secondryWeaponName", &H::secondryWeaponName)
        .method("PerformAction", &H::PerformAction)
        .method("StartFade", static_cast<void (H::*)()>(&H::StartFade))
        .method("MidPointReached", &H::MidPointReached)
        .method("NormalControlsSetActive", &H::NormalControlsSetActive)
        .method("JoyStickSetActive", &H::JoyStickSetActive)
        .method("SwitchWeapon", &H::SwitchWeapon)
        .method("CameraSwitch", &H::CameraSwitch)
        .method("Sound", &H::Sound)
        .method("Senstivity", &H::Senstivity)
        .method("PauseGame", &H::PauseGame)
        .method("ShowTicker", static_cast<void (H::*)(const std::string&)>(&H::ShowTicker))
        .method("UpdateTimer", &H::UpdateTimer);
    return true;
}();

void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void setText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->text = std::move(value);
}

}  // namespace

void InGameUiManager::awake() {
    Instance = this;
    inGamePopup.attach(*this);
    // A scene that leaves the field empty hands over to its own in-game loading screen.
    if (!loadingScreen) loadingScreen = world().findObjectOfType<LoadingMy>(true);
    MpButtonAwake();
    followCounts();
    showPlayerToTraffic();
}

// The player field is replaced only when the camera object carries an orbit camera; otherwise it
// keeps the value it already had.
void InGameUiManager::start() {
    GameObject* camera = playerCamera.get();
    if (auto* orbit = camera ? camera->getComponent<vehicle::OrbitCamera>() : nullptr) player = orbit->orbitTarget();
}

void InGameUiManager::update() {
    DrivingUiUpdate();
    UpdateAmmo();
    UpdateTimer();
    // A fade to black and back keeps this running through both halves: at full black
    // reachFullBlack() sets isFading again with a target of 0, and the flag stays off only once
    // the fader is clear.
    if (isFading) FadeAnimation();
}

// Prepares the countdown without starting it. The request is kept in timerAskedFor_, and the
// briefing's Ok button later copies LevelTime into Timer and sets UsingTime. Until then the text
// shows the full level time, so the player can read the limit behind the briefing.
void InGameUiManager::SetTopbar(GameMode gameMode, bool usingTimer, float levelTime) {
    LevelTime = levelTime;
    timerAskedFor_ = usingTimer;
    setShown(timerDisplay, usingTimer);
    if (usingTimer) setText(timeText, countdownText(levelTime));
    const bool royale = gameMode == GameMode::BattleRoyale;
    setShown(enemiesKilledDisplay, royale);
    // The picture matches what PauseGame() opens: the exit dialog in a battle-royale match, the
    // pause dialog in other modes.
    if (Button* button = exitButton.get())
        if (auto* picture = button->gameObject().getComponent<Image>()) picture->sprite = royale ? exitSprite : pauseSprite;
}

// The arguments come total first, but the text puts the remaining count first: a call with 10 and
// 3 writes "3/10".
void InGameUiManager::updateEnemies(int totalEnemies, int remainingEnemies) {
    setText(enemiesRemainingText, std::to_string(remainingEnemies) + "/" + std::to_string(totalEnemies));
}

void InGameUiManager::updateEnemies(int kills) { setText(enemiesKilledText, std::to_string(kills)); }

void InGameUiManager::UpdateHealth(int health) {
    // Only a value below zero calls MissionOver(). It is clamped first, so a health of -15 is
    // shown as 0 with an empty bar, and that display is written even when there is no controller.
    if (health < 0) {
        health = 0;
        if (GameController* controller = GameController::Instance.get()) controller->MissionOver();
    }
    // The bar is full at 100 and clamped there, while the text is not: 150 fills the bar and still
    // reads 150.
    if (Image* bar = healthFiller.get()) bar->fillAmount = math::clamp01(static_cast<float>(health) / 100.0f);
    setText(healthText, std::to_string(health));
}

void InGameUiManager::UpdateTimer() {
    if (!UsingTime) return;
    // Each call takes off one frame's deltaTime, so a second call in the same frame would run the
    // clock twice as fast. This is scaled time, unlike the fader's, so a time scale of 0 holds the
    // countdown.
    Timer -= time().deltaTime;
    setText(timeText, countdownText(Timer));
    if (Timer > 0) return;
    // Cleared before the controller is told, so the early return above stops later frames from
    // reporting the same timeout again. Without it, Timer would stay at or below zero and
    // TimeOver() would be called every frame.
    UsingTime = false;
    if (GameController* controller = GameController::Instance.get()) controller->TimeOver();
}

void InGameUiManager::NormalControlsSetActive(bool status) { setShown(NormalControls, status); }
void InGameUiManager::JoyStickSetActive(bool status) { setShown(joystickParent, status); }

void InGameUiManager::Sound(float value) {
    // Stored as well as applied, because PauseGame() sets its slider from this key. The value is
    // kept even when the world has no audio device.
    GameConfiguration::SetFloatGameKeyValue(GameKey::Volume, value);
    if (auto* device = world().service<AudioDevice>()) device->setMasterVolume(value);
}

// The look sensitivity is a menu setting; the fight's slider is only for show.
void InGameUiManager::Senstivity(float) {}

}  // namespace quarn::game
