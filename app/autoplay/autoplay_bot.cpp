#include "app/autoplay/autoplay_bot.h"

#include "app/autoplay/bot_aim.h"
#include "app/autoplay/button_wishes.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::app::autoplay {

namespace {

// The screens' buttons a player taps to go on: a dialog's first button (the briefing's Ok, the end
// screens' first choice) unless a wish names another, an advertisement's close button, the HUD's
// context button, and the hide-to-hide button of a stealth level.
constexpr const char* kAdvertisementClose = "LocalAdOverlay/Canvas/Interstitial/Close";
constexpr const char* kContextButton = "InGameUi/ContextButton";
constexpr const char* kHideButton = "Level 07/Hide Controls/Next Hide";

constexpr double kReadSeconds = 0.8;       // a dialog is read this long before its button is tapped
constexpr double kLookInterval = 0.1;      // how often the bot looks round for enemies
constexpr double kThreatMemory = 8;        // seconds an enemy seen or heard is still hunted where it was
constexpr double kObjectiveAction = 5.5;   // an objective's action, held still
constexpr float kHideHealth = 0.35f;       // below this much health, under fire, it hides
constexpr double kHideSeconds = 4;
constexpr double kHideCooldown = 10;
constexpr float kApproachBeyond = 0.6f;    // walks closer to enemies beyond this share of the weapon's range
constexpr float kOnTargetMetres = 0.3f;    // fires once the aim is this close to the point it wants
constexpr float kExploreNear = 12, kExploreFar = 40;
constexpr float kCellSize = 8;
constexpr double kLootLookInterval = 0.5;  // how often it looks beside its way for loot

const char* kWeaponKeys[] = {"1", "2"};

bool shows(World& world, const char* path) {
    const GameObject* object = world.find(path);
    return object && object->activeInHierarchy();
}

// The button a player taps on what covers the fight; empty while the fight itself shows.
std::string screenButton(World& world) {
    if (shows(world, kAdvertisementClose)) return kAdvertisementClose;
    if (!shows(world, kFirstDialogButton)) return {};
    const ButtonWishes* wishes = world.service<ButtonWishes>();
    return wishes ? wishes->buttonToTap(world) : kFirstDialogButton;
}

shooter::Weapon* heldWeapon(const OwnView& own) { return own.weapons ? own.weapons->current.get() : nullptr; }

}  // namespace

AutoplayBot::AutoplayBot(World& world, std::uint64_t seed, float skill)
    : world_(world), dice_(seed), skill_(BotSkill::at(skill)), hands_(world), view_(world), route_(),
      gunner_(world, view_, dice_, skill_, hands_), driver_(world, view_, hands_), skydive_(world, hands_, view_, dice_),
      royale_(world, hands_, view_) {}

void AutoplayBot::beginFrame() {
    hands_.endFrame();
    const double now = world_.time().time;
    if (answerScreens(world_.time().unscaledTime)) return;
    if (skydive_.play(now)) return;
    if (driver_.driving()) return driver_.drive(now);
    driver_.onFoot();
    if (const auto rest = driver_.takeRestOfTheWay()) {
        lastThreat_ = rest;  // it drove toward the enemy and goes on on foot
        lastThreatAt_ = now;
    }
    const auto own = view_.own();
    if (!own || own->player->dead() || own->player->restarting) {
        hands_.release();
        target_.reset();
        route_.clear();
        return;
    }
    if (gunner_.manning()) return gunner_.play(*own, now);
    fight(*own, now);
}

// A dialog over the fight stops the game's time; it gets read, then its first button (or the one
// wished for) tapped. An advertisement over the screen is closed first.
bool AutoplayBot::answerScreens(double now) {
    const std::string button = screenButton(world_);
    if (button.empty()) {
        screenSeenAt_ = -1;
        return false;
    }
    hands_.release();
    if (screenSeenAt_ < 0) screenSeenAt_ = now;
    if (now - screenSeenAt_ < kReadSeconds || !hands_.tapButton(button)) return true;
    if (ButtonWishes* wishes = world_.service<ButtonWishes>()) wishes->tapped(world_, button);
    screenSeenAt_ = -1;
    return true;
}

