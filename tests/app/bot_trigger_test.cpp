// The autoplay gunner's trigger: bursts on the target with pauses between them, and a wait for a gun
// that stops firing under the trigger (locked by heat or a reload).
#include "app/autoplay/bot_trigger.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quarn::app::autoplay {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kBurst = 0.4f;

struct Timeline {
    int framesHeld = 0;
    int releases = 0;       // held, then let go
    double firstHeld = -1;  // seconds
};

// Runs the trigger for `seconds`; `fires(t)` says whether the gun lets a round go when held at t.
template <typename Fires>
Timeline run(BotTrigger& trigger, double seconds, bool onTarget, Fires fires) {
    Timeline line;
    bool held = false, roundLeft = false;
    for (double t = 0; t < seconds; t += kFrame) {
        const bool pull = trigger.pull(t, onTarget, roundLeft);
        roundLeft = pull && fires(t);
        if (pull) {
            ++line.framesHeld;
            if (line.firstHeld < 0) line.firstHeld = t;
        }
        if (held && !pull) ++line.releases;
        held = pull;
    }
    return line;
}

TEST(BotTrigger, FiresBurstsOnTheTargetAndNothingOffIt) {
    BotDice dice(3);
    BotTrigger onIt(dice, kBurst);
    const Timeline bursts = run(onIt, 5, true, [](double) { return true; });
    EXPECT_NEAR(bursts.firstHeld, 0, 1e-9) << "a target under the crosshair is fired on at once";
    EXPECT_GE(bursts.releases, 4) << "in bursts, not one long pull";
    const double heldShare = bursts.framesHeld * kFrame / 5;
    EXPECT_GT(heldShare, 0.4);
    EXPECT_LT(heldShare, 0.85) << "with pauses between the bursts";

    BotTrigger offIt(dice, kBurst);
    EXPECT_EQ(run(offIt, 5, false, [](double) { return true; }).framesHeld, 0);
}

TEST(BotTrigger, LetsALockedGunBeAndTriesItAgainLater) {
    struct Case {
        const char* gun;
        double locksFrom, locksUntil;  // no round leaves in between
    } cases[] = {{"overheats at once", 0, 2.2}, {"reloads after a second", 1.0, 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BotDice dice(5);
        BotTrigger trigger(dice, 10);  // one long burst: only the lock makes it let go
        bool sawWait = false;
        double heldInLock = 0, heldAgainAt = -1;
        bool roundLeft = false;
        for (double t = 0; t < 6; t += kFrame) {
            const bool locked = t >= c.locksFrom && t < c.locksUntil;
            const bool pull = trigger.pull(t, true, roundLeft);
            roundLeft = pull && !locked;
            sawWait = sawWait || trigger.waiting(t);
            if (pull && locked) heldInLock += kFrame;
            if (pull && t >= c.locksUntil && heldAgainAt < 0) heldAgainAt = t;
        }
        EXPECT_TRUE(sawWait);
        // Each try on the silent gun lasts the silent spell, and a wait follows it.
        const double tries = std::ceil((c.locksUntil - c.locksFrom) / (BotTrigger::kSilentSeconds + BotTrigger::kLockedWait));
        EXPECT_LT(heldInLock, tries * (BotTrigger::kSilentSeconds + 2 * kFrame)) << "it stops pulling a gun that does not fire";
        EXPECT_GE(heldAgainAt, c.locksUntil) << "and fires again once the gun is ready";
        EXPECT_LT(heldAgainAt - c.locksUntil, BotTrigger::kLockedWait + 2 * kFrame);
    }
}

}  // namespace
}  // namespace quarn::app::autoplay
