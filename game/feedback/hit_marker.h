#pragma once
// A short cross at the screen centre each time the player's shot hurts a character, fading out
// quickly; a head shot draws it red, a kill red and larger. Walls and the dead show nothing.
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "kits/shooter/shooter_events.h"

namespace quarn::game {

enum class HitMarkStyle { Body, HeadShot, Kill };

class HitMarker : public Graphic {
public:
    float fadeTime = 0.3f;  // seconds of game time from full to gone
    float armStart = 7;     // canvas units from the centre to where each arm begins
    float armLength = 11;
    float thickness = 3;
    float killScale = 1.4f;
    Color bodyColor{1, 1, 1, 1};
    Color headShotColor{1, 0.22f, 0.16f, 1};
    Color killColor{1, 0.08f, 0.05f, 1};
    Color shadowColor{0, 0, 0, 0.55f};  // a dark border, so the mark reads on light and dark alike
    float shadowWidth = 1.5f;

    HitMarker() { raycastTarget = false; }

    void show(const shooter::PlayerHitReport& hit);
    HitMarkStyle style() const { return style_; }
    // 1 just after a hit, falling to 0 over the fade time; 0 before any hit.
    float opacity() const;

    void onEnable() override;
    void onDisable() override;
    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;

private:
    HitMarkStyle style_ = HitMarkStyle::Body;
    double shownAt_ = -1;
    Subscription subscription_ = 0;
};

}  // namespace quarn::game
