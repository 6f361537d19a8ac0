#include "app/autoplay/bot_royale.h"

#include "app/autoplay/bot_hands.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/mission/game_controller.h"
#include "game/royale/battle_royale_manager.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/weapons/pickup.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"

#include <algorithm>
#include <cmath>

namespace quarn::app::autoplay {

namespace {

constexpr const char* kUseKey = "F";
constexpr float kLootSight = 45;       // metres: loot further off is not worth the walk
constexpr float kLootMemory = 300;     // metres walked for loot seen before, out of rounds
constexpr float kLootBeside = 15;      // metres: loot this near the way is taken in passing
constexpr float kLootReach = 2.2f;     // near enough to take with the crosshair on it
constexpr float kHurtForFirstAid = 0.75f;
constexpr float kLowReserve = 0.5f;    // share of the most rounds a weapon carries
constexpr float kWalkSpeed = 4;        // metres per second on the way into the zone, with a margin
constexpr float kMostMargin = 8;       // metres kept inside the wall
constexpr float kMeshSearch = 10;
constexpr float kStageLength = 60;     // metres of one walk toward the zone
constexpr float kChaseReach = 70;
constexpr double kTapInterval = 0.3;
constexpr double kGiveUpSeconds = 3;
constexpr int kWalksToLoot = 2;

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool hasRounds(const shooter::Weapon* weapon) { return weapon && (weapon->ammo > 0 || weapon->reserveAmmo > 0); }

bool isGun(const shooter::Weapon* weapon) {
    return weapon && weapon->haveWeapon && weapon->weaponClass != shooter::WeaponClass::Melee &&
           weapon->weaponName != shooter::WeaponName::Unarmed;
}

// What a weapon is worth to the bot: its damage per second, less for a short reach; nothing in melee.
float worth(const shooter::Weapon* weapon) {
    if (!weapon || weapon->weaponClass == shooter::WeaponClass::Melee || weapon->weaponName == shooter::WeaponName::Unarmed)
        return 0;
    const float perSecond = weapon->damage * static_cast<float>(std::max(weapon->pellets, 1)) / std::max(weapon->fireRate, 0.08f);
    return perSecond * std::min(weapon->range, 80.0f) / 80.0f;
}

bool lowOnRounds(const shooter::Weapon* weapon) {
    return weapon && weapon->haveWeapon && weapon->weaponClass != shooter::WeaponClass::Melee &&
           weapon->reserveAmmo < weapon->maximumReserve * kLowReserve;
}

bool wanted(const shooter::Pickup& pickup, const OwnView& own) {
    const shooter::WeaponInventory* rig = own.weapons;
    const shooter::Weapon* inHand = rig ? rig->current.get() : nullptr;
    switch (pickup.kind) {
        case shooter::PickupKind::Health: return own.health < kHurtForFirstAid;
        case shooter::PickupKind::Ammo:
            return lowOnRounds(pickup.weaponName == shooter::WeaponName::Unarmed ? inHand
                                                                               : rig ? rig->find(pickup.weaponName) : nullptr);
        case shooter::PickupKind::Weapon: {
            const shooter::Weapon* offered = rig ? rig->find(pickup.weaponName) : nullptr;
            // It takes the place of the weapon in hand, which is worth nothing once dry.
            return offered && !offered->haveWeapon && worth(offered) > (hasRounds(inHand) ? worth(inHand) : 0);
        }
    }
    return false;
}

}  // namespace

game::BattleRoyaleManager* BotRoyale::match() const {
    game::BattleRoyaleManager* m = game::BattleRoyaleManager::Instance.get();
    return m && m->matchStarted() ? m : nullptr;
}

bool BotRoyale::inMatch() const { return match() != nullptr; }

std::optional<BotRoyale::Zone> BotRoyale::wall() const {
    const game::BattleRoyaleManager* m = match();
    const GameObject* zone = m ? m->safeZoneObject.get() : nullptr;
    if (!zone || !zone->activeInHierarchy()) return std::nullopt;
    return Zone{zone->transform().position(), zone->transform().localScale().x * 0.5f};
}

std::optional<BotRoyale::Zone> BotRoyale::zoneToStandIn(glm::vec3 from) const {
    auto zone = wall();
    const game::BattleRoyaleManager* m = match();
    if (!zone || m->currentZone >= static_cast<int>(m->zones.size())) return zone;
    const game::Zone& next = m->zones[static_cast<std::size_t>(m->currentZone)];
    // From the warning on (earlier when the walk in is long), the next zone is the one that counts.
    const float nextRadius = next.size.x * 0.5f;
    const float walkIn = std::max(0.0f, flatDistance(from, zone->centre) - nextRadius) / kWalkSpeed;
    if (m->ShrinkingArea || m->Timer > next.StartTimeSeconds - game::BattleRoyaleManager::kWarningLead - walkIn)
        zone->radius = std::min(zone->radius, nextRadius);
    return zone;
}

bool BotRoyale::keepsInZone(glm::vec3 place) const {
    const auto zone = zoneToStandIn(place);
    if (!zone) return true;
    return flatDistance(place, zone->centre) < zone->radius - std::min(kMostMargin, zone->radius * 0.3f);
}

bool BotRoyale::worthChasing(const OwnView& own, glm::vec3 threat) const {
    return !inMatch() || (keepsInZone(threat) && flatDistance(threat, own.feet) < kChaseReach);
}

bool BotRoyale::outsideWall(const OwnView& own) const {
    const auto zone = wall();
    return zone && flatDistance(own.feet, zone->centre) > zone->radius;
}

std::optional<glm::vec3> BotRoyale::zoneGoal(const OwnView& own) const {
    const auto zone = zoneToStandIn(own.feet);
    if (!zone || keepsInZone(own.feet)) return std::nullopt;
    const NavMesh* mesh = world_.service<NavMesh>();
    glm::vec3 in = zone->centre - own.feet;
    in.y = 0;
    const float distance = glm::length(in);
    // Well inside, on the line to the centre (the centre itself once the zone is small), at most a
    // stage of the way from here.
    const float keep = zone->radius * 0.5f;
    const float stage = std::min(distance - keep, kStageLength);
    glm::vec3 goal = distance > keep && distance > 1e-3f ? own.feet + in / distance * stage : zone->centre;
    goal.y = own.feet.y;
    if (mesh)
        if (const auto onMesh = mesh->samplePosition(goal, kMeshSearch)) return onMesh;
    return match()->nearestMeshPointToZoneCentre();
}

bool BotRoyale::outOfRounds(const OwnView& own) const {
    if (!own.weapons) return true;
    for (const shooter::Weapon* gun : {own.weapons->primary.get(), own.weapons->secondary.get()})
        if (isGun(gun) && hasRounds(gun)) return false;
    return true;
}

bool BotRoyale::seenBefore(glm::vec3 at) const {
    return std::any_of(loot_.seen.begin(), loot_.seen.end(), [&](glm::vec3 p) { return glm::distance(p, at) < 0.1f; });
}

bool BotRoyale::givenUp(glm::vec3 at) const {
    return std::any_of(loot_.givenUp.begin(), loot_.givenUp.end(), [&](glm::vec3 p) { return glm::distance(p, at) < 0.1f; });
}

std::optional<glm::vec3> BotRoyale::nearestWanted(const OwnView& own, float reach, Known known) {
    std::optional<glm::vec3> best;
    for (const shooter::Pickup* pickup : world_.findObjectsOfType<shooter::Pickup>()) {
        const glm::vec3 at = pickup->transform().position();
        const float distance = flatDistance(at, own.feet);
        if (distance > reach || !wanted(*pickup, own) || givenUp(at)) continue;
        if (known != Known::WithinReach) {
            if (!keepsInZone(at)) continue;
            const bool inSight = distance <= kLootSight && view_.clearLine(own.eye, at + glm::vec3(0, 0.4f, 0));
            if (inSight && !seenBefore(at)) loot_.seen.push_back(at);
            if (!inSight && (known == Known::InSight || !seenBefore(at))) continue;
        }
        if (!best || distance < flatDistance(*best, own.feet)) best = at;
    }
    return best;
}

// A walk to loot that did not bring it within reach (it lies on a roof, behind a wall) is not tried
// again and again.
bool BotRoyale::walkTo(glm::vec3 loot) {
    if (++loot_.walksTo[std::pair{std::lround(loot.x * 10), std::lround(loot.z * 10)}] <= kWalksToLoot) return true;
    loot_.givenUp.push_back(loot);
    return false;
}

std::optional<glm::vec3> BotRoyale::lootGoal(const OwnView& own) {
    if (!inMatch()) return std::nullopt;
    const bool dry = outOfRounds(own);
    const auto loot = nearestWanted(own, dry ? kLootMemory : kLootSight, dry ? Known::SeenBefore : Known::InSight);
    if (!loot || !walkTo(*loot)) return std::nullopt;
    if (dry) world_.log().debug("bot: out of rounds, making for loot at {:.0f},{:.0f},{:.0f}", loot->x, loot->y, loot->z);
    return loot;
}

std::optional<glm::vec3> BotRoyale::lootOnTheWay(const OwnView& own, glm::vec3 goal) {
    if (!inMatch()) return std::nullopt;
    const auto loot = nearestWanted(own, kLootBeside, Known::InSight);
    if (!loot || flatDistance(*loot, goal) < 3 || !walkTo(*loot)) return std::nullopt;
    world_.log().debug("bot: loot beside the way at {:.0f},{:.0f},{:.0f}", loot->x, loot->y, loot->z);
    return loot;
}

bool BotRoyale::takeLoot(const OwnView& own, glm::vec3& lookAt) {
    if (!inMatch()) {
        loot_ = {};  // the next match starts afresh
        return false;
    }
    const auto item = nearestWanted(own, kLootReach, Known::WithinReach);
    if (!item) {
        loot_.taking.reset();
        return false;
    }
    const double now = world_.time().time;
    // One the crosshair cannot be brought to rest on is left where it lies.
    if (!loot_.taking || glm::distance(*loot_.taking, *item) > 0.1f) loot_.taking = *item, loot_.takingSince = now;
    if (now - loot_.takingSince > kGiveUpSeconds) {
        loot_.givenUp.push_back(*item);
        loot_.taking.reset();
        return false;
    }
    lookAt = *item + glm::vec3(0, 0.2f, 0);
    const game::GameController* controller = game::GameController::Instance.get();
    const auto* hud = controller ? controller->hudRole<game::InGameUiManager>() : nullptr;
    // At the keyboard the use key takes what the context button offers.
    if (hud && hud->showsButton(game::MpButtonType::Pickup) && now >= loot_.nextTapAt) {
        hands_.tap(kUseKey);
        loot_.nextTapAt = now + kTapInterval;
        world_.log().debug("bot: takes the pickup at {:.0f},{:.0f},{:.0f}", item->x, item->y, item->z);
    }
    return true;
}

}  // namespace quarn::app::autoplay
