#pragma once
// A small fight built in code: physics, navigation, sound, the characters' registry, ground and walls,
// and the player's rig: body, legs, lean collider and the main camera that names them. Receiver
// probes record the hurts that reach any object carrying them.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/damage_info.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/player/lean_collider.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/weapons/weapon_effects.h"

#include <functional>
#include <vector>

namespace quarn::testing {

struct Hurt {
    float amount;
    Transform* attacker;
    bool melee;
};

class PlayerProbe : public Component, public shooter::DamageReceiver {
public:
    float hitPoints = 100;
    std::vector<Hurt> hurts;
    void ApplyDamage(const shooter::DamageInfo& damage) override {
        hitPoints -= damage.amount;
        hurts.push_back({damage.amount, damage.seenComing(), damage.melee()});
    }
};

class LeanProbe : public Component, public shooter::DamageReceiver {
public:
    std::vector<float> hurts;
    std::vector<Transform*> attackers;
    void ApplyDamage(const shooter::DamageInfo& damage) override {
        hurts.push_back(damage.amount);
        attackers.push_back(damage.seenComing());
    }
};

// The player's controls, held by the test.
class Controls : public shooter::FighterCommand {};

class FightScene {
public:
    explicit FightScene(std::uint64_t seed = 1) : world(seed) {
        world.log().addSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) problems.emplace_back(line);
        });
        world.addService<AudioClips>(world.log());
        audio = &world.addService<AudioDevice>(world, AudioOutput::None);
        physics = &world.addService<PhysicsWorld>(world);
        nav = &world.addService<NavMesh>(world);
        world.createObject(std::string(shooter::NpcManager::kObjectName)).addComponent<shooter::NpcManager>();
    }

    GameObject& box(const char* name, glm::vec3 centre, glm::vec3 size, int layer = shooter::layers::World) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.layer = layer;
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>().size = size;
        o.setActive(true);
        return o;
    }
    GameObject& ground(float size = 60) { return box("Ground", {0, -0.5f, 0}, {size, 1, size}); }

    // The player with its feet at `feet`, looking down +z, and the main camera following it with the
    // weapons' effects.
    shooter::FPSPlayer& player(glm::vec3 feet) {
        GameObject& body = world.createObject("Player", nullptr, false);
        body.tag = std::string(shooter::tags::Player);
        body.layer = shooter::layers::PlayerBody;
        body.transform().setPosition(feet);
        auto& capsule = body.addComponent<CapsuleCollider>();  // standing, as the legs will keep it
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        body.addComponent<Controls>();
        body.addComponent<shooter::FPSMovement>();
        auto& player = body.addComponent<shooter::FPSPlayer>();
        GameObject& lean = world.createObject("Lean", &body.transform());
        lean.tag = std::string(shooter::tags::Player);
        lean.layer = shooter::layers::PlayerLean;
        lean.transform().setLocalPosition({0, 1.5f, 0});
        lean.addComponent<BoxCollider>().size = glm::vec3(0.3f);
        lean.addComponent<shooter::LeanCollider>();
        GameObject& eye = world.createObject("Main Camera", nullptr, false);
        eye.tag = "MainCamera";
        eye.addComponent<Camera>();
        eye.addComponent<shooter::CameraControl>().player = &body;
        world.createObject("Weapons", &eye.transform()).addComponent<shooter::WeaponEffects>();
        body.setActive(true);
        eye.setActive(true);
        return player;
    }
    static float hurt(const shooter::FPSPlayer& player) { return player.maximumHitPoints - player.hitPoints; }

    void buildNav() {
        if (!nav->build()) throw std::runtime_error("no navigation mesh");
    }

    static constexpr double kFrame = 1.0 / 60;
    // Runs frames for the given game time, or until `done` holds; true when it held.
    bool run(double seconds, const std::function<bool()>& done = {}) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            world.frame(kFrame);
            if (done && done()) return true;
        }
        return false;
    }

    std::vector<std::string> problems;  // warnings and errors logged, declared first so it outlives the world
    World world;
    AudioDevice* audio = nullptr;
    PhysicsWorld* physics = nullptr;
    NavMesh* nav = nullptr;
};

}  // namespace quarn::testing
