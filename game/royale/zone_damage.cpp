/*
 * Measures living bodies against the zone's circle and deals timed damage to those beyond it. Once
 * a live match and a finished interval let update through, it works out one amount from the zones
 * started and hands it to the pass over the player and the registered opponents. Centre and radius
 * are read from the transform at each test, so a zone that shrinks or moves counts at once.
 */
#include "game/royale/zone_damage.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/mission/game_controller.h"
#include "game/royale/battle_royale_manager.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/player/fps_player.h"

#include <algorithm>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<ZoneDamage>("ZoneDamage")
        .field("interval", &ZoneDamage::interval)
        .field("damage", &ZoneDamage::damage)
        .field("growthPerZone", &ZoneDamage::growthPerZone);
    return true;
}();

// With the default figures, two started zones make each hurt 2 + 3 * 2 = 8.
int zonesStarted(const BattleRoyaleManager& match) {
    return static_cast<int>(std::count_if(match.zones.begin(), match.zones.end(), [](const Zone& z) { return z.isStarted; }));
}
}  // namespace

// Height is left out, so the zone acts as an endless upright cylinder. A scale x of 40 gives a
// radius of 20; a body 12 away in x and 16 in z compares 400 with 400, and the edge itself counts
// as outside.
bool ZoneDamage::outside(glm::vec3 position) const {
    const glm::vec3 centre = transform().position();
    const float radius = transform().localScale().x * 0.5f;
    const glm::vec2 offset(position.x - centre.x, position.z - centre.z);
    return !(glm::dot(offset, offset) < radius * radius);  // a closed zone shelters nobody, not even at its centre
}

void ZoneDamage::update() {
    const BattleRoyaleManager* match = BattleRoyaleManager::Instance.get();
    if (!match || !match->matchLive()) return;  // a finished match hurts nobody any more
    const double now = world().time().time;
    if (now < nextHurt_) return;
    // Counted from now, not from the last due time, so a long frame brings one hurt and no
    // catching up.
    nextHurt_ = now + interval;
    hurtEveryoneOutside(damageAfter(zonesStarted(*match)));
}

// The zone's hurt goes the way every hurt goes, blamed on nobody: its deaths are no one's kills.
void ZoneDamage::hurtEveryoneOutside(float amount) {
    shooter::DamageInfo hurt;
    hurt.amount = amount;
    hurt.inflictor = &transform();
    hurt.origin = transform().position();
    hurt.means = shooter::MeansOfDeath::Zone;
    const auto hurtIfOutside = [&](GameObject& body) {
        if (!outside(body.transform().position())) return;
        hurt.point = body.transform().position();
        shooter::deliverDamage(body, hurt);
    };
    if (const GameController* controller = GameController::Instance.get())
        if (GameObject* body = controller->fpsPlayer.get())
            if (auto* player = body->getComponent<shooter::FPSPlayer>(); player && !player->dead()) hurtIfOutside(*body);
    shooter::NpcManager* registry = shooter::NpcManager::of(world());
    if (!registry) return;
    for (shooter::NpcBrain* brain : registry->brains())
        if (!brain->dead()) hurtIfOutside(brain->gameObject());
}

}  // namespace quarn::game
