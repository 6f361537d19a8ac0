/*
 * Decides each frame whether the trigger is held, from the aim, the clock and the rounds seen,
 * with random burst and pause lengths.
 */
#include "app/autoplay/bot_trigger.h"

#include <algorithm>

namespace quarn::app::autoplay {

bool BotTrigger::pull(double now, bool onTarget, bool roundLeft) {
    if (roundLeft) lastRoundAt_ = now;
    if (waiting(now)) return false;
    // A burst's end stays later than nextBurstAt_ only until this draws the pause, so one pause
    // follows each burst.
    if (now >= burstEnds_ && burstEnds_ > nextBurstAt_) nextBurstAt_ = now + dice_.between(0.2f, 0.45f);
    if (now >= nextBurstAt_ && now >= burstEnds_ && onTarget) burstEnds_ = now + burstSeconds_ * dice_.between(0.8f, 1.3f);
    if (now >= burstEnds_) {
        heldSince_ = -1;
        return false;
    }
    if (heldSince_ < 0) heldSince_ = now;
    if (now - std::max(heldSince_, lastRoundAt_) < kSilentSeconds) return true;
    lockedUntil_ = now + kLockedWait;
    burstEnds_ = now;
    heldSince_ = -1;
    return false;
}

}  // namespace quarn::app::autoplay
