/*
 * Carries the HUD's buttons, the on-screen stick and pedals, and the keyboard into the one command
 * record of the player. Each frame update handles the mode switch, then the vehicle key, then the
 * record, unless an auto-walk is under way; fixedUpdate adds throttle and steering while driving.
 * Button operations write flags straight into the record: touch play leaves them standing,
 * keyboard play rewrites them at its next read. The on-screen ways in and out of a vehicle run
 * through a HUD fade and the TouchDriving state of the world.
 */
#include "game/control/quarn_manager.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/reflection.h"
#include "game/control/driving_input.h"
#include "game/control/input_control.h"
#include "game/control/touch_driving.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/mission/game_controller.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/player/smooth_look.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "kits/touch/look_zone.h"
#include "kits/touch/on_screen_joystick.h"
#include "kits/vehicle/player_seat.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectEnum<InputMode>("InputMode", {{"keyboard", InputMode::keyboard}, {"touch", InputMode::touch}});
    reflectComponent<QuarnManager>("QuarnManager")
        .field("inputMode", &QuarnManager::inputMode)
        .field("CombatControls", &QuarnManager::CombatControls)
        .field("DrivingControls", &QuarnManager::DrivingControls)
        .field("CanJump", &QuarnManager::CanJump)
        .method("Shoot", &QuarnManager::Shoot)
        .method("GernadeFire", &QuarnManager::GernadeFire)
        .method("Reload", &QuarnManager::Reload)
        .method("WeaponChange", &QuarnManager::WeaponChange)
        .method("Zoom", &QuarnManager::Zoom)
        .method("Crouch", &QuarnManager::Crouch)
        .method("Prone", &QuarnManager::Prone)
        .method("Sprint", &QuarnManager::Sprint)
        .method("Jump", &QuarnManager::Jump)
        .method("UnJump", &QuarnManager::UnJump)
        .method("CanSprint", &QuarnManager::CanSprint)
        .method("getOutOfCar", &QuarnManager::getOutOfCar)
        .method("GetInVehicle", &QuarnManager::GetInVehicle)
        .method("GetOutVehicle", &QuarnManager::GetOutVehicle)
        .method("Race", &QuarnManager::Race)
        .method("Break", &QuarnManager::Break)
        .method("Steering", &QuarnManager::Steering)
        .method("PickUp", &QuarnManager::PickUp)
        .method("GetInCar", &QuarnManager::GetInCar)
        .method("GetKeyBoardInput", &QuarnManager::GetKeyBoardInput);
    return true;
}();

using touch::OnScreenJoystick;

InGameUiManager* hud() { return InGameUiManager::Instance.get(); }

void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void QuarnManager::awake() {
    // The engine never locks or confines the pointer, so there is no lock to release here.
    Instance = this;
    // A fight that ended in a vehicle must not start the next one driving or with a pedal down.
    TouchDriving::of(world()) = {};
    if (const StartingInputMode* start = world().service<StartingInputMode>()) inputMode = start->mode;
    // Each of these lookups may find nothing, which is why the methods below test the pointers
    // before use.
    defaultInput = world().findObjectOfType<InputControl>();
    fpsPlayer = world().findObjectOfType<shooter::FPSPlayer>();
    fpsMovement = world().findObjectOfType<shooter::FPSMovement>();
    cameraControl = world().findObjectOfType<shooter::CameraControl>();
    smoothLook = world().findObjectOfType<shooter::SmoothLook>();
    if (fpsPlayer) agent = fpsPlayer->gameObject().getComponent<NavMeshAgent>();
    // The seat and the event below both hold on to this object, the event through the captured
    // this, so onDestroy has to undo both.
    vehicle::PlayerSeat::of(world()).bridge = this;
    usableItemSubscription_ = shooter::ShooterEvents::of(world()).usableItemChanged.subscribe(
        [this](bool onItem, GameObject*) { PickUp(onItem); });
}

void QuarnManager::onDestroy() {
    shooter::ShooterEvents::of(world()).usableItemChanged.unsubscribe(usableItemSubscription_);
    // Seat and Instance are cleared only if they still point here. A newer manager may already
    // have put itself in both, and must not be wiped out by the old one going away.
    if (vehicle::PlayerSeat& seat = vehicle::PlayerSeat::of(world()); seat.bridge == this) seat.bridge = nullptr;
    if (Instance.in(&world()) == this) Instance.reset(&world());
}

void QuarnManager::start() {
    if (defaultInput) defaultInput->toggleCameraDown = false;
    showModeControls();
}

