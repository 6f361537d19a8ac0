#pragma once
// The gunner's trigger finger: bursts while the aim is on the target, short pauses between them, and
// a longer wait when the trigger is held and no round leaves (the gun locked by heat or a reload),
// as a player lets a hot gun cool or waits for the clip.
#include "app/autoplay/bot_dice.h"

namespace quarn::app::autoplay {

class BotTrigger {
public:
    static constexpr double kSilentSeconds = 0.5;  // held this long with no round leaving: locked
    static constexpr double kLockedWait = 1.5;     // then it lets go this long before it tries again

    BotTrigger(BotDice& dice, float burstSeconds) : dice_(dice), burstSeconds_(burstSeconds) {}

    // Whether to hold the trigger this frame. `roundLeft`: a round was seen leaving the gun (its
    // kick, its flash) since the last frame.
    bool pull(double now, bool onTarget, bool roundLeft);
    // Whether it waits out a locked gun now.
    bool waiting(double now) const { return now < lockedUntil_; }

private:
    BotDice& dice_;
    float burstSeconds_;
    double burstEnds_ = 0, nextBurstAt_ = 0;
    double heldSince_ = -1, lastRoundAt_ = -1;
    double lockedUntil_ = 0;
};

}  // namespace quarn::app::autoplay
