// The device's first run: slow frames step the stored quality down a level a sample until frames
// keep up; then the choice is recorded and never made again.
#include "game/state/first_run_quality.h"
#include "game/state/game_configuration.h"
#include "game/state/game_keys.h"
#include "game/state/game_settings.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/game/state/renderer_probe.h"

namespace quarn::game::testing {
namespace {

class FirstRunQualityTest : public MenuFixture {
protected:
    FirstRunQualityTest() { addHeadlessRenderer(world); }
    // Frames of this length until the probe has judged `samples` samples after settling.
    void runFrames(double seconds, int samples) {
        const int frames = (FirstRunQuality::kSettleFrames + 1 + int(FirstRunQuality::kSampleFrames)) * samples;
        for (int i = 0; i < frames; ++i) world.frame(seconds);
    }
    bool chosen() { return GameConfiguration::GetIntegerGameKeyValue(FirstRunQuality::kChosenKey) == 1; }
};

struct Case {
    const char* name;
    double frame;
    int samples, quality;
    bool chosen;
};

class SampledFrames : public FirstRunQualityTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SampledFrames, StepTheQualityDownUntilTheyKeepUpOrReachTheLowest) {
    const Case& c = GetParam();
    storeQuality(2);
    world.addService<FirstRunQuality>(world);
    runFrames(c.frame, c.samples);
    EXPECT_EQ(storedQuality(), c.quality);
    EXPECT_EQ(rendererQuality(world), c.quality);
    EXPECT_EQ(chosen(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(FirstRunQuality, SampledFrames,
                         ::testing::Values(Case{"fast frames keep the first-run level", 1.0 / 60, 1, 2, true},
                                           Case{"one slow sample drops a level and goes on measuring", 1.0 / 20, 1, 1, false},
                                           Case{"slow to the end reaches the lowest and stops", 1.0 / 20, 4, 0, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(FirstRunQualityTest, AChoiceOnceMadeIsLeftToThePlayer) {
    storeQuality(2);
    GameConfiguration::SetIntegerGameKeyValue(FirstRunQuality::kChosenKey, 1);
    world.addService<FirstRunQuality>(world);
    runFrames(1.0 / 10, 3);
    EXPECT_EQ(storedQuality(), 2);
}

}  // namespace
}  // namespace quarn::game::testing
