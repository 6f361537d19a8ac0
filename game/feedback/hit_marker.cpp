/*
 * Draws four short diagonal bars whose colour and size come from the latest hit and whose alpha
 * falls with game time. The playerHit event calls show, which records the style and the moment;
 * populate reads them back through opacity, so no update step is needed to age the mark. A newer
 * hit replaces the one showing and restarts the fade. The subscription is held from onEnable to
 * onDisable.
 */
#include "game/feedback/hit_marker.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_mesh_writer.h"

#include <algorithm>
#include <cmath>

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<HitMarker>("HitMarker")
        .inherits<Graphic>()
        .field("fadeTime", &HitMarker::fadeTime)
        .field("armStart", &HitMarker::armStart)
        .field("armLength", &HitMarker::armLength)
        .field("thickness", &HitMarker::thickness)
        .field("killScale", &HitMarker::killScale)
        .field("bodyColor", &HitMarker::bodyColor)
        .field("headShotColor", &HitMarker::headShotColor)
        .field("killColor", &HitMarker::killColor)
        .field("shadowColor", &HitMarker::shadowColor)
        .field("shadowWidth", &HitMarker::shadowWidth);
    return true;
}();

// A kill is tested first, so a fatal head shot is marked as a kill.
HitMarkStyle styleOf(const shooter::PlayerHitReport& hit) {
    if (hit.killed) return HitMarkStyle::Kill;
    return hit.headShot ? HitMarkStyle::HeadShot : HitMarkStyle::Body;
}

}  // namespace

void HitMarker::onEnable() {
    subscription_ = shooter::ShooterEvents::of(world()).playerHit.subscribe(
        [this](const shooter::PlayerHitReport& hit) { show(hit); });
}

void HitMarker::onDisable() {
    shooter::ShooterEvents::of(world()).playerHit.unsubscribe(subscription_);
    // Back to the "no hit" value, so a mark cut short does not reappear when the component is
    // enabled again within the fade time.
    shownAt_ = -1;
}

void HitMarker::show(const shooter::PlayerHitReport& hit) {
    style_ = styleOf(hit);
    shownAt_ = time().time;
}

float HitMarker::opacity() const {
    if (shownAt_ < 0 || fadeTime <= 0) return 0;
    const double age = time().time - shownAt_;
    // With the default 0.3 s, a mark 0.1 s old has an opacity of about 0.67.
    return std::clamp(1.0f - static_cast<float>(age / fadeTime), 0.0f, 1.0f);
}

void HitMarker::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    const float alpha = opacity();
    if (alpha <= 0) return;
    const Color tone = style_ == HitMarkStyle::Body ? bodyColor : style_ == HitMarkStyle::HeadShot ? headShotColor : killColor;
    const float scale = style_ == HitMarkStyle::Kill ? killScale : 1.0f;
    // Every corner samples the middle of the white sprite, so the bars come out in a flat colour.
    const glm::vec2 uv = context.sprites.find("white").uv.at({0.5f, 0.5f});
    const glm::vec2 c = rect.center();
    // Four arms along the diagonals, leaving the crosshair's own lines clear; each over its shadow.
    const auto arms = [&](float grow) {
        for (const glm::vec2 diagonal : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
            const glm::vec2 along = glm::normalize(diagonal), across{-along.y, along.x};
            // By default an arm runs from 7 to 18 units off the centre; a kill scales that to 9.8
            // and 25.2. grow pads both ends and both sides without being scaled, so the shadow
            // border stays 1.5 wide in either case.
            const glm::vec2 from = c + along * (armStart * scale - grow), to = c + along * ((armStart + armLength) * scale + grow);
            const glm::vec2 side = across * (thickness * scale * 0.5f + grow);
            const UiPoint arm[4] = {{from - side, uv}, {to - side, uv}, {to + side, uv}, {from + side, uv}};
            writer.polygon(arm);
        }
    };
    // The shadow goes first so that the coloured arms are drawn over it.
    writer.setShapeColor(shadowColor.withAlpha(shadowColor.a * alpha));
    arms(shadowWidth);
    writer.setShapeColor(tone.withAlpha(tone.a * alpha));
    arms(0);
}

}  // namespace quarn::game
