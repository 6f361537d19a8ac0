/*
 * Turns a detonation into a wrecked convoy, provided the lead truck is inside this trigger at that
 * moment. The trigger callbacks pick out the lead truck through leadTruckOf and keep inRange
 * current; the subscription made in awake calls TakeDamage, which does nothing unless inRange is
 * set. With ExitGame set, the object takes no part in detonations and its enter callback ends the
 * mission instead.
 */
#include "game/convoy/truck_damage.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/mission/game_controller.h"
#include "kits/shooter/shooter_events.h"

namespace quarn::game {

namespace {

constexpr std::string_view kLeadTruckName = "Main";

const bool registered = [] {
    reflectComponent<TruckDamage>("TruckDamage")
        .field("inRange", &TruckDamage::inRange)
        .field("NormalTruck", &TruckDamage::NormalTruck)
        .field("DestroyTruck", &TruckDamage::DestroyTruck)
        .field("Enemys", &TruckDamage::Enemys)
        .field("t1", &TruckDamage::t1)
        .field("t2", &TruckDamage::t2)
        .field("ExitGame", &TruckDamage::ExitGame)
        .field("truck", &TruckDamage::truck)
        .method("TakeDamage", &TruckDamage::TakeDamage)
        .method("ActiveEnemy", &TruckDamage::ActiveEnemy);
    return true;
}();

void stopConvoyVehicle(GameObject* vehicle) {
    if (!vehicle) return;
    if (auto* controller = vehicle->getComponent<spline::SplineController>()) controller->setEnabled(false);
}

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

spline::SplineController* leadTruckOf(Collider& collider) {
    GameObject& object = collider.gameObject();
    if (object.name != kLeadTruckName) return nullptr;
    return object.getComponent<spline::SplineController>();
}

void TruckDamage::awake() {
    // An escape point leaves before both steps, so it cannot displace the kill zone in Instance,
    // and detonations_ stays 0, which onDestroy reads as nothing to unsubscribe.
    if (ExitGame) return;
    Instance = this;
    listenForDetonations();
}

// The shooter kit announces every detonation; only the level's current kill zone answers it.
void TruckDamage::listenForDetonations() {
    // The handler captures a bare this, so the subscription must not outlive the component;
    // onDestroy ends it.
    detonations_ = shooter::ShooterEvents::of(world()).detonations.subscribe([this](glm::vec3, float, GameObject&) {
        if (Instance.in(&world()) == this) TakeDamage();
    });
}

void TruckDamage::onDestroy() {
    if (detonations_) shooter::ShooterEvents::of(world()).detonations.unsubscribe(detonations_);
}

void TruckDamage::onTriggerEnter(Collider& other) {
    spline::SplineController* leadTruck = leadTruckOf(other);
    if (!leadTruck) return;
    if (ExitGame) {
        if (GameController* controller = GameController::Instance.get()) controller->MissionOver();
        return;
    }
    remember(*leadTruck);
}

void TruckDamage::onTriggerStay(Collider& other) {
    // If the truck's object carries several colliders, one leaving clears inRange while another is
    // still inside; the next stay callback sets it again.
    if (spline::SplineController* leadTruck = leadTruckOf(other)) remember(*leadTruck);
}

void TruckDamage::onTriggerExit(Collider& other) {
    if (leadTruckOf(other)) inRange = false;
}

void TruckDamage::remember(spline::SplineController& leadTruck) {
    inRange = true;
    truck = &leadTruck;
}

void TruckDamage::TakeDamage() {
    if (!inRange) return;
    if (GameObject* wreck = DestroyTruck.get()) {
        // Under the kill zone the wreck stays where the truck burnt, whatever carries the truck on.
        wreck->transform().setParent(&transform());
        wreck->setActive(true);
    }
    // The wreck has been moved to the kill zone by now, so switching off the intact truck cannot
    // hide it, even if it hung beneath that truck.
    setActive(NormalTruck.get(), false);
    invoke("ActiveEnemy", kDefendersDelay, [this] { ActiveEnemy(); });
    if (InGameUiManager* hud = InGameUiManager::Instance.get()) hud->StartFade();
    // Empty slots and vehicles without a spline controller are passed over.
    stopConvoyVehicle(t1.get());
    stopConvoyVehicle(t2.get());
}

void TruckDamage::ActiveEnemy() { setActive(Enemys.get(), true); }

}  // namespace quarn::game
