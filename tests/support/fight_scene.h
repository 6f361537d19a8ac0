#pragma once
// A small fight built in code: physics, navigation, sound, the characters' registry, ground and walls,
// and a stand-in for the player's body that records every hurt it takes.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "kits/shooter/damage/damage_receivers.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_manager.h"

#include <functional>
#include <vector>

namespace quarn::testing {

struct Hurt {
    float amount;
    Transform* attacker;
    bool melee;
};

class StandInPlayer : public Component, public shooter::PlayerDamageReceiver {
public:
    float hitPoints = 100;
    std::vector<Hurt> hurts;
    void ApplyDamage(float amount, Transform* attacker, bool isMelee) override {
        hitPoints -= amount;
        hurts.push_back({amount, attacker, isMelee});
    }
};

class StandInLean : public Component, public shooter::LeanDamageReceiver {
public:
    std::vector<float> hurts;
    void ApplyDamage(float amount) override { hurts.push_back(amount); }
};

class FightScene {
public:
    explicit FightScene(std::uint64_t seed = 1) : world(seed) {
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

    // The player's body with its feet at `feet`, and its lean collider above its shoulder.
    StandInPlayer& player(glm::vec3 feet) {
        GameObject& body = world.createObject("Player", nullptr, false);
        body.tag = std::string(shooter::tags::Player);
        body.layer = shooter::layers::PlayerBody;
        body.transform().setPosition(feet);
        auto& capsule = body.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        auto& receiver = body.addComponent<StandInPlayer>();
        GameObject& lean = world.createObject("Lean", &body.transform());
        lean.tag = std::string(shooter::tags::Player);
        lean.layer = shooter::layers::PlayerLean;
        lean.transform().setLocalPosition({0.6f, 1.5f, 0});
        lean.addComponent<BoxCollider>().size = glm::vec3(0.3f);
        lean.addComponent<StandInLean>();
        body.setActive(true);
        return receiver;
    }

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

    World world;
    AudioDevice* audio = nullptr;
    PhysicsWorld* physics = nullptr;
    NavMesh* nav = nullptr;
};

}  // namespace quarn::testing