void QuarnManager::update() {
    // The mode switch comes first so that the vehicle key and the input read below already follow
    // the new mode in this frame.
    if (const Input* input = world().service<Input>(); input && input->getKeyDown("Delete")) toggleInputMode();
    useKeyForVehicles();
    GetInput();
}

void QuarnManager::fixedUpdate() {
    const TouchDriving& pedals = TouchDriving::of(world());
    // Off the road the throttle and steering fields are left alone.
    if (!pedals.driving || !defaultInput) return;
    if (inputMode == InputMode::touch) {
        // This has to run per physics step, not per frame, since the wheel moves by a fixed amount
        // at each call: from 0 to full lock at 1 takes 15 steps of 0.07 at any frame rate.
        driveFromTouch(*defaultInput, pedals);
    } else if (const Input* input = world().service<Input>()) {
        driveFromDevices(*defaultInput, *input);
    }
}

bool QuarnManager::wantsToDrive() const { return TouchDriving::of(world()).driving; }

void QuarnManager::useKeyForVehicles() {
    const Input* input = world().service<Input>();
    InGameUiManager* ui = hud();
    if (inputMode != InputMode::keyboard || !input || !ui || !input->getButtonDown("Use")) return;
    // The same key leaves the car when seated, and otherwise presses the HUD's drive button if it
    // is showing. While driving is already wanted but no car is seated yet, the key does nothing,
    // so entering is not started twice.
    if (vehicle::PlayerSeat::of(world()).car()) getOutOfCar();
    else if (!wantsToDrive() && ui->showsButton(MpButtonType::DriveCar)) ui->PerformAction();
}

void QuarnManager::toggleInputMode() {
    inputMode = inputMode == InputMode::keyboard ? InputMode::touch : InputMode::keyboard;
    showModeControls();
}

// Keyboard play rewrites what the on-screen combat buttons set, so they only show in touch play.
void QuarnManager::showModeControls() {
    // While driving, the combat buttons stay as they are, hidden by enterVehicle. Leaving clears
    // the driving flag before it calls this, which is what lets them come back.
    if (!TouchDriving::of(world()).driving) setActive(CombatControls, inputMode == InputMode::touch);
}

void QuarnManager::GetInput() {
    // CharacterMove both advances the auto-walk and tells whether it still runs. While it does,
    // nothing below may overwrite the flags it sets.
    if (CharacterMove() || !defaultInput) return;
    // Counts in touch play; in keyboard play the read below replaces it with the Sprint button.
    defaultInput->sprintHold = OnScreenJoystick::IsSprinting(world());
    if (inputMode == InputMode::keyboard) {
        defaultInput->getKeyboardInput();
        // The read has just set useHold from the key alone, so a pickup started from the HUD
        // button is added back here.
        defaultInput->useHold = defaultInput->useHold || pickupPressed_;
        if (defaultInput->pausePress) pauseFight();
    } else {
        GetTouchInput();
    }
}

// The keyboard's pause key does what the HUD's pause button does, while a fight is on.
void QuarnManager::pauseFight() {
    GameController* fight = GameController::Instance.get();
    InGameUiManager* hud = InGameUiManager::Instance.get();
    if (fight && hud && fight->gameStatus == GameStatus::Playing) hud->PauseGame();
}

// Only look and movement are refreshed here. Fire, zoom, crouch and the like stay as the button
// operations left them.
void QuarnManager::GetTouchInput() {
    if (!defaultInput) return;
    const glm::vec2 look = touch::LookZone::Look(world());
    defaultInput->lookX = look.x;
    defaultInput->lookY = look.y;
    const glm::vec3 stick = OnScreenJoystick::Direction(world());
    defaultInput->moveX = stick.x;
    defaultInput->moveY = stick.y;
}

void QuarnManager::GetKeyBoardInput() {
    if (defaultInput) defaultInput->getKeyboardInput();
}

// --- Button operations ---

void QuarnManager::Shoot(bool fire) {
    if (defaultInput) defaultInput->fireHold = fire;
}

void QuarnManager::GernadeFire(bool fire) {
    if (defaultInput) defaultInput->grenadeHold = fire;
}

// Called with true on press and false on release: sprinting is barred while the reload flag is up
// and allowed again when it drops.
void QuarnManager::Reload(bool reload) {
    if (defaultInput) defaultInput->reloadPress = reload;
    CanSprint(!reload);
}

void QuarnManager::WeaponChange(bool nextWeapon) {
    if (defaultInput) defaultInput->selectNextPress = nextWeapon;
}

