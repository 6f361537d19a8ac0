/*
 * Builds the bot's picture of the world from game objects and physics rays, and keeps nothing
 * between calls except the world. A caller takes own() first and hands the result to the sighting
 * queries, which gather objects by component and put them through sees(): range, then view angle,
 * then a ray. clearLine() and the minimap marks need no OwnView.
 */
#include "app/autoplay/bot_view.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "kits/minimap/map_markers.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/fighter/fighter_eyes.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/player/smooth_look.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "kits/shooter/world/explosive_object.h"

#include <algorithm>
#include <cmath>

namespace quarn::app::autoplay {

namespace {

// Half the width of what the screen shows around the crosshair, with a margin for its corners.
constexpr float kHalfViewDegrees = 50;
constexpr float kSightRange = 180;
// Sight rays pass the player's own colliders.
constexpr LayerMask kSightLayers =
    shooter::kShotLayers & ~(layerBit(shooter::layers::PlayerBody) | layerBit(shooter::layers::PlayerLean));

// An object without a brain counts as not alive, and a death recorded by either the brain or the
// damage component is enough.
bool alive(const GameObject& enemy) {
    const auto* brain = enemy.getComponent<shooter::NpcBrain>();
    const auto* damage = enemy.getComponent<shooter::CharacterDamage>();
    return brain && !brain->dead() && !(damage && damage->dead());
}

std::vector<glm::vec3> marksOf(World& world, minimap::MarkerKind kind) {
    std::vector<glm::vec3> marks;
    for (const auto& marker : minimap::MapMarkers::of(world).all())
        if (marker && marker->shown && marker->kind == kind && marker->gameObject().activeInHierarchy())
            marks.push_back(marker->gameObject().transform().position());
    return marks;
}

}  // namespace

std::optional<OwnView> BotView::own() const {
    GameObject* body = world_.findWithTag(shooter::tags::Player);
    auto* player = body ? body->getComponent<shooter::FPSPlayer>() : nullptr;
    if (!player) return std::nullopt;
    OwnView view;
    view.body = body;
    view.player = player;
    view.look = body->getComponent<shooter::SmoothLook>();
    view.weapons = world_.findObjectOfType<shooter::WeaponInventory>();
    view.feet = body->transform().position();
    const auto aim = shooter::aimOf(*body);
    // The aim's origin lies eyeDistance short of the eye along the aim, so that distance is added
    // back. Without an aim the eye is put 1.6 above the feet.
    view.eye = aim ? aim->origin + aim->direction * aim->eyeDistance : view.feet + glm::vec3(0, 1.6f, 0);
    view.forward = aim ? aim->direction : body->transform().forward();
    view.health = player->maximumHitPoints > 0 ? std::max(0.0f, player->hitPoints / player->maximumHitPoints) : 0;
    view.hurtFrom = player->lastAttackDirection;
    view.hurtAt = player->lastHurtTime;
    return view;
}

bool BotView::clearLine(glm::vec3 from, glm::vec3 to) const {
    const PhysicsWorld* physics = world_.service<PhysicsWorld>();
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    // Points that nearly coincide give no direction to divide out and count as clear, as does a
    // world without physics; sees() answers no in both cases.
    if (!physics || length < 1e-3f) return true;
    return !physics->raycast(from, span / length, length, layerBit(shooter::layers::World), QueryTriggerInteraction::Ignore);
}

bool BotView::sees(const OwnView& view, const GameObject& enemy, glm::vec3 point) const {
    const glm::vec3 span = point - view.eye;
    const float distance = glm::length(span);
    if (distance < 1e-3f || distance > kSightRange) return false;
    const glm::vec3 direction = span / distance;
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // gives NaN. NaN compares false with the limit, so without the clamp a point straight behind
    // could pass as in view.
    if (glm::degrees(std::acos(std::clamp(glm::dot(direction, view.forward), -1.0f, 1.0f))) > kHalfViewDegrees) return false;
    const PhysicsWorld* physics = world_.service<PhysicsWorld>();
    if (!physics) return false;
    // The ray runs half a metre past the point, 20.5 for a point 20 away, so a surface just behind
    // it is still met.
    const auto hit = physics->raycast(view.eye, direction, distance + 0.5f, kSightLayers, QueryTriggerInteraction::Ignore);
    const GameObject* met = hit ? hit->object.get() : nullptr;
    // A hit on a child of the object counts as the object itself; meeting nothing counts as not
    // seen.
    return met && (met == &enemy || met->transform().isChildOf(enemy.transform()));
}

std::vector<Sighting> BotView::enemiesInSight(const OwnView& view) const {
    std::vector<Sighting> seen;
    for (auto* brain : world_.findObjectsOfType<shooter::NpcBrain>()) {
        GameObject& enemy = brain->gameObject();
        if (!alive(enemy)) continue;
        const glm::vec3 feet = enemy.transform().position();
        const glm::vec3 head = brain->eyePosition();
        // Three quarters of the way from feet to eyes: with the eyes 1.6 above the feet, the chest
        // is at 1.2.
        const glm::vec3 chest = feet + (head - feet) * 0.75f;
        // The second ray is cast only when the chest is not seen; the sighting carries both points
        // whichever one was.
        if (!sees(view, enemy, chest) && !sees(view, enemy, head)) continue;
        seen.push_back({Ref<GameObject>(&enemy), chest, head, glm::distance(view.eye, chest)});
    }
    std::sort(seen.begin(), seen.end(), [](const Sighting& a, const Sighting& b) { return a.distance < b.distance; });
    return seen;
}

std::vector<BotView::Explosive> BotView::explosivesInSight(const OwnView& view) const {
    std::vector<Explosive> seen;
    for (auto* explosive : world_.findObjectsOfType<shooter::ExplosiveObject>()) {
        if (explosive->exploded()) continue;
        GameObject& body = explosive->gameObject();
        const glm::vec3 middle = body.transform().position() + glm::vec3(0, 0.6f, 0);
        if (!sees(view, body, middle)) continue;
        // Aim and head are the same point here, and the list is left unsorted, unlike the enemies.
        seen.push_back({{Ref<GameObject>(&body), middle, middle, glm::distance(view.eye, middle)}, bool(explosive->vehicle)});
    }
    return seen;
}

std::vector<glm::vec3> BotView::enemyMarks() const { return marksOf(world_, minimap::MarkerKind::Enemy); }

std::vector<glm::vec3> BotView::objectiveMarks() const { return marksOf(world_, minimap::MarkerKind::Objective); }

}  // namespace quarn::app::autoplay
