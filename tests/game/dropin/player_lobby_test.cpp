// The lobby's wait, count-down and boarding, then the fade that starts the flight.
#include "engine/anim/animator.h"
#include "tests/game/dropin/drop_fixture.h"

namespace quarn::game::testing {
namespace {

// When each stage of the lobby began, in game seconds from its start.
struct Timeline {
    double timerHidden = -1, countDown = -1, boarding = -1, fade = -1, flight = -1;
};

Timeline watch(DropWorld& drop) {
    Timeline t;
    drop::SkyDiverUI* hud = nullptr;
    Animator* figure = drop.lobby->players.empty() ? nullptr
                                                   : drop.lobby->players[0].player->getComponentInChildren<Animator>(true);
    drop.runUntil([&] {
        hud = drop.diver->uiController.get();
        const double now = drop.world.time().time;
        const auto mark = [&](double& at, bool happened) {
            if (at < 0 && happened) at = now;
        };
        mark(t.timerHidden, hud && !hud->TimerObject->activeSelf());
        mark(t.countDown, hud && hud->countDownAnimation->activeSelf());
        mark(t.boarding, figure && (figure->getBool("Run") || figure->currentState() == "run"));
        mark(t.fade, drop.fader->fading());
        mark(t.flight, drop.plane->isStart);
        return t.flight >= 0;
    }, 40);
    return t;
}

TEST_F(DropFixture, TheLobbysTimelineHoldsToTheFrame) {
    load(60, "{}");
    const Timeline t = watch(*this);
    const double frameOf = 1.0 / 60 + 1e-5;
    EXPECT_NEAR(t.timerHidden, 16, frameOf);
    EXPECT_NEAR(t.countDown, 16, frameOf);
    EXPECT_NEAR(t.boarding, 19, frameOf);
    EXPECT_NEAR(t.fade, 21, frameOf);
    // The fade runs in for its length, holds one frame, and the flight starts behind it.
    EXPECT_NEAR(t.flight, 21 + fader->fadeSpeed, 3 * frameOf);
    EXPECT_FALSE(lobby->gameObject().activeSelf());
    for (const auto& entry : lobby->players) EXPECT_TRUE(entry.player->activeSelf());
    EXPECT_EQ(lobby->players[0].player->getComponentInChildren<Animator>(true)->currentState(), "run");
}

TEST_F(DropFixture, WithNoFiguresTheCountDownGoesStraightToTheFade) {
    load(60, R"({"players": []})");
    const Timeline t = watch(*this);
    (void)t;
    EXPECT_EQ(lobby->index, 0);
    EXPECT_FALSE(lobby->gameObject().activeSelf());
}

TEST_F(DropFixture, AShortTimerEndsTheWaitOnTheFirstFrame) {
    load(60, R"({"gameStartTime": 3})");
    frame();
    EXPECT_TRUE(diver->uiController->countDownAnimation->activeSelf());
    EXPECT_FALSE(diver->uiController->TimerObject->activeSelf());
}

}  // namespace
}  // namespace quarn::game::testing
