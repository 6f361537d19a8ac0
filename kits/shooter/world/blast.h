#pragma once
// Radius damage and push from one explosion: everything within the radius takes damage and is
// pushed, both falling off in a straight line from full at the centre to the blast's edge share at
// the radius. Each body is hurt once however many colliders and parts it has; a blast that needs
// sight spares what a wall shields.
#include "engine/core/world.h"
#include "engine/physics/raycast_hit.h"
#include "kits/shooter/damage/damage_info.h"

namespace quarn::shooter {

struct Blast {
    glm::vec3 centre{0};
    float radius = 8;
    float damage = 150;  // at the centre
    float force = 15;    // impulse at the centre, on each rigid body
    float edgeShare = 0;     // the share of damage and push still left at the radius
    bool needsSight = false;  // the world's solid objects shield what stands behind them
    Transform* source = nullptr;    // what went off (never hurt by its own blast)
    Transform* attacker = nullptr;  // who set it off, when someone did on purpose (a grenade's thrower)
    MeansOfDeath means = MeansOfDeath::Blast;
    WeaponName weapon = WeaponName::Unarmed;
    bool byPlayer = false;
    LayerMask layers = kAllLayers;

    static Blast at(glm::vec3 centre, float radius, float damage, float force, Transform* source = nullptr) {
        Blast b;
        b.centre = centre, b.radius = radius, b.damage = damage, b.force = force, b.source = source;
        return b;
    }
};

// The share of a blast that reaches a point at this distance: 1 at the centre, 0 at the radius.
float blastFalloff(float distance, float radius);

void applyBlast(World& world, const Blast& blast);

}  // namespace quarn::shooter
