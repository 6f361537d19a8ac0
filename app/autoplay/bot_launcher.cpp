#include "app/autoplay/bot_launcher.h"

#include "app/autoplay/bot_aim.h"
#include "engine/core/world.h"
#include "kits/launcher/weapon_launcher.h"
#include "kits/minimap/map_markers.h"

#include <algorithm>
#include <cmath>

namespace quarn::app::autoplay {

namespace {

constexpr double kLookInterval = 0.1;   // how often it looks over the targets
constexpr float kOnTargetMetres = 0.3f;  // fires once the aim is this close to the point it wants
// The view eases after the mouse: aiming this far ahead of a moving target keeps the crosshair on it.
constexpr float kTrackAheadSeconds = 0.15f;
constexpr float kSweepDegreesPerSecond = 40;  // turning to look round when the minimap marks nothing

float degreesBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

}  // namespace

bool BotGunner::manning() const {
    const launcher::WeaponLauncher* gun = launcher::WeaponLauncher::of(world_);
    const GameObject* sight = gun ? gun->crosshair.get() : nullptr;
    return sight && sight->activeInHierarchy();
}

// The targets the minimap marks, each with the middle of its body.
std::vector<BotGunner::Mark> BotGunner::marked() const {
    std::vector<Mark> marks;
    for (const auto& marker : minimap::MapMarkers::of(world_).all()) {
        if (!marker || !marker->shown || marker->kind != minimap::MarkerKind::Enemy) continue;
        GameObject& target = marker->gameObject();
        if (!target.activeInHierarchy()) continue;
        const Transform* centre = target.transform().find("Centre");
        marks.push_back({Ref<GameObject>(&target),
                         centre ? centre->position() : target.transform().position() + glm::vec3(0, 1, 0)});
    }
    return marks;
}

bool BotGunner::inSight(const OwnView& own, const Mark& mark) const {
    return view_.sees(own, *mark.target, mark.centre);
}

// Keeps to the target it has while it stays in sight; else takes the one in sight nearest the
// crosshair, or turns toward the nearest marked one.
void BotGunner::look(const OwnView& own, double now) {
    const auto marks = marked();
    const double since = now - lastLookAt_;
    lastLookAt_ = now;
    if (aim_) {
        const auto kept = std::find_if(marks.begin(), marks.end(), [&](const Mark& m) { return m.target == aim_->target; });
        if (kept != marks.end() && inSight(own, *kept)) {
            if (since > 0) aim_->velocity = (kept->centre - aim_->seen) / static_cast<float>(since);
            aim_->seen = kept->centre;
            return;
        }
        aim_.reset();
    }
    const Mark* nearest = nullptr;
    const Mark* nearestInSight = nullptr;
    const auto closer = [&](const Mark* best, const Mark& m) {
        return !best || degreesBetween(m.centre - own.eye, own.forward) < degreesBetween(best->centre - own.eye, own.forward);
    };
    for (const Mark& m : marks) {
        if (closer(nearest, m)) nearest = &m;
        if (closer(nearestInSight, m) && inSight(own, m)) nearestInSight = &m;
    }
    lookToward_.reset();
    if (nearestInSight) {
        aim_ = Aim{nearestInSight->target, now + skill_.reactionSeconds * dice_.between(0.8f, 1.25f), {},
                   nearestInSight->centre, glm::vec3(0)};
        drawOffset(glm::distance(own.eye, nearestInSight->centre));
    } else if (nearest) {
        lookToward_ = nearest->centre - own.eye;
    }
}

void BotGunner::drawOffset(float distance) {
    if (aim_) aim_->offset = aimStray(dice_, skill_, distance);
}

void BotGunner::play(const OwnView& own, double now) {
    const bool roundLeft = sawRoundLeave();
    if (now >= nextLookAt_) {
        nextLookAt_ = now + kLookInterval;
        look(own, now);
    }
    const float dt = world_.time().deltaTime;
    if (aim_ && now >= aim_->aimFrom) return aimAndFire(own, now, roundLeft);
    hands_.hold("Mouse 0", false);
    pulling_ = false;
    if (aim_) return;  // seen, not yet reacted to
    if (lookToward_) return turnViewToward(hands_, own, *lookToward_, skill_.turnDegreesPerSecond * dt);
    const float sweep = glm::radians(yawOf(own.forward) + 30);
    turnViewToward(hands_, own, glm::vec3(std::sin(sweep), 0, std::cos(sweep)), kSweepDegreesPerSecond * dt);
}

// The gun in hand kicks back along its barrel with every round that leaves.
bool BotGunner::sawRoundLeave() {
    const launcher::WeaponLauncher* gun = launcher::WeaponLauncher::of(world_);
    const launcher::LauncherWeapon* weapon = gun ? gun->current() : nullptr;
    const float kick = weapon ? weapon->kick() : 0;
    const bool kicked = kick > lastKick_ + 1e-5f;
    lastKick_ = kick;
    return kicked;
}

// Follows the target where it is going, and fires bursts while the crosshair is on it; each burst
// after the first settles on a new point.
void BotGunner::aimAndFire(const OwnView& own, double now, bool roundLeft) {
    const float dt = world_.time().deltaTime;
    const float sinceLook = static_cast<float>(now - lastLookAt_);
    const glm::vec3 ahead = aim_->seen + aim_->velocity * (sinceLook + kTrackAheadSeconds);
    const glm::vec3 wanted = ahead + aim_->offset - own.eye;
    const float distance = glm::length(wanted);
    turnViewToward(hands_, own, wanted, skill_.turnDegreesPerSecond * dt);
    const float offBy = glm::length(glm::cross(own.forward, wanted));  // metres from the wanted point
    const bool onTarget = offBy < std::max(kOnTargetMetres, 0.01f * distance);
    const bool pull = trigger_.pull(now, onTarget, roundLeft);
    if (pulling_ && !pull) drawOffset(distance);
    pulling_ = pull;
    hands_.hold("Mouse 0", pull);
}

}  // namespace quarn::app::autoplay
