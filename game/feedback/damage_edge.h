#pragma once
// A red glow on the screen's edge toward whoever hurt the player: ahead lights the top, behind the
// bottom, each side its own edge, between two edges both share it. Each hurt fades on its own, and
// hurts from several attackers add up. The direction follows the player's turning while it fades.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "kits/shooter/shooter_events.h"

#include <array>
#include <vector>

namespace quarn::game {

enum class ScreenEdge { Top, Right, Bottom, Left };

class DamageEdge : public Graphic {
public:
    float fadeTime = 0.8f;  // seconds of game time from full to gone
    float hurtGlow = 0.7f;  // one hurt's share of full strength when fresh
    float depth = 90;       // canvas units the glow reaches in from the edge
    Color glowColor{0.9f, 0.04f, 0.03f, 0.75f};

    DamageEdge() { raycastTarget = false; }

    void hurt(const shooter::PlayerHurtReport& report);
    // 0 (dark) to 1 (full glow), from the hurts that have not faded yet.
    float strength(ScreenEdge edge) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;

private:
    struct Hurt {
        double time = 0;
        bool attackerKnown = false;
        glm::vec3 attackerPosition{0};
    };
    // How much of one hurt reaches this edge, from the attacker's bearing off the player's heading.
    float share(const Hurt& hurt, ScreenEdge edge) const;

    std::vector<Hurt> hurts_;
    Ref<Transform> player_;
    Subscription subscription_ = 0;
};

}  // namespace quarn::game