void AutoplayBot::fight(const OwnView& own, double now) {
    if (own.health < lastHealth_) lastHurtAt_ = now;
    lastHealth_ = own.health;
    noteRounds(own);
    perceive(own, now);
    const Sighting* sighting = currentSighting();
    const bool engaged = sighting && now >= target_->aimFrom;
    if (engaged) aimAndFire(own, *sighting, now);
    else hands_.hold("Mouse 0", false);
    if (!sighting && turnToHurt(own, now)) return;
    handleWeapon(own, engaged, now);
    if (glm::vec3 loot; !engaged && royale_.takeLoot(own, loot)) {
        stand();
        turnToward(own, loot - own.eye, skill_.turnDegreesPerSecond * world_.time().deltaTime);
        return;
    }
    if (!engaged && now >= busyUntil_ && !royale_.inMatch() &&
        ((driver_.mayTapContextButton() && hands_.tapButton(kContextButton)) || hands_.tapButton(kHideButton))) {
        busyUntil_ = now + kObjectiveAction;
        route_.clear();
    }
    walk(own, now, engaged);
}

// The moments every magazine runs dry in a match and a gun has rounds again, for whoever watches.
void AutoplayBot::noteRounds(const OwnView& own) {
    const bool dry = royale_.inMatch() && royale_.outOfRounds(own);
    if (dry != dry_) world_.log().debug("{}", dry ? "bot: out of rounds" : "bot: armed again");
    dry_ = dry;
}

void AutoplayBot::perceive(const OwnView& own, double now) {
    if (now < nextLookAt_) return;
    nextLookAt_ = now + kLookInterval;
    inSight_ = view_.enemiesInSight(own);
    addExplosives(own, now);
    if (!inSight_.empty()) {
        lastThreat_ = inSight_.front().aimPoint;
        lastThreatAt_ = now;
    } else if (const auto marks = view_.enemyMarks(); !marks.empty()) {
        const auto nearest = std::min_element(marks.begin(), marks.end(), [&](glm::vec3 a, glm::vec3 b) {
            return glm::distance(a, own.feet) < glm::distance(b, own.feet);
        });
        lastThreat_ = *nearest;
        lastThreatAt_ = now;
    }
    // Shots stop at the weapon's range: what stands beyond it is walked to, not fired at.
    if (const shooter::Weapon* weapon = heldWeapon(own))
        std::erase_if(inSight_, [&](const Sighting& s) { return s.distance > weapon->range; });
    if (target_ && currentSighting()) return;
    target_.reset();
    if (inSight_.empty()) return;
    target_ = Target{inSight_.front().enemy, now + skill_.reactionSeconds * dice_.between(0.8f, 1.25f), {}};
    drawAimOffset(inSight_.front().distance);
}

// Armour in sight is an enemy; a red barrel is one while a moving vehicle the minimap marks, or an
// enemy in view, stands within its blast. Those barrels come first: one shot does more than a burst.
void AutoplayBot::addExplosives(const OwnView& own, double now) {
    constexpr float kBlastReach = 7;
    constexpr float kMovingSpeed = 0.5f;  // metres per second a mark must move to be a vehicle
    const auto marks = view_.enemyMarks();
    std::vector<glm::vec3> near;
    for (const glm::vec3 mark : marks)
        for (const glm::vec3 before : marksBefore_)
            if (glm::distance(mark, before) > kMovingSpeed * (now - marksSeenAt_) && glm::distance(mark, before) < 3) near.push_back(mark);
    marksBefore_ = marks;
    marksSeenAt_ = now;
    for (const auto& s : inSight_) near.push_back(s.aimPoint);
    std::vector<Sighting> barrels;
    for (const auto& e : view_.explosivesInSight(own)) {
        if (e.carriesVehicle) {
            inSight_.push_back(e.sighting);
            continue;
        }
        for (const glm::vec3 n : near)
            if (glm::distance(n, e.sighting.aimPoint) < kBlastReach) {
                barrels.push_back(e.sighting);
                break;
            }
    }
    inSight_.insert(inSight_.begin(), barrels.begin(), barrels.end());
}

