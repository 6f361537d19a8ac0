#pragma once
// The bot's part in the drop that opens a battle royale. Aboard the plane it picks a place to land
// among the loot it can see on the ground below, jumps once the plane's track brings that place
// within reach, opens the canopy in free fall, and steers down onto it with the keys that feed the
// diver's steering axes, as a player at the keyboard would. It reads what the screen shows: which
// drop button is up, where the diver and the plane are, and the plane's track on the map.
#include "app/autoplay/bot_dice.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"

#include <glm/glm.hpp>

#include <optional>

namespace quarn {
class World;
}

namespace quarn::game::Verrine::SkyDiver {
class SkyDiver;
}

namespace quarn::app::autoplay {

class BotSkydive {
public:
    BotSkydive(World& world, BotHands& hands, const BotView& view, BotDice& dice)
        : world_(world), hands_(hands), view_(view), dice_(dice) {}

    // Plays this frame of the drop; false once there is no drop to play (no diver, or it has landed).
    bool play(double now);
    // The place it chose to land on, once chosen.
    std::optional<glm::vec3> landing() const { return drop_.landing; }

private:
    void aboard(game::Verrine::SkyDiver::SkyDiver& diver);
    void freeFall(game::Verrine::SkyDiver::SkyDiver& diver);
    void underCanopy(game::Verrine::SkyDiver::SkyDiver& diver, double now);
    std::optional<glm::vec3> chooseLanding(glm::vec3 eye, glm::vec3 planeAt, glm::vec3 heading);
    float heightAboveGround(glm::vec3 at) const;
    void setDescent(game::Verrine::SkyDiver::SkyDiver& diver, float share);

    World& world_;
    BotHands& hands_;
    const BotView& view_;
    BotDice& dice_;
    struct Drop {
        std::optional<glm::vec3> landing;
        float descentShare = -1;  // the slider's position last set, as a share of its travel
        glm::vec3 lastAt{0};      // where the diver was a moment ago, and when, for its speed over the ground
        double lastSeenAt = -1;
        glm::vec2 velocity{0};
    } drop_;
};

}  // namespace quarn::app::autoplay