void QuarnManager::Zoom() {
    if (!defaultInput) return;
    // A toggle, unlike Shoot: one tap raises the sights and the next lowers them, and sprinting is
    // allowed only while they are down.
    defaultInput->zoomHold = !defaultInput->zoomHold;
    // Aiming looks down the sights in first person; leaving it goes over the shoulder, which is
    // how a touch player, who has no camera toggle, reaches the third-person view.
    if (cameraControl) cameraControl->thirdPerson = !defaultInput->zoomHold;
    CanSprint(!defaultInput->zoomHold);
}

void QuarnManager::Crouch() {
    // Sprinting is barred first and then decided by the new stance: the second tap, which stands
    // the player up, allows it again.
    OnScreenJoystick::AllowSprint(world(), false);
    if (!defaultInput) return;
    defaultInput->crouchHold = !defaultInput->crouchHold;
    CanSprint(!defaultInput->crouchHold);
}

void QuarnManager::Prone() {
    if (!defaultInput) return;
    defaultInput->proneHold = !defaultInput->proneHold;
    CanSprint(!defaultInput->proneHold);
    // The lower pitch limit follows the stance, so it must be put back when the player gets up.
    if (smoothLook) smoothLook->minimumPitch = defaultInput->proneHold ? kProneMinimumPitch : kStandingMinimumPitch;
}

void QuarnManager::Sprint(bool sprint) {
    if (defaultInput) defaultInput->sprintHold = sprint;
}

void QuarnManager::Jump() {
    if (!CanJump) return;
    // Cleared before the routine starts, so that further taps are ignored until Jumping sets it
    // again.
    CanJump = false;
    restartRoutine("Jumping", Jumping());
}

Routine QuarnManager::Jumping() {
    if (defaultInput) defaultInput->jumpPress = true;
    // A tap at 10.0 s keeps jumpPress up until 10.5 s, and the next jump is accepted from 12.5 s
    // on.
    co_await waitRealSeconds(0.5);
    if (defaultInput) defaultInput->jumpPress = false;
    co_await waitRealSeconds(2.0);
    CanJump = true;
}

void QuarnManager::UnJump() {
    // Ends the press early; the wait before the next jump goes on in Jumping.
    if (defaultInput) defaultInput->jumpPress = false;
}

void QuarnManager::CanSprint(bool _val) { OnScreenJoystick::AllowSprint(world(), _val); }

void QuarnManager::getOutOfCar() { restartRoutine("getOfVehical", getOfVehical()); }

Routine QuarnManager::getOfVehical() {
    // Cleared before the wait, so fixedUpdate stops passing on the pedals at once, and
    // showModeControls below finds the player on foot.
    TouchDriving::of(world()).driving = false;
    co_await waitSeconds(0.5);
    InGameUiManager* ui = hud();
    if (!ui) co_return;
    ui->StartFade([this] {
        // The HUD is looked up again because this runs later, when the one found above may be
        // gone.
        InGameUiManager* ui = hud();
        if (ui) setActive(ui->playerCamera, false);
        if (ui) setActive(ui->AnimatedDriver, false);
        setActive(DrivingControls, false);
        showModeControls();
        GetInCar(false);
    });
}

void QuarnManager::GetInVehicle() {
    InGameUiManager* ui = hud();
    // Ignored until drivingTimer is back at 0. GetOutVehicle uses the same timer, so getting in
    // and straight out again is held off too.
    if (!ui || ui->drivingTimer != 0) return;
    TouchDriving::of(world()).driving = true;
    ui->drivingTimer = kVehicleCoolDown;
}

void QuarnManager::GetOutVehicle() {
    InGameUiManager* ui = hud();
    if (!ui || ui->drivingTimer != 0) return;
    TouchDriving::of(world()).driving = false;
    ui->drivingTimer = kVehicleCoolDown;
}

void QuarnManager::Race(float _value) { TouchDriving::of(world()).accelFwd = _value; }
// Stored with its sign turned: a brake of 1 becomes -1, which driveFromTouch uses as the throttle
// when the gas pedal is at 0.
void QuarnManager::Break(float _value) { TouchDriving::of(world()).accelBack = -_value; }
void QuarnManager::Steering(float _value) { TouchDriving::of(world()).steerAmount = _value; }

// --- The context button ---

void QuarnManager::PickUp(bool _status) {
    InGameUiManager* ui = hud();
    if (_status) {
        if (ui) ui->SwitchButton(MpButtonType::Pickup, [this] {
            // Remembered apart from useHold, because keyboard play rewrites that flag each frame.
            // It stays set until the player leaves the item.
            pickupPressed_ = true;
            if (defaultInput) defaultInput->useHold = true;
        });
        return;
    }
    if (ui) ui->HideButton(MpButtonType::Pickup);
    pickupPressed_ = false;
    // Leaving the item also ends the hold, since the button that started it is now hidden.
    if (defaultInput) defaultInput->useHold = false;
}