const Sighting* AutoplayBot::currentSighting() const {
    if (!target_) return nullptr;
    for (const auto& s : inSight_)
        if (s.enemy && s.enemy == target_->enemy) return &s;
    return nullptr;
}

void AutoplayBot::drawAimOffset(float distance) {
    if (target_) target_->aimOffset = aimStray(dice_, skill_, distance);
}

// Shot at by someone out of view: it stops and turns the way the HUD's red edge points.
bool AutoplayBot::turnToHurt(const OwnView& own, double now) {
    constexpr double kTurnWindow = 1.5;
    if (own.hurtAt < 0 || now - own.hurtAt > kTurnWindow || glm::length(own.hurtFrom) < 0.5f) return false;
    lastThreat_ = own.feet + own.hurtFrom * 10.0f;
    lastThreatAt_ = now;
    stand();
    turnToward(own, own.hurtFrom, skill_.turnDegreesPerSecond * world_.time().deltaTime);
    return true;
}

void AutoplayBot::turnToward(const OwnView& own, glm::vec3 direction, float maxDegrees) {
    turnViewToward(hands_, own, direction, maxDegrees);
}

void AutoplayBot::aimAndFire(const OwnView& own, const Sighting& sighting, double now) {
    const float dt = world_.time().deltaTime;
    const glm::vec3 wanted = sighting.aimPoint + target_->aimOffset - own.eye;
    turnToward(own, wanted, skill_.turnDegreesPerSecond * dt);
    const float offBy = glm::length(glm::cross(own.forward, wanted));  // metres from the wanted point
    const bool onTarget = offBy < std::max(kOnTargetMetres, 0.01f * sighting.distance);
    if (now >= burstEnds_ && burstEnds_ > nextBurstAt_) {
        nextBurstAt_ = now + dice_.between(0.15f, 0.4f);
        drawAimOffset(sighting.distance);
    }
    if (now >= nextBurstAt_ && now >= burstEnds_ && onTarget) burstEnds_ = now + skill_.burstSeconds * dice_.between(0.8f, 1.3f);
    const bool firing = now < burstEnds_;
    const shooter::Weapon* weapon = heldWeapon(own);
    // A single-shot weapon needs the trigger let go between shots.
    const bool pull = firing && (!weapon || weapon->automatic || (triggerFrames_++ % 6) < 3);
    hands_.hold("Mouse 0", pull);
}

void AutoplayBot::handleWeapon(const OwnView& own, bool engaged, double now) {
    shooter::Weapon* weapon = heldWeapon(own);
    if (!weapon || weapon->reloading() || now < nextReloadCheck_) return;
    nextReloadCheck_ = now + 0.3;
    const bool empty = weapon->ammo == 0;
    const bool low = weapon->ammo < weapon->magazineSize * 0.35f;
    if (weapon->reserveAmmo > 0 && (empty || (low && !engaged))) {
        hands_.tap("R");
        return;
    }
    if (const int slot = slotToHold(own, engaged); slot >= 0) hands_.tap(kWeaponKeys[slot]);
}

