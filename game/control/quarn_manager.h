#pragma once
// The bridge between the player's controls and the shooter kit: on-screen buttons call its
// operations, and each frame it fills the input record from the on-screen stick and look zone (touch
// mode) or lets the record read the devices (keyboard mode), unless an auto-walk is steering.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/control/input_mode.h"
#include "game/control/weapon_readout.h"
#include "game/state/world_instance.h"
#include "kits/shooter/weapons/weapon_name.h"
#include "kits/vehicle/driving_bridge.h"

#include <functional>
#include <string>

namespace quarn {
class NavMeshAgent;
}

namespace quarn::shooter {
class FPSPlayer;
class FPSMovement;
class CameraControl;
class SmoothLook;
class Weapon;
}  // namespace quarn::shooter

namespace quarn::game {

class InputControl;

// What the HUD's two weapon panels show, one readout per slot.
struct AmmoDetails {
    WeaponReadout primary, secondary;
};

class QuarnManager : public Component, public vehicle::DrivingBridge {
public:
    static inline WorldInstance<QuarnManager> Instance;

    InputMode inputMode = InputMode::keyboard;
    Ref<InputControl> defaultInput;
    Ref<shooter::FPSPlayer> fpsPlayer;
    Ref<shooter::FPSMovement> fpsMovement;
    Ref<shooter::CameraControl> cameraControl;
    Ref<shooter::SmoothLook> smoothLook;
    Ref<NavMeshAgent> agent;
    Ref<GameObject> CombatControls;
    Ref<GameObject> DrivingControls;
    shooter::WeaponName currentWeapon = shooter::WeaponName::Unarmed;
    bool CanJump = true;
    std::function<void()> onDestination;
    Ref<Transform> target;

    void awake() override;
    void start() override;
    void update() override;
    // While driving: the driver's throttle and steering, on every physics step.
    void fixedUpdate() override;
    void onDestroy() override;

    void GetInput();
    void GetTouchInput();
    void GetKeyBoardInput();

    // --- Button operations ---
    void Shoot(bool fire);
    void GernadeFire(bool fire);
    void Reload(bool reload);
    void WeaponChange(bool nextWeapon);
    void Zoom();
    void Crouch();
    void Prone();
    void Sprint(bool sprint);
    void Jump();
    void UnJump();
    void CanSprint(bool _val);
    void getOutOfCar();
    void GetInVehicle();
    void GetOutVehicle();
    void Race(float _value);
    void Break(float _value);
    void Steering(float _value);

    // --- The HUD's context button ---
    void PickUp(bool _status);
    void GetInCar(bool _status) override;
    bool wantsToDrive() const override;

    // --- Weapons, for the HUD ---
    void GetAmmoDetails(AmmoDetails& details);
    bool SwitchWeapon(shooter::WeaponName _weaponName);

    // --- Auto-walk ---
    void MovePlayerToPoint(Transform* _tranform);
    void MovePlayerToPoint(Transform* _tranform, std::function<void()> _destinationReachedAction);
    // One step of an auto-walk; true while it goes on.
    bool CharacterMove();

    // Lower pitch limits of the look: lying down the view may not dip as far.
    static constexpr float kProneMinimumPitch = -15.0f;
    static constexpr float kStandingMinimumPitch = -55.0f;
    static constexpr float kArrivalDistance = 1.0f;
    static constexpr float kVehicleCoolDown = 3.0f;

private:
    Routine Jumping();
    Routine getOfVehical();
    void enterVehicle();
    void toggleInputMode();
    // Keyboard play: the use key gets in at a car's door and out again.
    void useKeyForVehicles();
    void showModeControls();
    void pauseFight();

    Subscription usableItemSubscription_ = 0;
    // The pick-up button was pressed and its item is still under the crosshair: keyboard play
    // rewrites the use value every frame, so the press is kept here until the item goes.
    bool pickupPressed_ = false;
};

}  // namespace quarn::game
