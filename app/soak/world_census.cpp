/*
 * Takes a snapshot of the world as a map from a name to a count, and words the difference between
 * two such snapshots. The engine's counts go in first, then the game's, into one shared map, so a
 * name used twice would keep only the later count. Nothing is kept between calls: the caller holds
 * the earlier census and passes it back for comparison.
 */
#include "app/soak/world_census.h"

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/fx/effects.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/fight_end.h"
#include "game/state/game_configuration.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/shooter_events.h"

#include <fmt/format.h>

namespace quarn::app {

namespace {

// Counts depth first, the object's own components plus those of its whole subtree: a root with 2
// components and two childless children with 1 each gives 4.
std::size_t componentsUnder(const GameObject& object) {
    std::size_t n = object.getComponents<Component>().size();
    for (const Transform* child : object.transform().children()) n += componentsUnder(child->gameObject());
    return n;
}

void countEngine(World& world, Census& c) {
    c["objects"] = world.objectCount();
    std::size_t components = 0;
    for (const GameObject* root : world.roots()) components += componentsUnder(*root);
    c["components"] = components;
    const World::HookCounts hooks = world.hookCounts();
    c["update hooks"] = hooks.update, c["fixed update hooks"] = hooks.fixedUpdate, c["late update hooks"] = hooks.lateUpdate;
    c["routines"] = world.routines().size();
    // A service the world lacks adds no entry at all, rather than a zero; censusChanges reads a
    // name missing from the earlier census as 0.
    if (auto* physics = world.service<PhysicsWorld>()) {
        const PhysicsWorld::Counts n = physics->counts();
        c["colliders"] = n.colliders, c["bodies"] = n.bodies, c["vehicles"] = n.vehicles;
        c["collision objects"] = n.collisionObjects, c["contacts"] = n.contacts;
    }
    if (auto* nav = world.service<NavMesh>()) c["navigation agents"] = nav->agentCount();
    c["particles"] = Effects::of(world).liveParticles(), c["effects"] = Effects::of(world).liveEffects();
    if (auto* audio = world.service<AudioDevice>()) c["voices"] = audio->playing().size();
    c["log sinks"] = world.log().sinkCount();
    if (auto* scenes = world.service<SceneManager>()) c["scene load failure handlers"] = scenes->loadFailed().size();
    if (auto* renderer = world.service<Renderer>()) c["draw handlers"] = renderer->beforeDraw.size();
}

void countGame(World& world, Census& c) {
    auto& events = shooter::ShooterEvents::of(world);
    c["death handlers"] = events.deaths.size(), c["hit handlers"] = events.playerHit.size();
    c["hurt handlers"] = events.playerHurt.size(), c["vehicle handlers"] = events.vehicleDestroyed.size();
    c["detonation handlers"] = events.detonations.size(), c["noise handlers"] = events.noises.size();
    c["player death handlers"] = events.playerDied.size(), c["usable item handlers"] = events.usableItemChanged.size();
    c["click handlers"] = game::GameConfiguration::clickRequested(world).size();
    if (auto* reports = world.service<game::FightEndReports>()) c["fight end handlers"] = reports->ended.size();
    if (auto* npcs = shooter::NpcManager::of(world)) c["registered enemies"] = npcs->brains().size();
}

}  // namespace

Census census(World& world) {
    Census c;
    countEngine(world, c);
    countGame(world, c);
    return c;
}

// Walks the later census in the map's order, so changes come out sorted by name. With bodies going
// from 2 to 3, routines from 44 to 45 and voices staying at 1, the result is "bodies 3 (was 2),
// routines 45 (was 44)". Falls are reported as well as rises.
std::string censusChanges(const Census& before, const Census& now) {
    std::string changes;
    for (const auto& [name, count] : now) {
        const auto was = before.find(name);
        const std::size_t previous = was == before.end() ? 0 : was->second;
        if (previous == count) continue;
        if (!changes.empty()) changes += ", ";
        changes += fmt::format("{} {} (was {})", name, count, previous);
    }
    return changes;
}

}  // namespace quarn::app
