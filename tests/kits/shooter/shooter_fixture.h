#pragma once
// A small fight built in code: ground, the player's rig (body, controls, camera, weapons) and
// target characters whose receivers report their deaths the way the kit's announcements expect.
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/damage_info.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/player/smooth_look.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_effects.h"
#include "kits/shooter/weapons/weapon_inventory.h"

#include <gtest/gtest.h>

namespace quarn::shooter::testing {

// The controls as a script sets them.
struct ScriptedControls : FighterCommand {};

// A target character: loses hit points, announces its death once.
struct TargetBody : Component, DamageReceiver {
    float hitPoints = 100;
    std::vector<DamageInfo> hits;
    void ApplyDamage(const DamageInfo& hit) override {
        hits.push_back(hit);
        if (hitPoints <= 0) return;
        hitPoints -= hit.amount;
        if (hitPoints > 0) return;
        ShooterEvents::of(world()).deaths.invoke(
            {hit.byPlayer, &transform(), hit.headShot, "Player", gameObject().name, hit.means, hit.weapon});
    }
};

// A target's head: the same hit, marked as a head shot and doubled.
struct TargetHead : Component, DamageReceiver {
    TargetBody* owner() { return gameObject().getComponentInParent<TargetBody>(); }
    DamageReceiver& body() override {
        TargetBody* whole = owner();
        return whole ? static_cast<DamageReceiver&>(*whole) : *this;
    }
    void ApplyDamage(const DamageInfo& hit) override {
        DamageInfo head = hit;
        head.headShot = true;
        head.amount *= 2;
        if (TargetBody* whole = owner()) whole->ApplyDamage(head);
    }
};

class ShooterFixture : public ::testing::Test {
protected:
    World world{7};
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    GameObject* body = nullptr;
    ScriptedControls* controls = nullptr;
    CameraControl* view = nullptr;
    WeaponInventory* rig = nullptr;
    std::vector<DeathReport> deaths;

    ShooterFixture() {
        ShooterEvents::of(world).deaths.subscribe([this](const DeathReport& d) { deaths.push_back(d); });
    }

    GameObject& block(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = layers::World) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.layer = layer;
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().size = size;
        o.setActive(true);
        return o;
    }
    // A character standing with its feet at `feet`: a body box and a head sphere at 1.7 m.
    TargetBody& target(const std::string& name, glm::vec3 feet) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.layer = layers::Characters;
        o.transform().setPosition(feet);
        auto& box = o.addComponent<BoxCollider>();
        box.size = {0.6f, 1.5f, 0.4f};
        box.center = {0, 0.75f, 0};
        auto& character = o.addComponent<TargetBody>();
        GameObject& head = world.createObject("Head", &o.transform(), false);
        head.layer = layers::Characters;
        head.transform().setLocalPosition({0, 1.7f, 0});
        head.addComponent<SphereCollider>().radius = 0.15f;
        head.addComponent<TargetHead>();
        head.setActive(true);
        o.setActive(true);
        return character;
    }
    Weapon& addWeapon(WeaponName name, WeaponClass kind) {
        GameObject& o = world.createObject(std::string(weaponText(name)), &rig->transform(), false);
        o.transform().setLocalPosition({0.25f, -0.25f, 0.5f});
        auto& w = o.addComponent<Weapon>();
        w.weaponName = name;
        w.weaponClass = kind;
        w.haveWeapon = true;
        return w;
    }
    // The player standing at `feet` facing +z, with the main camera following it.
    void spawnPlayer(glm::vec3 feet) {
        GameObject& b = world.createObject("Player", nullptr, false);
        b.layer = layers::PlayerBody;
        b.tag = std::string(tags::Player);
        b.transform().setPosition(feet);
        b.addComponent<CapsuleCollider>();
        b.addComponent<FPSPlayer>();
        controls = &b.addComponent<ScriptedControls>();
        b.addComponent<FPSMovement>();
        b.addComponent<SmoothLook>().smoothTime = 0;
        GameObject& camera = world.createObject("Main Camera", nullptr, false);
        camera.tag = "MainCamera";
        camera.addComponent<Camera>();
        view = &camera.addComponent<CameraControl>();
        view->player = &b;
        GameObject& weapons = world.createObject("Weapons", &camera.transform());
        rig = &weapons.addComponent<WeaponInventory>();
        rig->player = &b;
        weapons.addComponent<WeaponEffects>();
        body = &b;
        b.setActive(true);
        camera.setActive(true);
    }
    void frame(int count = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) world.frame(dt);
    }
    void run(double seconds) { frame(int(seconds * 60 + 0.5)); }
    // Turns the view to look at a point (the look follows at once with no smoothing).
    void lookAt(glm::vec3 point) {
        auto* look = body->getComponent<SmoothLook>();
        look->faceTowards(point);
        const glm::vec3 eye = body->getComponent<FPSMovement>()->eyePosition();
        const glm::vec3 to = point - eye;
        const float pitch = glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
        look->setPitch(pitch);
        frame(2);
    }
};

}  // namespace quarn::shooter::testing
