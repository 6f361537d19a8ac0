#pragma once
// A vehicle's hit points. Shots, blasts and hard crashes wear them down; the engine smokes below one
// share of them and burns below another; at none the vehicle blows up once: whoever drives is put
// out, everything near is hurt and pushed in the name of whoever wrecked it, the wreck hops and
// burns on. Only a vehicle the level names as a target announces its destruction, so the police car
// and the traffic never count as kills.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"
#include "kits/shooter/world/blast_blame.h"

#include <string>

namespace quarn::vehicle {

class VehicleDamage : public Component, public shooter::DamageReceiver {
public:
    float hitPoints = 400;
    float smokeBelow = 0.6f;   // share of the full hit points
    float fireBelow = 0.3f;
    Ref<GameObject> smoke;     // shown while smoking, and on the wreck
    Ref<GameObject> fire;      // shown while burning
    float crashKmh = 25;       // impacts faster than this hurt the vehicle
    float crashDamagePerKmh = 4;
    float radius = 7;          // of the explosion
    float damage = 140;        // at its centre
    float force = 16;
    std::string effect = "explosion";
    std::string sound = "explosion";
    bool reportsKill = false;  // a target of the level: its destruction counts as a kill

    void ApplyDamage(const shooter::DamageInfo& damage) override;
    float fullHitPoints() const { return full_; }
    bool destroyed() const { return destroyed_; }

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void showWear();
    void explode();

    float full_ = 400;
    bool destroyed_ = false;
    shooter::BlastBlame blame_;
};

}  // namespace quarn::vehicle
