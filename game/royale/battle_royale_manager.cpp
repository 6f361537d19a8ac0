/*
 * Drives the match from one clock and one zone index. StartGame places the landed player, hands
 * over to the game controller and switches the spawners on; update then advances the clock
 * whenever the controller's status is Playing, and the clock picks the safe points once, raises
 * each zone's warning and starts its shrink. A shrink is a routine spread over many frames, and
 * currentZone moves on only when it ends, so the schedule, the map and the opponents all read the
 * same index. Deaths arrive through EnemyKilled, which keeps the counts and reports the win to the
 * controller.
 */
#include "game/royale/battle_royale_manager.h"

#include "engine/core/transform.h"
#include "engine/core/vector_text.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/reflection.h"
#include "game/hud/hud_counts.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/mission/game_controller.h"
#include "game/spawning/enemy_spawners_controller.h"
#include "game/state/game_configuration.h"
#include "kits/minimap/map_grounds.h"
#include "kits/minimap/map_zone.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_manager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace quarn::game {

namespace {

// How far from the zone's centre the mesh may lie when no drawn point found it.
constexpr float kNearestMeshReach = 1000;

// Runs at static initialisation; the lambda returns true only to give the constant a value.
// npcManager and started_ are not registered, as StartGame sets them at run time.
const bool registered = [] {
    using M = BattleRoyaleManager;
    reflectComponent<M>("BattleRoyaleManager")
        .field("Esc", &M::Esc)
        .field("ParacuteController", &M::ParacuteController)
        .field("safeZoneObject", &M::safeZoneObject)
        .field("zones", &M::zones)
        .field("currentZone", &M::currentZone)
        .field("targetSize", &M::targetSize)
        .field("ShrinkingArea", &M::ShrinkingArea)
        .field("once", &M::once)
        .field("Timer", &M::Timer)
        .field("BattleRoyaleStats", &M::BattleRoyaleStats)
        .field("totalEnemiesCount", &M::totalEnemiesCount)
        .field("enemiesKilled", &M::enemiesKilled)
        .field("killByPlayer", &M::killByPlayer)
        .method("ShrinkSafeZone", &M::ShrinkSafeZone);
    return true;
}();

void addToStat(PlayerStat stat) {
    GameConfiguration::SetIntegerGameKeyValue(stat, GameConfiguration::GetIntegerGameKeyValue(stat) + 1);
}

InGameUiManager* hudOf(const GameController* controller) {
    return controller ? controller->hudRole<InGameUiManager>() : nullptr;
}

// Upright, facing the way the given rotation looks across the ground.
glm::quat headingOf(const glm::quat& rotation) {
    // Flattens the look direction to a yaw about the up axis, so a diver pitched 45 degrees down
    // while facing +x gives atan2(0.71, 0), a level turn of 90 degrees. Looking straight up or
    // down leaves no ground direction, and the identity rotation is returned instead.
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    if (glm::abs(forward.x) + glm::abs(forward.z) < 1e-5f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0));
}

}  // namespace

void BattleRoyaleManager::awake() {
    Instance = this;
    // Counts one opponent per spawner, replacing any value the field held; without a spawners
    // controller the field's own value stays.
    if (EnemySpawnersController* spawners = Esc.get())
        totalEnemiesCount = static_cast<int>(spawners->spawners.size());
}

void BattleRoyaleManager::start() {
    if (GameObject* zone = safeZoneObject.get()) {
        // Starting with the target equal to the current scale lets the first CanShrink pass, since
        // it asks for a target no smaller than the zone.
        targetSize = zone->transform().localScale();
        zone->setActive(false);  // the zone shows once the fight starts
    }
    BattleRoyaleStats.CurrentZone = "Not Started";
    BattleRoyaleStats.SafeZoneStatus = "Dis-Active";
    minimap::MapGrounds::of(world()).paint(gameObject());  // the island, before the drop's rig shows over it
    if (GameObject* dropIn = ParacuteController.get()) dropIn->setActive(true);
}

void BattleRoyaleManager::onDestroy() {
    // Clears the slot only while it still holds this manager, so one that has since taken its
    // place in the same world stays registered.
    if (Instance.in(&world()) == this) Instance.reset(&world());
}

void BattleRoyaleManager::StartGame(Transform& _transform) {
    if (started_) return;  // one hand-over per drop
    started_ = true;
    if (GameObject* zone = safeZoneObject.get()) zone->setActive(true);
    GameController* controller = GameController::Instance.get();
    if (controller) {
        if (GameObject* player = controller->fpsPlayer.get()) {
            player->transform().setPosition(_transform.position());
            player->transform().setRotation(headingOf(_transform.rotation()));
        }
        controller->StartGame();
    }
    if (InGameUiManager* hud = hudOf(controller)) hud->SetTopbar(GameMode::BattleRoyale, false, 0);
    if (EnemySpawnersController* spawners = Esc.get()) spawners->gameObject().setActive(true);
    // If no registry is found, npcManager stays empty: safe points are then computed for zero
    // opponents and nobody is sent to a zone.
    if (GameObject* registry = world().find(shooter::NpcManager::kObjectName))
        npcManager = registry->getComponent<shooter::NpcManager>();
    showCounts();
}

