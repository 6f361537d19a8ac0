#pragma once
// The bot at a mounted launcher (the plane level). The minimap marks the targets, so it knows which
// way to look; it takes one once a ray from its eyes reaches it inside the view, turns onto it at
// its own turn rate after its reaction time, and fires bursts while the crosshair sits on it, with
// pauses between them for the gun's heat; a gun that stops firing under the trigger is let cool.
#include "app/autoplay/bot_dice.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_skill.h"
#include "app/autoplay/bot_trigger.h"
#include "app/autoplay/bot_view.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace quarn::app::autoplay {

class BotGunner {
public:
    BotGunner(World& world, const BotView& view, BotDice& dice, const BotSkill& skill, BotHands& hands)
        : world_(world), view_(view), dice_(dice), skill_(skill), hands_(hands), trigger_(dice, skill.burstSeconds) {}

    // Whether the player mans a launcher: its crosshair shows on the screen.
    bool manning() const;
    void play(const OwnView& own, double now);

private:
    struct Mark {
        Ref<GameObject> target;
        glm::vec3 centre{0};  // the middle of its body
    };
    struct Aim {
        Ref<GameObject> target;
        double aimFrom = 0;      // it reacts after this moment
        glm::vec3 offset{0};     // where its aim strays this burst
        glm::vec3 seen{0};       // where it was at the last look
        glm::vec3 velocity{0};   // how it moved between looks
    };

    std::vector<Mark> marked() const;
    bool inSight(const OwnView& own, const Mark& mark) const;
    void look(const OwnView& own, double now);
    bool sawRoundLeave();
    void aimAndFire(const OwnView& own, double now, bool roundLeft);
    void drawOffset(float distance);

    World& world_;
    const BotView& view_;
    BotDice& dice_;
    const BotSkill& skill_;
    BotHands& hands_;

    std::optional<Aim> aim_;
    std::optional<glm::vec3> lookToward_;  // a marked target out of sight, to turn toward
    double nextLookAt_ = 0, lastLookAt_ = 0;
    BotTrigger trigger_;
    bool pulling_ = false;
    float lastKick_ = 0;
};

}  // namespace quarn::app::autoplay
