#pragma once
// A convoy ambush's two places on the road: the kill zone, where a detonation while the lead truck
// is inside wrecks it, stops the convoy and later releases its defenders, and the escape point
// (ExitGame), where the lead truck's arrival loses the mission.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "game/state/world_instance.h"
#include "kits/spline/spline_controller.h"

namespace quarn::game {

class TruckDamage : public Component {
public:
    // The level's kill zone: the last one created; escape points never take it.
    static inline WorldInstance<TruckDamage> Instance;
    // Game time between the wreck and the defenders' release.
    static constexpr double kDefendersDelay = 2.0;

    bool inRange = false;
    Ref<GameObject> NormalTruck;
    Ref<GameObject> DestroyTruck;
    Ref<GameObject> Enemys;
    Ref<GameObject> t1, t2;
    bool ExitGame = false;
    Ref<spline::SplineController> truck;

    void awake() override;
    void onDestroy() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // A detonation somewhere in the level: wrecks the lead truck while it is inside the kill zone.
    void TakeDamage();
    void ActiveEnemy();

private:
    void listenForDetonations();
    void remember(spline::SplineController& leadTruck);

    Subscription detonations_ = 0;
};

// The lead truck's controller when the collider is the lead truck: its object is named "Main" and
// rides a spline controller; none otherwise.
spline::SplineController* leadTruckOf(Collider& collider);

}  // namespace quarn::game