void BattleRoyaleManager::update() {
    UpdateTimer();
    showZoneOnMap();
    const Input* input = world().service<Input>();
    // The forced shrink is a developer's key, and only once the match exists.
    if (started_ && input && input->getButtonDown(kForceShrinkButton)) ShrinkSafeZone();
}

// The maps draw the zone and the circle it closes in to next, the one the players must reach.
void BattleRoyaleManager::showZoneOnMap() {
    GameObject* zone = safeZoneObject.get();
    if (!zone) return;
    // While a shrink runs, currentZone still names the zone being closed in to, so its circle
    // stays on the map until the shrink ends. After the last zone the size passed is 0.
    const bool more = currentZone < static_cast<int>(zones.size());
    minimap::MapZone::of(world()).show(zone->transform(), more ? zones[static_cast<std::size_t>(currentZone)].size.x : 0);
}

void BattleRoyaleManager::UpdateTimer() {
    const GameController* controller = GameController::Instance.get();
    // The clock stands still in any status but Playing, and with it the warnings and scheduled
    // shrinks.
    if (!controller || controller->gameStatus != GameStatus::Playing) return;
    Timer += static_cast<float>(world().time().deltaTime);
    if (Timer > kSafePointsAt && once) GetSafeZones();
    BattleRoyaleStats.Timer = matchClockText(Timer);
    if (currentZone >= static_cast<int>(zones.size())) return;
    Zone& next = zones[static_cast<std::size_t>(currentZone)];
    // A zone with a start time of 60 warns just after 45 and shrinks just after 60. The two flags
    // make each happen once, though the conditions stay true on later frames.
    if (Timer > next.StartTimeSeconds - kWarningLead && !next.sentAlert) {
        if (InGameUiManager* hud = hudOf(controller)) hud->ShowTicker(std::string(kShrinkWarning), kWarningShown);
        next.sentAlert = true;
    }
    if (Timer > next.StartTimeSeconds && !next.isStarted) ShrinkSafeZone();
}

bool BattleRoyaleManager::CanShrink() const {
    const GameObject* zone = safeZoneObject.get();
    // A finished shrink leaves the scale at or just under its target, so this size test holds
    // between shrinks. ShrinkingArea keeps a second request, from the key or the schedule, from
    // restarting a shrink that is under way.
    return currentZone < static_cast<int>(zones.size()) && zone &&
           targetSize.x >= zone->transform().localScale().x && !ShrinkingArea;
}

void BattleRoyaleManager::ShrinkSafeZone() {
    if (!CanShrink()) return;
    Zone& zone = zones[static_cast<std::size_t>(currentZone)];
    // Marked here rather than in UpdateTimer, so a zone forced early by the key is not started
    // again when its scheduled time comes.
    zone.isStarted = true;
    BattleRoyaleStats.CurrentZone = zone.name;
    BattleRoyaleStats.SafeZoneStatus = "Active";
    restartRoutine("shrink", shrinkRoutine());
    sendOpponentsTo(currentZone);
}

// Only the width and depth shrink, never below nothing: the wall keeps its height and never turns
// inside out, and a zone that closes completely ends its shrink once nothing is left of it.
Routine BattleRoyaleManager::shrinkRoutine() {
    if (!ShrinkingArea) {
        ShrinkingArea = true;
        targetSize = zones[static_cast<std::size_t>(currentZone)].size;
    }
    // The zone is looked up again on every pass because it may be gone after a wait; the loop then
    // ends and the index still advances.
    while (GameObject* zone = safeZoneObject.get()) {
        Transform& t = zone->transform();
        glm::vec3 scale = t.localScale();
        // Stops only once the scale has passed the target: from 10 towards 9.5 it goes 9.7, then
        // 9.4, and ends. The second test is needed for a target of 0, which a scale clamped at 0
        // can never pass.
        if (targetSize.x > scale.x || scale.x <= 0) break;
        scale.x = std::max(scale.x - kShrinkStep, 0.0f);
        scale.z = std::max(scale.z - kShrinkStep, 0.0f);
        t.setLocalScale(scale);
        co_await waitRealSeconds(kShrinkStepWait);
    }
    ShrinkingArea = false;
    ++currentZone;
}

void BattleRoyaleManager::sendOpponentsTo(int zoneIndex) {
    shooter::NpcManager* registry = npcManager.get();
    if (!registry) return;
    // The list is copied, so a change to the registry during GoTo cannot upset the loop. Safe
    // points belong to places in this list, not to particular opponents.
    const std::vector<shooter::NpcBrain*> opponents = registry->brains();
    for (std::size_t i = 0; i < opponents.size(); ++i)
        opponents[i]->GoTo(safePointFor(zoneIndex, static_cast<int>(i)), true);
}