// The weapon key to press, or -1 to keep the one in hand: out of rounds altogether, the other
// weapon if it has any; away from a fight, back to the primary once it has rounds again (picked up
// while the secondary was in hand).
int AutoplayBot::slotToHold(const OwnView& own, bool engaged) const {
    const shooter::Weapon* weapon = heldWeapon(own);
    if (!weapon || !own.weapons) return -1;
    const auto hasRounds = [](const shooter::Weapon* w) { return w && (w->ammo > 0 || w->reserveAmmo > 0); };
    const shooter::Weapon* slots[] = {own.weapons->primary.get(), own.weapons->secondary.get()};
    for (int i = 0; i < 2; ++i) {
        if (!slots[i] || slots[i] == weapon || !slots[i]->haveWeapon || !hasRounds(slots[i])) continue;
        if (!hasRounds(weapon) || (i == 0 && !engaged)) return i;
    }
    return -1;
}

void AutoplayBot::stand() {
    for (const char* key : {"W", "A", "S", "D", "Left Shift"}) hands_.hold(key, false);
}

void AutoplayBot::walk(const OwnView& own, double now, bool engaged) {
    const bool hurtUnderFire = own.health < kHideHealth && now - lastThreatAt_ < 2 && now - lastHurtAt_ < 2;
    if (move_ == Move::Advance && hurtUnderFire && now >= nextHideAllowed_ && lastThreat_) {
        if (const auto cover = coverFrom(own, *lastThreat_); cover && route_.plan(world_, own.feet, *cover, now)) {
            move_ = Move::Hide;
            hideUntil_ = now + kHideSeconds;
            nextHideAllowed_ = now + kHideCooldown;
        }
    }
    if (move_ == Move::Hide) {
        const auto corner = route_.active() ? route_.next(own.feet, now) : std::nullopt;
        hands_.hold("C", !corner);
        if (corner) steerToward(own, *corner, !engaged, true);
        else stand();
        if (now >= hideUntil_) {
            move_ = Move::Advance;
            hands_.hold("C", false);
            route_.clear();
        }
        return;
    }
    if (now < busyUntil_) return stand();
    // In a fight it stands and shoots, and closes in only on an enemy out of the weapon's reach; outside
    // the zone's wall it keeps walking in.
    if (route_.active() && !royale_.keepsInZone(route_.goal()) && royale_.zoneGoal(own)) route_.clear();
    if (engaged && !royale_.outsideWall(own) && !(royale_.inMatch() && royale_.outOfRounds(own))) {
        const shooter::Weapon* weapon = heldWeapon(own);
        const Sighting* s = currentSighting();
        if (!weapon || !s || s->distance < weapon->range * kApproachBeyond) {
            route_.clear();
            return stand();
        }
    }
    if (!route_.active() || route_.stalled()) {
        // A walk that stalled goes elsewhere: the place it could not reach is left alone.
        const bool stalled = route_.stalled();
        if (stalled) {
            hands_.tap("Space");
            lastThreat_.reset();
        }
        auto goal = stalled ? exploreGoal(own) : chooseGoal(own, now);
        if (goal) goal = driver_.wayTo(own, *goal, now);
        if (!goal || !route_.plan(world_, own.feet, *goal, now)) {
            stand();
            if (!engaged) turnToward(own, glm::vec3(std::sin(glm::radians(yawOf(own.forward) + 30)), 0,
                                      std::cos(glm::radians(yawOf(own.forward) + 30))),
                       skill_.turnDegreesPerSecond * world_.time().deltaTime);
            return;
        }
    }
    if (!engaged && now >= nextLootLookAt_) {
        nextLootLookAt_ = now + kLootLookInterval;
        if (const auto loot = royale_.lootOnTheWay(own, route_.goal())) route_.plan(world_, own.feet, *loot, now);
    }
    const auto corner = route_.next(own.feet, now);
    if (!corner) return stand();
    steerToward(own, *corner, !engaged, glm::distance(own.feet, route_.goal()) > 10);
}

