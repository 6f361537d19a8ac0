// The HUD's driving panel (speed, gear, rev counter, shift bar) and the follow camera's view button,
// read from the vehicle kit through its small interfaces.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/gear_indicator.h"
#include "game/hud/in_game_ui_manager.h"
#include "kits/vehicle/follow_camera.h"
#include "kits/vehicle/traffic.h"
#include "kits/vehicle/vehicle_gauges.h"

namespace quarn::game {

namespace {

// An empty reference and an object without the component both give null, so callers need only one
// check.
vehicle::FollowCamera* followCameraOn(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o ? o->getComponent<vehicle::FollowCamera>() : nullptr;
}

}  // namespace

void InGameUiManager::showPlayerToTraffic() {
    // The callback reads the player field at each call, so it picks up the body that start() finds
    // after awake() has installed it. It holds a Ref instead of a bare this and answers null once
    // the HUD no longer resolves.
    vehicle::Traffic::of(world()).player = [hud = Ref<InGameUiManager>(this)] {
        const InGameUiManager* ui = hud.get();
        return ui ? ui->player.get() : nullptr;
    };
}

void InGameUiManager::DrivingUiUpdate() {
    drivingTimer = math::moveTowards(drivingTimer, 0, time().deltaTime);
    vehicle::FollowCamera* camera = followCameraOn(vehicleCamera);
    const bool driving = camera && camera->following();
    // Compared with the panel's own state, so setActive runs only when the two differ.
    if (GameObject* panel = drivingPanel.get(); panel && panel->activeSelf() != driving) panel->setActive(driving);
    // Only as the player gets in or out: a level may keep the crosshair hidden for reasons of its own.
    if (GameObject* aim = onFootCrosshair.get(); aim && driving != wasDriving_) aim->setActive(!driving);
    // Stored after the crosshair check, which needs the previous frame's value; set any earlier,
    // the two would always match and the crosshair would never switch.
    wasDriving_ = driving;
    if (driving) ShowVehicleUI();
}

void InGameUiManager::ShowVehicleUI() {
    vehicle::FollowCamera* camera = followCameraOn(vehicleCamera);
    Transform* followed = camera ? camera->followTarget() : nullptr;
    auto* vehicle = followed ? followed->gameObject().getComponent<vehicle::VehicleGauges>() : nullptr;
    // Without gauges on the followed object, the panel keeps its last readings.
    if (!vehicle) return;
    gearst = vehicle->gear();
    // The cast drops the fraction, so 57.9 reads 57.
    if (Text* speed = speedText.get()) speed->text = std::to_string(static_cast<int>(vehicle->speed()));
    if (Text* gear = gearText.get()) {
        const GearIndicator shown = gearIndicator(*vehicle);
        gear->text = shown.text;
        gear->color = shown.color;
    }
    thisAngle = tachometerAngle(vehicle->rpm());
    if (Image* needle = tachometerNeedle.get()) needle->transform().setRotation(math::euler({0, 0, -thisAngle}));
    // Shift power is taken as a percentage of the bar's full width: 50 scales x to 0.5.
    if (Image* bar = barShiftGUI.get()) bar->transform().setLocalScale({vehicle->shiftPower() / 100.0f, 1, 1});
}

void InGameUiManager::CameraSwitch() {
    vehicle::FollowCamera* camera = followCameraOn(vehicleCamera);
    if (!camera) return;
    // View indices run from 0 to the alternative count inclusive. With two alternatives, index 1
    // goes on to 2, and from 2 the next value 3 exceeds the count and wraps to 0.
    const int next = camera->Switch() + 1;
    camera->setSwitch(next > camera->alternativeViewCount() ? 0 : next);
}

}  // namespace quarn::game
