// A slider follows the finger along its track, clamps and rounds, and reports each change.
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

#include <vector>

namespace quarn::testing {
namespace {

// Moves a finger over a slider and compares the values it reports and the rectangles of its fill
// and handle. A touch's place along the track becomes a fraction, is clamped to 0 to 1, spread
// over minValue to maxValue and rounded if wholeNumbers is set; onValueChanged fires when the
// result differs from the value held. The listener set up by makeSlider gathers these reports in
// one list per test. Fill and handle are read after layout().
class SliderTest : public UiFixture {
protected:
    // A 400 x 40 track from x = 100 with a fill and a handle.
    Slider& makeSlider(SliderDirection direction = SliderDirection::LeftToRight) {
        // The vertical track swaps the sides, so its 400 long side runs up from y = 100.
        GameObject& track = element("Slider", {100, 100}, direction == SliderDirection::LeftToRight ? glm::vec2(400, 40) : glm::vec2(40, 400));
        track.addComponent<Image>();
        auto& slider = track.addComponent<Slider>();
        slider.direction = direction;
        GameObject& fill = element("Fill", {0, 0}, {0, 0}, &track);
        // With anchorMin at (0, 0) and no sizeDelta, the fill starts out covering the whole track.
        fill.getComponent<RectTransform>()->anchorMax = {1, 1};
        fill.addComponent<Image>();
        GameObject& handle = element("Handle", {0, 0}, {20, 40}, &track);
        // The pivot in the middle of the bottom edge puts the handle's centre, not its left side,
        // at the value's position.
        handle.getComponent<RectTransform>()->pivot = {0.5f, 0};
        handle.addComponent<Image>();
        slider.fillRect = fill.getComponent<RectTransform>();
        slider.handleRect = handle.getComponent<RectTransform>();
        slider.onValueChanged.addListener([this](float v) { reported.push_back(v); });
        return slider;
    }
    std::vector<float> reported;
};

TEST_F(SliderTest, ADragReachesTheValueChangedEventAndMovesFillAndHandle) {
    Slider& slider = makeSlider();
    slider.minValue = 0, slider.maxValue = 10;
    ui.pointer(1, TouchPhase::Began, {200, 120});  // a quarter along
    ui.pointer(1, TouchPhase::Moved, {300, 120});
    ui.pointer(1, TouchPhase::Moved, {900, 120});  // past the end: clamped
    ui.pointer(1, TouchPhase::Ended, {900, 120});
    // With a range of 10, x = 200 gives (200 - 100) / 400 * 10 = 2.5 and x = 300 gives 5. Lifting
    // the finger at the last place adds no report.
    EXPECT_EQ(reported, (std::vector<float>{2.5f, 5, 10}));
    EXPECT_FLOAT_EQ(slider.value, 10);

    // A press without a drag also sets the value, here from 10 back to 5; half the track makes the
    // fill 200 wide and puts the handle at 100 + 200 = 300.
    ui.pointer(1, TouchPhase::Began, {300, 120});
    ui.pointer(1, TouchPhase::Ended, {300, 120});
    ui.layout();
    EXPECT_NEAR(slider.fillRect->screenRect().size.x, 200, 1e-3);
    EXPECT_NEAR(slider.handleRect->screenRect().center().x, 300, 1e-3);
}

TEST_F(SliderTest, WholeNumbersRoundAndAnUnchangedValueIsNotReported) {
    Slider& slider = makeSlider();
    slider.minValue = 0, slider.maxValue = 4, slider.wholeNumbers = true;
    ui.pointer(0, TouchPhase::Began, {190, 120});  // 0.9 -> 1
    ui.pointer(0, TouchPhase::Moved, {205, 120});  // 1.05 -> 1, no report
    ui.pointer(0, TouchPhase::Moved, {480, 120});  // 3.8 -> 4
    ui.pointer(0, TouchPhase::Ended, {480, 120});
    // Rounding comes before the comparison with the held value, so moving from 0.9 to 1.05 stays
    // at 1 and is reported once.
    EXPECT_EQ(reported, (std::vector<float>{1, 4}));
}

TEST_F(SliderTest, AVerticalSliderFollowsTheFingerUpwardsAndANegativeRangeWorks) {
    Slider& slider = makeSlider(SliderDirection::BottomToTop);
    slider.minValue = -10, slider.maxValue = 0;
    ui.pointer(0, TouchPhase::Began, {120, 400});  // three quarters up
    ui.pointer(0, TouchPhase::Ended, {120, 400});
    // (400 - 100) / 400 = 0.75 of the way from -10 to 0 is -2.5.
    EXPECT_EQ(reported, (std::vector<float>{-2.5f}));
}

TEST_F(SliderTest, CodeWritesAreClampedAndANonInteractableSliderIgnoresTheFinger) {
    Slider& slider = makeSlider();
    slider.setValue(7);
    // The range is 0 to 1 unless set, so 7 becomes 1, and it is the clamped value that gets
    // reported.
    EXPECT_FLOAT_EQ(slider.value, 1);
    slider.setValueWithoutNotify(0.5f);
    EXPECT_EQ(reported, (std::vector<float>{1}));
    slider.interactable = false;
    // This place would give 0.125, so a value still at 0.5 shows the touch was ignored.
    ui.pointer(0, TouchPhase::Began, {150, 120});
    ui.pointer(0, TouchPhase::Ended, {150, 120});
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
}

}  // namespace
}  // namespace quarn::testing