void QuarnManager::GetInCar(bool _status) {
    InGameUiManager* ui = hud();
    if (!ui) return;
    if (_status) ui->SwitchButton(MpButtonType::DriveCar, [this] { enterVehicle(); });
    else ui->HideButton(MpButtonType::DriveCar);
}

void QuarnManager::enterVehicle() {
    InGameUiManager* ui = hud();
    if (!ui) return;
    ui->StartFade([this] {
        setActive(CombatControls, false);
        if (InGameUiManager* ui = hud()) {
            setActive(ui->AnimatedDriver, true);
            setActive(ui->playerCamera, true);
        }
        // Set inside the fade's callback, together with the change of cameras and controls, so the
        // pedals take effect only once the driving view is in place.
        TouchDriving::of(world()).driving = true;
        setActive(DrivingControls, true);
    });
}

// --- Weapons ---

namespace {

// An empty slot reads as Unarmed, with no name, no picture and no rounds.
WeaponReadout describe(const shooter::Weapon* weapon) {
    if (!weapon) return {};
    return {weapon->weaponName, std::string(shooter::weaponText(weapon->weaponName)), weapon->picture,
            weapon->magazineSize, weapon->ammo};
}

}  // namespace

void QuarnManager::GetAmmoDetails(AmmoDetails& details) {
    // Reset first, so that a missing player or inventory reads as two empty slots instead of old
    // figures.
    details = {};
    const shooter::WeaponInventory* inventory = fpsPlayer ? shooter::WeaponInventory::of(fpsPlayer->gameObject()) : nullptr;
    if (!inventory) return;
    details.primary = describe(inventory->weapon(shooter::GunType::Primary));
    details.secondary = describe(inventory->weapon(shooter::GunType::Secondry));
    if (const shooter::Weapon* current = inventory->weapon(shooter::GunType::Current))
        currentWeapon = current->weaponName;
}

bool QuarnManager::SwitchWeapon(shooter::WeaponName _weaponName) {
    if (_weaponName == currentWeapon) return false;
    if (fpsPlayer)
        if (shooter::WeaponInventory* inventory = shooter::WeaponInventory::of(fpsPlayer->gameObject()))
            inventory->switchTo(_weaponName);
    // True means only that another weapon than the current one was asked for; it is returned
    // without a player or inventory too.
    return true;
}

// --- Auto-walk ---

void QuarnManager::MovePlayerToPoint(Transform* _tranform) { MovePlayerToPoint(_tranform, {}); }

void QuarnManager::MovePlayerToPoint(Transform* _tranform, std::function<void()> _destinationReachedAction) {
    // Callback and target are stored before the check below, so they replace the earlier ones even
    // when no walk can start.
    onDestination = std::move(_destinationReachedAction);
    target = _tranform;
    if (!agent || !_tranform) return;
    // The agent carries the body meanwhile; the legs would put it back where they last had it.
    if (fpsMovement) fpsMovement->setEnabled(false);
    agent->setEnabled(true);
    agent->setStopped(false);
    // The goal is fixed here once. If the target moves later, the view turns after it but the path
    // still ends at the old spot.
    agent->setDestination(_tranform->position());
}

bool QuarnManager::CharacterMove() {
    if (!agent || !agent->isActiveAndEnabled()) return false;
    if (agent->remainingDistance() > kArrivalDistance) {
        if (smoothLook && target) smoothLook->faceTowards(target->position());
        if (defaultInput) {
            // Aiming and reloading are dropped, since input is not read during the walk and the
            // flags would otherwise stay up all the way.
            defaultInput->zoomHold = false;
            defaultInput->reloadPress = false;
            defaultInput->sprintHold = true;
        }
        if (fpsMovement) fpsMovement->sprintActive = true;
        if (smoothLook) smoothLook->lockInput = true;
    } else {
        if (defaultInput) defaultInput->sprintHold = false;
        if (fpsMovement) fpsMovement->sprintActive = false;
        agent->setStopped(true);
        // The agent is switched off before the legs are switched on, so the two do not both move
        // the body. The callback runs after that, with the player's own movement restored.
        agent->setEnabled(false);
        if (fpsMovement) fpsMovement->setEnabled(true);
        if (onDestination) onDestination();
        if (smoothLook) smoothLook->lockInput = false;
    }
    // Asked afresh because arrival has just switched the agent off: the result is then false, and
    // GetInput reads the player's input in the same frame.
    return agent->isActiveAndEnabled();
}

}  // namespace quarn::game