std::optional<glm::vec3> AutoplayBot::chooseGoal(const OwnView& own, double now) {
    if (const auto inside = royale_.zoneGoal(own)) return inside;
    // With every magazine dry a fight is lost before it starts: rounds first.
    if (royale_.outOfRounds(own))
        if (const auto loot = royale_.lootGoal(own)) return loot;
    if (lastThreat_ && now - lastThreatAt_ < kThreatMemory && glm::distance(*lastThreat_, own.feet) > 2 &&
        royale_.worthChasing(own, *lastThreat_))
        return lastThreat_;
    lastThreat_.reset();
    if (const auto loot = royale_.lootGoal(own)) return loot;
    const auto objectives = view_.objectiveMarks();
    if (!objectives.empty())
        return *std::min_element(objectives.begin(), objectives.end(), [&](glm::vec3 a, glm::vec3 b) {
            return glm::distance(a, own.feet) < glm::distance(b, own.feet);
        });
    return exploreGoal(own);
}

// The least visited of a few reachable places at a walk's distance.
std::optional<glm::vec3> AutoplayBot::exploreGoal(const OwnView& own) {
    const NavMesh* mesh = world_.service<NavMesh>();
    if (!mesh) return std::nullopt;
    const auto cellOf = [](glm::vec3 p) {
        return std::pair{static_cast<int>(std::floor(p.x / kCellSize)), static_cast<int>(std::floor(p.z / kCellSize))};
    };
    ++visits_[cellOf(own.feet)];
    std::optional<glm::vec3> best;
    int bestVisits = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const float angle = dice_.between(0, glm::two_pi<float>());
        const float reach = dice_.between(kExploreNear, kExploreFar);
        const auto p = mesh->samplePosition(own.feet + glm::vec3(std::sin(angle), 0, std::cos(angle)) * reach, 4);
        if (!p || !royale_.keepsInZone(*p) || mesh->findPath(own.feet, *p).empty()) continue;
        const int seen = visits_[cellOf(*p)];
        if (!best || seen < bestVisits) best = p, bestVisits = seen;
    }
    return best;
}

// A nearby reachable spot from which a wall hides the eyes from the threat's.
std::optional<glm::vec3> AutoplayBot::coverFrom(const OwnView& own, glm::vec3 threat) {
    const NavMesh* mesh = world_.service<NavMesh>();
    if (!mesh) return std::nullopt;
    const float eyeHeight = own.eye.y - own.feet.y;
    std::optional<glm::vec3> best;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const float angle = dice_.between(0, glm::two_pi<float>());
        const auto p = mesh->samplePosition(own.feet + glm::vec3(std::sin(angle), 0, std::cos(angle)) * dice_.between(2, 9), 2);
        if (!p || view_.clearLine(*p + glm::vec3(0, eyeHeight * 0.6f, 0), threat)) continue;
        if (!best || glm::distance(*p, own.feet) < glm::distance(*best, own.feet)) best = p;
    }
    return best;
}

// Walks toward a corner with the movement keys as seen from the view; looks along the way unless fighting.
void AutoplayBot::steerToward(const OwnView& own, glm::vec3 corner, bool faceIt, bool sprint) {
    glm::vec3 to = corner - own.feet;
    to.y = 0;
    if (glm::length(to) < 1e-3f) return stand();
    to = glm::normalize(to);
    if (faceIt) {
        glm::vec3 level = to;
        level.y = -0.08f;
        turnToward(own, level, skill_.turnDegreesPerSecond * world_.time().deltaTime);
    }
    glm::vec3 forward = own.forward;
    forward.y = 0;
    forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right(forward.z, 0, -forward.x);
    const float ahead = glm::dot(to, forward), side = glm::dot(to, right);
    hands_.hold("W", ahead > 0.38f);
    hands_.hold("S", ahead < -0.38f);
    hands_.hold("D", side > 0.38f);
    hands_.hold("A", side < -0.38f);
    hands_.hold("Left Shift", sprint && faceIt && ahead > 0.9f);
}

void addAutoplayBot(World& world, std::uint64_t seed, float skill) { world.addService<AutoplayBot>(world, seed, skill); }

}  // namespace quarn::app::autoplay
