/*
 * Draws the glow from a list of recent hurts: the playerHurt event appends to it, update drops the
 * expired ones, and populate asks strength for each edge, which sums what share gives over the
 * list. Brightness is worked out from game time when needed, so no fade value is stored. Hurts
 * keep the attacker's position rather than a direction, and share measures it against the player's
 * current pose. The subscription lasts from onEnable to onDisable, which also clears the list.
 */
#include "game/feedback/damage_edge.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_mesh_writer.h"

#include <algorithm>
#include <cmath>

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<DamageEdge>("DamageEdge")
        .inherits<Graphic>()
        .field("fadeTime", &DamageEdge::fadeTime)
        .field("hurtGlow", &DamageEdge::hurtGlow)
        .field("depth", &DamageEdge::depth)
        .field("glowColor", &DamageEdge::glowColor);
    return true;
}();

constexpr ScreenEdge kEdges[] = {ScreenEdge::Top, ScreenEdge::Right, ScreenEdge::Bottom, ScreenEdge::Left};
constexpr float kUnknownShare = 0.5f;  // a hurt from nowhere known lights every edge a little

// Degrees from straight ahead, positive to the right, to match the atan2(x, y) angle in share.
float bearingOf(ScreenEdge edge) {
    switch (edge) {
        case ScreenEdge::Top: return 0;
        case ScreenEdge::Right: return 90;
        case ScreenEdge::Bottom: return 180;
        case ScreenEdge::Left: return -90;
    }
    return 0;
}

// The strip along an edge of the rectangle reaching `reach` inward.
UiRect strip(const UiRect& r, ScreenEdge edge, float reach) {
    // Caps the reach at the rectangle's own extent: a depth of 90 on a rectangle 60 high gives a
    // strip of 60.
    reach = std::min(reach, edge == ScreenEdge::Top || edge == ScreenEdge::Bottom ? r.size.y : r.size.x);
    switch (edge) {
        case ScreenEdge::Top: return {{r.min.x, r.max().y - reach}, {r.size.x, reach}};
        case ScreenEdge::Right: return {{r.max().x - reach, r.min.y}, {reach, r.size.y}};
        case ScreenEdge::Bottom: return {r.min, {r.size.x, reach}};
        case ScreenEdge::Left: return {r.min, {reach, r.size.y}};
    }
    return r;
}

}  // namespace

void DamageEdge::onEnable() {
    subscription_ = shooter::ShooterEvents::of(world()).playerHurt.subscribe(
        [this](const shooter::PlayerHurtReport& report) { hurt(report); });
}

void DamageEdge::onDisable() {
    shooter::ShooterEvents::of(world()).playerHurt.unsubscribe(subscription_);
    hurts_.clear();
}

void DamageEdge::hurt(const shooter::PlayerHurtReport& report) {
    player_ = report.player;
    hurts_.push_back({time().time, report.attackerKnown, report.attackerPosition});
}

void DamageEdge::update() {
    const double now = time().time;
    // Uses the same limit as strength, where a hurt of age fadeTime has nothing left to add, so
    // removal causes no visible jump.
    std::erase_if(hurts_, [&](const Hurt& h) { return now - h.time >= fadeTime; });
}

float DamageEdge::share(const Hurt& hurt, ScreenEdge edge) const {
    const Transform* player = player_.get();
    if (!hurt.attackerKnown || !player) return kUnknownShare;
    const glm::vec3 away = hurt.attackerPosition - player->position();
    const glm::vec3 ahead = player->forward(), right = player->right();
    // x is the attacker's offset to the player's right and y the offset ahead; height is left out,
    // so it adds nothing to either offset.
    const float x = away.x * right.x + away.z * right.z, y = away.x * ahead.x + away.z * ahead.z;
    // An attacker on the player's own spot has no bearing to measure, so it counts as unknown.
    if (std::abs(x) < 1e-4f && std::abs(y) < 1e-4f) return kUnknownShare;
    // The difference needs no wrapping because cosine repeats every turn. An attacker 45 degrees
    // to the front right is 45 degrees off both Top and Right, giving each 0.5, while Bottom and
    // Left have negative cosines and get 0.
    const float off = std::atan2(x, y) - glm::radians(bearingOf(edge));
    // Squared, so an attacker between two edges splits evenly and one straight ahead stays on its edge.
    const float facing = std::max(0.0f, std::cos(off));
    return facing * facing;
}

float DamageEdge::strength(ScreenEdge edge) const {
    if (fadeTime <= 0) return 0;
    const double now = time().time;
    float sum = 0;
    for (const Hurt& h : hurts_) {
        const float left = 1.0f - static_cast<float>((now - h.time) / fadeTime);
        // With the defaults, a hurt 0.2 s old from straight ahead adds 0.7 * 0.75 * 1 = 0.525 to
        // Top. Two fresh ones would add up to 1.4, which the final min holds at 1.
        if (left > 0) sum += hurtGlow * left * share(h, edge);
    }
    return std::min(sum, 1.0f);
}

void DamageEdge::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    if (hurts_.empty()) return;
    const UvRect& white = context.sprites.find("white").uv;
    for (const ScreenEdge edge : kEdges) {
        const float s = strength(edge);
        if (s <= 0.01f) continue;
        // Full glow on the screen's edge, fading to nothing inward.
        const Color glow = glowColor.withAlpha(glowColor.a * s), none = glowColor.withAlpha(0);
        const bool vertical = edge == ScreenEdge::Top || edge == ScreenEdge::Bottom;
        const bool edgeOnHighSide = edge == ScreenEdge::Top || edge == ScreenEdge::Right;
        // The colours are given from the low side to the high side, so Top and Right, which lie at
        // the high coordinate, take the glow second.
        writer.gradientRect(strip(rect, edge, depth), white, vertical ? 1 : 0, edgeOnHighSide ? none : glow,
                            edgeOnHighSide ? glow : none);
    }
}

}  // namespace quarn::game
