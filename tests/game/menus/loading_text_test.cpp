/*
 * Checks the wording and rounding of two loading labels, one showing the progress as it is and one
 * rescaling it.
 */
#include "game/menus/loading.h"
#include "game/menus/loading_percent.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

TEST(LoadingText, PercentagesHaveTwoDecimalsAtMostRoundedHalfToEven) {
    struct Case {
        float progress;
        const char* text;
    };
    for (Case c : {Case{0.5f, "50 %"}, Case{0.455f, "45.5 %"}, Case{0.9f, "90 %"}, Case{0.0f, "0 %"},
                   Case{0.12345f, "12.35 %"}, Case{0.333333f, "33.33 %"}, Case{1.0f, "100 %"},
                   Case{0.00125f, "0.12 %"} /* 0.125 exactly: half to even */}) {
        EXPECT_EQ(loadingPercentText(c.progress), c.text) << c.progress;
    }
}

TEST(LoadingText, ThePanelScalesProgressToTheActivationPoint) {
    // Progress is divided by 0.9, so 0.45 gives 50; 1.0 would give 111 but is held at 100.
    EXPECT_EQ(loadingPanelText(0.45f), "Loading...50%");
    EXPECT_EQ(loadingPanelText(0.9f), "Loading...100%");
    EXPECT_EQ(loadingPanelText(1.0f), "Loading...100%");
}

}  // namespace
}  // namespace quarn::game
