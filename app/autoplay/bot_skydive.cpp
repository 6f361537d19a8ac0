#include "app/autoplay/bot_skydive.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/slider.h"
#include "game/dropin/airplane_controller.h"
#include "game/dropin/sky_diver.h"
#include "game/dropin/sky_diver_ui.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/weapons/pickup.h"

#include <algorithm>
#include <cmath>

namespace quarn::app::autoplay {

namespace {

using game::Verrine::SkyDiver::AirplaneController;
using game::Verrine::SkyDiver::SkyDiver;
using game::Verrine::SkyDiver::SkyDiverUI;

constexpr float kSightReach = 700;     // metres: loot further away is too small to tell from the plane
constexpr float kOpenHeight = 120;     // metres above the ground at which the canopy opens
constexpr float kClosingSeconds = 4;   // under the canopy it closes on the place at its distance over this
constexpr float kMostClosing = 10;     // metres per second
constexpr double kSpeedBaseline = 0.3;  // seconds between the positions its speed is taken from
constexpr float kJumpLead = 60;        // metres short of the place, along the track, where it jumps
constexpr float kNearestChoice = 80;   // metres ahead of the plane: nearer places are passed already
constexpr float kFacingDegrees = 40;   // within this of the place it glides on toward it
constexpr float kFullTurnDegrees = 25; // this far off the place it steers fully round
constexpr float kUsualDescent = 0.4f;  // the descent slider's share of its travel, and for a long glide
constexpr float kLongGlideDescent = 0;

bool shows(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
float yawOf(glm::vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }

}  // namespace

bool BotSkydive::play(double now) {
    SkyDiver* diver = SkyDiver::Instance(world_);
    SkyDiverUI* hud = diver ? diver->uiController.get() : nullptr;
    if (!diver || diver->handedOver() || !diver->gameObject().activeInHierarchy() || !hud ||
        !hud->gameObject().activeInHierarchy()) {
        drop_ = {};  // the next drop starts afresh
        return false;
    }
    if (shows(hud->uiElements.jumpButton)) aboard(*diver);
    else if (shows(hud->uiElements.parachuteButton)) freeFall(*diver);
    else if (shows(hud->uiElements.updownSlider)) underCanopy(*diver, now);
    else hands_.release();
    return true;
}

// Picks the place on its first look down, then jumps when the plane is about to pass it.
void BotSkydive::aboard(SkyDiver& diver) {
    const AirplaneController* plane = diver.airplaneControls.get();
    if (!plane || !plane->targetPoint) return;
    const glm::vec3 planeAt = plane->transform().position();
    glm::vec3 heading = plane->targetPoint->position() - planeAt;
    heading.y = 0;
    if (glm::length(heading) < 1) return;
    heading = glm::normalize(heading);
    if (!drop_.landing) drop_.landing = chooseLanding(diver.transform().position() + glm::vec3(0, 1.6f, 0), planeAt, heading);
    if (!drop_.landing) return;
    const float ahead = glm::dot(*drop_.landing - planeAt, heading);
    if (ahead > kJumpLead) return;
    hands_.tapObject(*diver.uiController->uiElements.jumpButton);
}

void BotSkydive::freeFall(SkyDiver& diver) {
    const glm::vec3 at = diver.transform().position();
    const float height = heightAboveGround(at);
    if (height < kOpenHeight) hands_.tapObject(*diver.uiController->uiElements.parachuteButton);
}

// Turns toward the place and closes on it at a pace that falls as it nears, so the slow canopy
// neither stops short nor sails over; the descent slider stretches the glide when the place is far.
void BotSkydive::underCanopy(SkyDiver& diver, double now) {
    const glm::vec3 at = diver.transform().position();
    // Its speed over the ground, from where it was a moment ago (the body moves on physics steps).
    if (drop_.lastSeenAt < 0 || now - drop_.lastSeenAt >= kSpeedBaseline) {
        if (drop_.lastSeenAt >= 0) drop_.velocity = flat(at - drop_.lastAt) / static_cast<float>(now - drop_.lastSeenAt);
        drop_.lastAt = at;
        drop_.lastSeenAt = now;
    }
    const glm::vec2 velocity = drop_.velocity;
    if (!drop_.landing) drop_.landing = at;
    const glm::vec2 to = flat(*drop_.landing - at);
    const float distance = glm::length(to);
    const glm::vec2 toward = distance > 1e-3f ? to / distance : glm::vec2(0);
    const float heading = yawOf(flat(diver.transform().forward()));
    const float turn = std::remainder(yawOf(to) - heading, 360.0f);
    const float height = heightAboveGround(at);
    const float closing = glm::dot(velocity, toward);
    const float wanted = std::min(distance / kClosingSeconds, kMostClosing);
    const float side = distance < 3 ? 0 : std::clamp(turn / kFullTurnDegrees, -1.0f, 1.0f);
    hands_.hold("D", side > 0.2f);
    hands_.hold("A", side < -0.2f);
    const bool facing = std::abs(turn) < kFacingDegrees;
    hands_.hold("W", facing && closing < wanted - 1);
    hands_.hold("S", !facing || closing > wanted + 1);
    setDescent(diver, distance > height ? kLongGlideDescent : kUsualDescent);
}

// The weapons lying in the open that a ray from the door reaches, ahead and near the plane's track;
// a little chance spreads the bot's landings over the places nearest it.
std::optional<glm::vec3> BotSkydive::chooseLanding(glm::vec3 eye, glm::vec3 planeAt, glm::vec3 heading) {
    std::optional<glm::vec3> best;
    float bestScore = 0;
    for (const auto* pickup : world_.findObjectsOfType<shooter::Pickup>()) {
        if (pickup->kind != shooter::PickupKind::Weapon) continue;
        const glm::vec3 p = pickup->transform().position() + glm::vec3(0, 0.5f, 0);
        const float reach = glm::distance(p, eye);
        if (reach > kSightReach || reach < 1 || !view_.clearLine(eye, p)) continue;
        const glm::vec3 off = p - planeAt;
        const float ahead = glm::dot(off, heading);
        if (ahead < kNearestChoice) continue;
        const float lateral = glm::length(off - heading * ahead - glm::vec3(0, off.y, 0));
        const float score = lateral + dice_.between(0, 40);
        if (!best || score < bestScore) best = p, bestScore = score;
    }
    if (best) world_.log().debug("bot: landing chosen at {:.0f},{:.0f},{:.0f}", best->x, best->y, best->z);
    return best;
}

// A tap along the descent slider sets it there: the bottom is the slowest descent.
void BotSkydive::setDescent(SkyDiver& diver, float share) {
    if (share == drop_.descentShare) return;
    GameObject* slider = diver.uiController->uiElements.updownSlider.get();
    if (Slider* control = diver.uiController->uiElements.gravitySlider.get()) slider = &control->gameObject();
    if (slider && hands_.tapObject(*slider, {0.5f, std::clamp(share, 0.02f, 0.98f)})) drop_.descentShare = share;
}

float BotSkydive::heightAboveGround(glm::vec3 at) const {
    const PhysicsWorld* physics = world_.service<PhysicsWorld>();
    if (!physics) return 1e9f;
    const auto hit = physics->raycast(at, glm::vec3(0, -1, 0), 2000, layerBit(shooter::layers::World),
                                      QueryTriggerInteraction::Ignore);
    return hit ? hit->distance : 1e9f;
}

}  // namespace quarn::app::autoplay