glm::vec3 BattleRoyaleManager::safePointFor(int zoneIndex, int opponent) {
    const Zone& zone = zones[static_cast<std::size_t>(zoneIndex)];
    return zone.hasSafePoint(opponent) ? zone.GetSafePoint(opponent) : boundedSafePoint(zoneIndex, opponent);
}

void BattleRoyaleManager::GetSafeZones() {
    // Cleared first, so the points are computed once per match, for as many opponents as the
    // registry holds at that moment; an index beyond that gets a point drawn on demand.
    once = false;
    world().log().info("Calculating Zones");
    shooter::NpcManager* registry = npcManager.get();
    const int opponents = registry ? static_cast<int>(registry->brains().size()) : 0;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        std::vector<glm::vec3> points(static_cast<std::size_t>(opponents));
        for (int j = 0; j < opponents; ++j) {
            points[static_cast<std::size_t>(j)] = boundedSafePoint(static_cast<int>(i), j);
            world().log().info("Zone {} Safe point {}{}", i, j, vectorText(points[static_cast<std::size_t>(j)]));
        }
        world().log().info("Sending Zones");
        zones[i].SetSafePositions(std::move(points), world().log());
    }
}

glm::vec3 BattleRoyaleManager::boundedSafePoint(int zoneIndex, int opponent) {
    glm::vec3 point(0);
    // Ten rounds of 50 tries cap the search at 500 draws. Without a mesh or a zone each round
    // fails at once, and the fallback decides the point.
    for (int round = 0; round < kSafePointRounds; ++round)
        if (GetPointInSafeZone(point, zones[static_cast<std::size_t>(zoneIndex)].size)) return point;
    point = nearestMeshPointToZoneCentre();
    world().log().warning("Zone {} has no safe point for opponent {} after {} tries: the mesh point nearest "
                          "its centre, {}, stands in",
                          zoneIndex, opponent, kSafePointTries * kSafePointRounds, vectorText(point));
    return point;
}

bool BattleRoyaleManager::GetPointInSafeZone(glm::vec3& result, glm::vec3 _targetSize) {
    const NavMesh* nav = world().service<NavMesh>();
    const GameObject* zone = safeZoneObject.get();
    if (nav && zone) {
        const glm::vec3 centre = zone->transform().position();
        for (int attempt = 0; attempt < kSafePointTries; ++attempt) {
            // The size's x is a diameter: 40 draws points up to 20 from the centre. Height is
            // drawn too, so many points lie too far above or below the mesh to be accepted, which
            // is why it takes repeated tries.
            const glm::vec3 drawn = centre + world().random().insideUnitSphere() * _targetSize.x / 2.0f;
            if (auto hit = nav->samplePosition(drawn, kSafePointReach)) {
                result = *hit;
                return true;
            }
        }
    }
    result = glm::vec3(0);
    return false;
}

glm::vec3 BattleRoyaleManager::nearestMeshPointToZoneCentre() const {
    const GameObject* zone = safeZoneObject.get();
    const glm::vec3 centre = zone ? zone->transform().position() : glm::vec3(0);
    const NavMesh* nav = world().service<NavMesh>();
    if (!nav) return centre;
    // With no mesh in reach the bare centre is returned, and with no zone object that is the world
    // origin, so callers get a point in every case.
    return nav->samplePosition(centre, kNearestMeshReach).value_or(centre);
}

void BattleRoyaleManager::EnemyKilled(Transform*, bool isHeadShot, bool killedByPlayer) {
    // Counted before MissionComplete is called, so placement() already reads 1 at the last death:
    // with 10 opponents, 10 - 10 + 1.
    ++enemiesKilled;
    // The profile keeps the player's own kills; the match counts every death towards the win.
    if (killedByPlayer) {
        ++killByPlayer;
        addToStat(PlayerStat::Kills);
        if (isHeadShot) addToStat(PlayerStat::HeadShots);
    }
    GameController* controller = GameController::Instance.get();
    if (enemiesKilled >= totalEnemiesCount && controller) controller->MissionComplete();
    showCounts();
}

void BattleRoyaleManager::showCounts() {
    // Sends the total, those still standing and the player's kills: 10 opponents with 3 dead, one
    // by the player, gives 10, 7, 1.
    HudCounts::of(world()).announce({totalEnemiesCount, totalEnemiesCount - enemiesKilled, killByPlayer});
}

bool BattleRoyaleManager::matchLive() const {
    const GameController* controller = GameController::Instance.get();
    return started_ && controller && !controller->ended();
}

// Leaving the game in the middle of a live match counts as losing it; the lobby, the drop and a
// finished match do not.
void BattleRoyaleManager::onApplicationQuit() {
    if (!matchLive()) return;
    addToStat(PlayerStat::Gameloss);
    addToStat(PlayerStat::Deaths);
}

}  // namespace quarn::game
