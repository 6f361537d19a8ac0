#pragma once
// The fight's heads-up display, in both modes: top bar, health, weapon panels, driving panel, the
// context button, the full-screen fader, and the popup with the briefing, pause menu and end screens.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/control/weapon_readout.h"
#include "game/hud/hud_counts.h"
#include "game/hud/mp_button_object.h"
#include "game/hud/popup.h"
#include "game/menus/loading_screen.h"
#include "game/mission/fight_roles.h"
#include "game/state/game_keys.h"
#include "game/state/world_instance.h"
#include "game/store/weapon_types.h"

#include <functional>
#include <string>
#include <vector>

namespace quarn {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace quarn

namespace quarn::vehicle {
class FollowCamera;
class VehicleGauges;
}  // namespace quarn::vehicle

namespace quarn::game {

class LoadingMy;

class InGameUiManager : public Component, public MissionHud, public ContextButton {
public:
    using MpButtonType = game::MpButtonType;
    using Popup = game::Popup;

    static inline WorldInstance<InGameUiManager> Instance;
    // Real seconds a ticker's message stays up.
    static constexpr double kTickerSeconds = 3.0;
    // The fader counts as there once it is this close to its target opacity.
    static constexpr float kFadeTolerance = 0.01f;

    // Top bar
    Ref<GameObject> timerDisplay;
    Ref<GameObject> enemiesKilledDisplay;
    Ref<GameObject> enemiesRemainingDisplay;
    Ref<Text> timeText;
    Ref<Text> enemiesKilledText;
    Ref<Text> enemiesRemainingText;
    Ref<Text> healthText;
    Ref<Button> exitButton;
    std::string exitSprite = "close";
    std::string pauseSprite = "pause";
    Ref<Image> healthFiller;
    bool UsingTime = false;
    float LevelTime = 5000;
    float Timer = 0;
    Popup inGamePopup;
    // Driving panel
    Ref<Image> tachometerNeedle;
    Ref<Image> barShiftGUI;
    Ref<Text> speedText;
    Ref<Text> gearText;
    Ref<GameObject> drivingPanel;  // shown while the player drives
    Ref<GameObject> onFootCrosshair;  // the fight's crosshair: put away while the player drives
    Ref<GameObject> AnimatedDriver;
    Ref<GameObject> vehicleCamera;  // carries the vehicle kit's follow camera
    Ref<GameObject> playerCamera;   // carries the vehicle kit's orbit camera
    float drivingTimer = 0;
    Ref<Transform> player;
    int gearst = 0;
    float thisAngle = -150;
    // Context button
    Ref<Button> mpButton;
    std::vector<MpButtonObject> buttons;
    std::function<void()> actionToPerform;
    MpButtonType currentButton = MpButtonType::Pickup;
    // Fader
    Ref<Image> Fader;
    Ref<CanvasGroup> canvasGroup;
    bool isFading = false;
    float currentVelocity = 0;
    float targetAlpha = 0;
    std::function<void()> faderActionToPerform;
    float Speed = 1;
    // Touch controls the HUD shows and hides
    Ref<GameObject> NormalControls;
    Ref<GameObject> joystickParent;
    Ref<LoadingMy> loadingScreen;
    Ref<Slider> volumeSlider;  // the pause panel's; it opens on the stored volume
    Ref<Text> placementText;   // the end screen's place in a match
    // Weapon panels
    Ref<GameObject> PrimaryWeaponDialog, SecondryWeaponDialog;
    Ref<Image> PrimaryWeaponImage, SecondryWeaponImage;
    Ref<Text> PrimaryWeaponName, SecondryWeaponName;
    Ref<Text> PrimaryAmmo, SecondryAmmo;
    WeaponName primaryWeapon = WeaponName::Unarmed, secondryWeapon = WeaponName::Unarmed;
    int primaryWeaponTotal = 0, SecondryWeaponTotal = 0;
    int primaryWeaponRemaining = 0, SecondryWeaponRemaining = 0;
    std::string currentPrimary, currentSecondry;
    std::string primaryWeaponName, secondryWeaponName;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Top bar, counters and health
    void SetTopbar(GameMode gameMode, bool usingTimer, float levelTime);
    void updateEnemies(int totalEnemies, int remainingEnemies) override;
    void updateEnemies(int kills);
    // The counters follow the fight's tally as it is announced, from the last values on.
    void followCounts();
    void showCounts(const CounterValues& values);
    void UpdateHealth(int health) override;
    void UpdateTimer();
    // Context button
    void SwitchButton(MpButtonType type, std::function<void()> toPerform) override;
    void HideButton(MpButtonType type) override;
    void PerformAction();
    // Whether the context button shows this kind now.
    bool showsButton(MpButtonType type) const;
    // Fader
    void StartFade();
    void StartFade(std::function<void()> toPerform);
    void MidPointReached();
    // Controls bound in the scene
    void NormalControlsSetActive(bool status);
    void JoyStickSetActive(bool status);
    void SwitchWeapon(int slot);
    void CameraSwitch();
    void Sound(float value);
    void Senstivity(float value);
    // Popups and end screens
    void PauseGame();
    void showLevelStartDetails(std::string message, int level, std::function<void()> perform);
    void ShowTicker(std::string message, float time);
    // The same, for a scene or a test script that passes one text.
    void ShowTicker(const std::string& message) { ShowTicker(message, static_cast<float>(kTickerSeconds)); }
    void MissionComplete(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                         int healthRemaining, int healthBonusReward);
    void GameOver(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward, int healthRemaining,
                  int healthBonusReward);
    void MissionComplete(const FightSummary& summary) override;
    void GameOver(const FightSummary& summary) override;
    void LoadScene(LoadingScreen toScreen);

    // Shows what the two weapon slots hold; an Unarmed slot hides its panel.
    void showWeapons(const WeaponReadout& primary, const WeaponReadout& secondary);
    // The fader's current opacity, 0 clear to 1 black.
    float fadeAlpha() const;

private:
    void MpButtonAwake();
    void DrivingUiUpdate();
    // Traffic cars give way to the player's body, which they learn from here.
    void showPlayerToTraffic();
    void ShowVehicleUI();
    void UpdateAmmo();
    void FadeAnimation();
    void CheckCanvasGroup();
    void reachFullBlack();
    Routine tickerRoutine(std::string message);
    void showEndScreen(bool won, const FightSummary& summary);
    void showPlacement();
    PopupButtons endScreenButtons(bool won);
    void goHomeAfterLastLevel();

    bool wasDriving_ = false;
    bool timerAskedFor_ = false;  // the level is timed; the count starts when its briefing closes
    Subscription counts_ = 0;
};

// A place among a match's fighters as the end screen writes it.
std::string matchPlacementText(int place, int fighters);

}  // namespace quarn::game
