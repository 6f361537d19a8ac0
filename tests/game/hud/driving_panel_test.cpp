#include "engine/core/math.h"
#include "game/hud/gear_indicator.h"
#include "kits/vehicle/follow_camera.h"
#include "kits/vehicle/orbit_camera.h"
#include "kits/vehicle/vehicle_gauges.h"
#include "tests/game/hud/hud_fixture.h"

namespace quarn::game {
namespace {

using testing::HudFixture;

// One row of dashboard values, as a vehicle would report them.
struct Dashboard : Component, vehicle::VehicleGauges {
    float speedValue = 0, rpmValue = 0, shiftValue = 0;
    bool automaticGearbox = true, neutralFlag = false;
    int gearValue = 1;
    float speed() const override { return speedValue; }
    bool automatic() const override { return automaticGearbox; }
    bool neutral() const override { return neutralFlag; }
    int gear() const override { return gearValue; }
    float rpm() const override { return rpmValue; }
    float shiftPower() const override { return shiftValue; }
};

// A follow camera's state: in use or not, what it follows, its views.
struct CameraState : Component, vehicle::FollowCamera {
    bool inUse = true;
    Ref<Transform> target;
    int views = 2, view = 0;
    bool following() const override { return inUse; }
    Transform* followTarget() const override { return target.get(); }
    // Counts the views besides view 0, so 2 here means three views in all.
    int alternativeViewCount() const override { return views; }
    int Switch() const override { return view; }
    void setSwitch(int v) override { view = v; }
};

// An automatic gearbox shows N at low speed whatever its gear: gear 2 reads N at 0.5 but 2 at 3.0.
// A manual one ignores speed and shows N only for its neutral flag. In both, gear 0 is reverse.
TEST(GearIndicator, FollowsTheGearboxTable) {
    const struct {
        bool automatic, neutral;
        int gear;
        float speed;
        const char* text;
        Color color;
    } cases[] = {
        {true, false, 2, 0.5f, "N", kGearNeutral}, {true, false, 2, 3.0f, "2", kGearForward},
        {true, false, 0, 3.0f, "R", kGearReverse}, {true, false, -1, 1.0f, "N", kGearNeutral},
        {false, true, 3, 20.0f, "N", kGearNeutral}, {false, false, 3, 0.0f, "3", kGearForward},
        {false, false, 0, 0.0f, "R", kGearReverse}, {false, false, 0, 40.0f, "R", kGearReverse},
    };
    for (const auto& c : cases) {
        Dashboard vehicle;
        vehicle.automaticGearbox = c.automatic, vehicle.neutralFlag = c.neutral, vehicle.gearValue = c.gear;
        vehicle.speedValue = c.speed;
        const GearIndicator shown = gearIndicator(vehicle);
        EXPECT_EQ(shown.text, c.text) << c.automatic << " gear " << c.gear << " speed " << c.speed;
        EXPECT_EQ(shown.color, c.color) << c.automatic << " gear " << c.gear << " speed " << c.speed;
    }
}

// The angle is rpm * 0.05 - 175, held between -180 and 90: 3000 gives 150 - 175 = -25, 5300 just
// reaches 90, and -200 would give -185 but stops at -180.
TEST(GearIndicator, TheNeedleAngleIsClampedToTheDial) {
    const struct {
        float rpm, angle;
    } cases[] = {{0, -175}, {6000, 90}, {3000, -25}, {5300, 90}, {-200, -180}, {100, -170}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(tachometerAngle(c.rpm), c.angle) << c.rpm;
}

// The camera that circles the player's body.
struct OrbitState : Component, vehicle::OrbitCamera {
    Ref<Transform> target;
    Transform* orbitTarget() const override { return target.get(); }
};

class DrivingPanelTest : public HudFixture {
protected:
    // The base constructor has loaded the scene but run no frame, so the camera is in place before
    // the HUD's first one.
    DrivingPanelTest() {
        GameObject& car = world.createObject("Car");
        dashboard = &car.addComponent<Dashboard>();
        GameObject& followCamera = world.createObject("VehicleCamera");
        camera = &followCamera.addComponent<CameraState>();
        // The car is tied to the HUD only through this target.
        camera->target = &car.transform();
        hud->vehicleCamera = &followCamera;
    }
    Dashboard* dashboard = nullptr;
    CameraState* camera = nullptr;
};

TEST_F(DrivingPanelTest, ShowsTheDrivenVehicleOnlyWhileItsCameraIsInUse) {
    dashboard->speedValue = 87.9f, dashboard->gearValue = 3, dashboard->rpmValue = 0, dashboard->shiftValue = 40;
    run(2 * kFrame);
    EXPECT_TRUE(shown("DrivingPanel"));
    // The speed is cut to a whole number, not rounded.
    EXPECT_EQ(textAt("DrivingPanel/Speed"), "87");
    EXPECT_EQ(textAt("DrivingPanel/Gear"), "3");
    EXPECT_EQ(hud->gearst, 3);
    EXPECT_FLOAT_EQ(hud->thisAngle, -175);
    const Transform& needle = object("InGameUi/DrivingPanel/Dial/Needle")->transform();
    // The needle turns by the negative of thisAngle, so -175 on the dial is a z rotation of 175.
    EXPECT_NEAR(math::eulerAngles(needle.rotation()).z, 175, 0.01);
    // The bar is scaled by shift power / 100: 40 gives 0.4.
    EXPECT_FLOAT_EQ(object("InGameUi/DrivingPanel/ShiftBar/Fill")->transform().localScale().x, 0.4f);
    camera->inUse = false;
    run(kFrame);
    EXPECT_FALSE(shown("DrivingPanel"));
}

TEST_F(DrivingPanelTest, ThePlayerIsTheOrbitCamerasTargetAtStart) {
    GameObject& body = world.createObject("PlayerBody");
    GameObject& orbitCamera = world.createObject("PlayerCamera");
    orbitCamera.addComponent<OrbitState>().target = &body.transform();
    // Must be set before the first frame, because the HUD takes the player from this camera when
    // it starts.
    hud->playerCamera = &orbitCamera;
    run(kFrame);
    EXPECT_EQ(hud->player.get(), &body.transform());
}

TEST_F(DrivingPanelTest, TheCameraButtonCyclesThroughTheViews) {
    std::vector<int> views;
    for (int i = 0; i < 4; ++i) {
        hud->CameraSwitch();
        views.push_back(camera->view);
    }
    // From view 0 the button steps through both alternatives and wraps after the last one.
    EXPECT_EQ(views, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(DrivingPanelTest, TheVehicleCoolDownRunsOutInGameTime) {
    hud->drivingTimer = 3;
    run(1.0);
    EXPECT_NEAR(hud->drivingTimer, 2.0f, 0.02f);
    run(2.5);
    // Three and a half seconds have passed against a timer of 3, so it stops at exactly zero
    // instead of going negative.
    EXPECT_EQ(hud->drivingTimer, 0.0f);
}

// Runs during static initialization, so the three component types are registered before a test
// body adds them to an object.
const bool registered = [] {
    reflectComponent<Dashboard>("Dashboard");
    reflectComponent<CameraState>("CameraState");
    reflectComponent<OrbitState>("OrbitState");
    return true;
}();

}  // namespace
}  // namespace quarn::game
