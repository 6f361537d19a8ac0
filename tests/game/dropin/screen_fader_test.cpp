// The full-screen fade and its process-wide midpoint event.
#include "engine/ui/image.h"
#include "tests/game/dropin/drop_fixture.h"

namespace quarn::game::testing {
namespace {

using Verrine::ScreenFader;

// Frames of full cover on each side of the frame the switch runs in.
struct Cover {
    int before = 0, after = 0;
    bool switched = false;
    // Stays -1 until the switch runs; read only once `switched` is true.
    std::int64_t switchFrame = -1;
};

// Plays one fade and counts its fully covered frames. Any earlier fade must be over, or its frames
// and its switch would be counted too.
Cover coverAround(DropWorld& drop, float hold) {
    Cover cover;
    Image& overlay = *drop.fader->fadeImage;
    Component& listener = drop.world.createObject("Listener").addComponent<Component>();
    // The callback holds a reference to the local `cover`, so it has to be unsubscribed before
    // this function returns.
    const Subscription id = ScreenFader::Switch.subscribe(listener, [&] {
        cover.switched = true;
        cover.switchFrame = drop.world.time().frameCount;
    });
    drop.fader->Fade(hold);
    drop.runUntil([&] {
        const bool covered = overlay.color.a >= 1;
        if (covered && !cover.switched) ++cover.before;
        // The switch's own frame counts on neither side: `switched` is already true and the frame
        // count equals `switchFrame`. With cover on frames 99 to 101 and the switch in 100, before
        // and after are both 1.
        if (covered && cover.switched && drop.world.time().frameCount > cover.switchFrame) ++cover.after;
        return !drop.fader->fading();
    }, 10);
    ScreenFader::Switch.unsubscribe(id);
    return cover;
}

TEST_F(DropFixture, AFadeWithNoHoldCoversTheScreenForOneFrameOnEachSideOfTheSwitch) {
    load();
    // The lobby ends in a fade of its own, so waiting for the diver's state alone could leave that
    // one running.
    runUntil([&] { return diver->currentState == drop::States::Stop && !fader->fading(); }, 15);
    const Cover cover = coverAround(*this, 0);
    EXPECT_TRUE(cover.switched);
    EXPECT_EQ(cover.before, 1);
    EXPECT_EQ(cover.after, 1);
}

TEST_F(DropFixture, AFadeWithoutSubscribersRunsItsWholeCourse) {
    load();
    runUntil([&] { return diver->currentState == drop::States::Stop && !fader->fading(); }, 15);
    // The event outlives each test's world, so a subscriber left over from elsewhere would defeat
    // this case.
    ASSERT_EQ(ScreenFader::Switch.size(), 0u);
    fader->Fade(0.5f);
    EXPECT_TRUE(runUntil([&] { return !fader->fading(); }, 5));
    EXPECT_FALSE(fader->fadeImage->gameObject().activeSelf());
}

// A subscription belongs to its component: gone with it, or with its whole world, it is never called.
TEST(FaderSwitch, SubscribersWhoseSceneWasLeftAreDroppedUncalled) {
    // Each callback adds a different amount, so the total shows who was called: 10 means the
    // plane's alone, 11 would add the one from the world already gone.
    int calls = 0;
    {
        World left;
        Component& gone = left.createObject("Lobby").addComponent<Component>();
        ScreenFader::Switch.subscribe(gone, [&] { ++calls; });
    }
    World world;
    GameObject& staying = world.createObject("Plane");
    GameObject& leaving = world.createObject("Skip");
    ScreenFader::Switch.subscribe(staying.addComponent<Component>(), [&] { calls += 10; });
    ScreenFader::Switch.subscribe(leaving.addComponent<Component>(), [&] { calls += 100; });
    world.destroy(leaving);
    // The count is read after a frame has run, not straight after destroy().
    world.frame(1.0 / 60);
    EXPECT_EQ(ScreenFader::Switch.size(), 1u);
    ScreenFader::Switch.invoke();
    EXPECT_EQ(calls, 10);
    world.destroy(staying);
    world.frame(1.0 / 60);
    EXPECT_EQ(ScreenFader::Switch.size(), 0u);
}

}  // namespace
}  // namespace quarn::game::testing
